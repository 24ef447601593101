#pragma once

#include <string>

#include "base/Ref.h"
#include "base/Types.h"

namespace ox {

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, A8 };

// An image in graphics memory. Headless, a texture keeps what drawing and layout need to know: its size,
// where it came from and how it is sampled; the pixels themselves are never uploaded.
class Texture2D final : public Ref {
public:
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
    unsigned m_reloadCount = 0;
};

}  // namespace ox
