#include "sprite/Texture2D.h"

#include "base/Log.h"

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
    if (pixelsWide > 0 && pixelsHigh > 0) {
        m_pixelsWide = pixelsWide;
        m_pixelsHigh = pixelsHigh;
    }
    ++m_reloadCount;
}

}  // namespace ox
