#pragma once

#include <memory>
#include <string>

#include "base/Ref.h"
#include "base/Types.h"
#include "sprite/PngImage.h"

namespace ox {

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, A8 };

// An image in graphics memory. A texture keeps what drawing and layout need to know: its size, where it came
// from and how it is sampled. A render backend that draws reads the pixels from the file when it first draws
// the texture (textures made in memory hold their own pixels) and keeps them uploaded while the texture
// lives; headless, the pixels are never read.
class Texture2D final : public Ref {
public:
    ~Texture2D() override;
    // A texture of the picture's size holding its pixels (premultiplied RGBA); `path` may name where it came
    // from. Null (and a log line) for an empty picture.
    static Texture2D* createWithImage(const Image& image, const std::string& path = std::string());

    // A texture of the given size in pixels; `path` is empty for textures not read from a file (render
    // textures). Null (and a log line) for a size that is not positive.
    static Texture2D* create(int pixelsWide, int pixelsHigh, PixelFormat format = PixelFormat::RGBA8888,
                             const std::string& path = std::string());
    bool init(int pixelsWide, int pixelsHigh, PixelFormat format, const std::string& path);

    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSizeInPixels() const {
        return Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh));
    }
    // In points; the game draws at one pixel per point.
    Size getContentSize() const { return getContentSizeInPixels(); }
    PixelFormat getPixelFormat() const { return m_format; }
    // Images decoded from files carry premultiplied alpha.
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
    void setPremultipliedAlpha(bool p) { m_premultipliedAlpha = p; }

    // The full path of the image file, or empty.
    const std::string& getPath() const { return m_path; }
    // The pixels a texture made in memory holds; null for one read from its file.
    const Image* getImage() const { return m_image.get(); }

    // Linear (smooth) or nearest (pixel art) sampling; linear at creation.
    void setAntiAliasTexParameters() { m_antialiased = true; }
    void setAliasTexParameters() { m_antialiased = false; }
    bool isAntialiased() const { return m_antialiased; }

    // Called by the texture cache when the graphics surface was lost: the size may change if the file did.
    void reloaded(int pixelsWide, int pixelsHigh);
    unsigned getReloadCount() const { return m_reloadCount; }

private:
    Texture2D() = default;

    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    PixelFormat m_format = PixelFormat::RGBA8888;
    bool m_premultipliedAlpha = false;
    bool m_antialiased = true;
    std::string m_path;
    std::shared_ptr<const Image> m_image;
    unsigned m_reloadCount = 0;
};

}  // namespace ox
