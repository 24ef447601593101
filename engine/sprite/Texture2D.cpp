/*
 * Creates textures as records of size, format and origin, with pixels attached only when they come
 * from a picture in memory. `createWithImage` checks the pixel data and goes through `create`,
 * whose `init` rejects bad sizes.
 */
#include "sprite/Texture2D.h"

#include <algorithm>

#include "base/Log.h"
#include "render/Renderer.h"

namespace ox {

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh, PixelFormat format, const std::string& path) {
    auto* texture = new Texture2D();
    if (!texture->init(pixelsWide, pixelsHigh, format, path)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

// Tells the renderer before the object goes, while its pointer can still identify the texture.
Texture2D::~Texture2D() {
    Renderer::textureReleased(this);
}

Texture2D* Texture2D::createWithImage(const Image& image, const std::string& path) {
    // Four bytes per pixel: 2 x 3 needs 24. Negative sides count as 0, and an empty picture that
    // passes is refused by `init`.
    if (image.rgba.size() != static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4) {
        logError("Texture2D: picture '%s' has %zu bytes for %d x %d pixels", path.c_str(), image.rgba.size(),
                 image.width, image.height);
        return nullptr;
    }
    Texture2D* texture = create(image.width, image.height, PixelFormat::RGBA8888, path);
    if (texture) {
        texture->m_image = std::make_shared<const Image>(image);
        texture->m_premultipliedAlpha = true;
    }
    return texture;
}

bool Texture2D::init(int pixelsWide, int pixelsHigh, PixelFormat format, const std::string& path) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        logError("Texture2D: invalid size %d x %d for '%s'", pixelsWide, pixelsHigh, path.c_str());
        return false;
    }
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_format = format;
    m_path = path;
    return true;
}

void Texture2D::reloaded(int pixelsWide, int pixelsHigh) {
    // A size that is not positive keeps the old one, but the reload is still counted.
    if (pixelsWide > 0 && pixelsHigh > 0) {
        m_pixelsWide = pixelsWide;
        m_pixelsHigh = pixelsHigh;
    }
    ++m_reloadCount;
}

}  // namespace ox
