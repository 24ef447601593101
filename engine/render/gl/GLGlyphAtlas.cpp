/*
 * Finds a glyph by font file, size, character and stroke, and on a miss has FontCache rasterise it
 * and copies the bitmap into a texture page. Pages are filled in rows, left to right, and the spot
 * a bitmap gets becomes its texture coordinates. Both finished and failed keys are remembered, so
 * a key is rasterised once. Glyphs stay until the atlas is destroyed, which needs the OpenGL ES
 * context current.
 */
#include "render/gl/GLGlyphAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "label/FontCache.h"

namespace ox {

namespace {
// Empty pixels kept around each glyph, so linear sampling never bleeds a neighbour in.
constexpr int kPadding = 1;
}  // namespace

GLGlyphAtlas::~GLGlyphAtlas() {
    for (const Page& page : m_pages)
        glDeleteTextures(1, &page.texture);
}

// A 20 x 30 bitmap takes a 22 x 32 cell: on a new page it lands at (1, 1) and the next cell starts
// at x = 22. The size check comes first, so the call repeated after opening a page finds room
// there and ends.
bool GLGlyphAtlas::place(int w, int h, Page*& page, int& x, int& y) {
    int needW = w + 2 * kPadding, needH = h + 2 * kPadding;
    if (needW > kPageSize || needH > kPageSize)
        return false;
    if (!m_pages.empty()) {
        Page& last = m_pages.back();
        if (last.x + needW > kPageSize) {
            last.x = 0;
            last.y += last.rowHeight;
            last.rowHeight = 0;
        }
        if (last.y + needH <= kPageSize) {
            page = &last;
            x = last.x + kPadding;
            y = last.y + kPadding;
            last.x += needW;
            last.rowHeight = std::max(last.rowHeight, needH);
            return true;
        }
    }
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    std::vector<unsigned char> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_pages.push_back(fresh);
    return place(w, h, page, x, y);
}

const GLGlyphAtlas::Glyph* GLGlyphAtlas::glyph(const std::string& fontFile, float fontSize, char32_t c,
                                               float strokeSize) {
    // Sizes are keyed in 64ths, so float noise does not split entries: 12.5 becomes 800.
    Key key(fontFile, static_cast<int>(std::lround(fontSize * 64)), c,
            static_cast<int>(std::lround(strokeSize * 64)));
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return &it->second;
    if (std::find(m_failed.begin(), m_failed.end(), key) != m_failed.end())
        return nullptr;

    FontCache::GlyphBitmap bitmap;
    if (!FontCache::getInstance()->renderGlyph(fontFile, fontSize, c, strokeSize, bitmap)) {
        m_failed.push_back(key);
        return nullptr;
    }
    Glyph g;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.left = bitmap.left;
    g.top = bitmap.top;
    Page* page = nullptr;
    int x = 0, y = 0;
    // An empty bitmap, or one too big for a page, keeps texture 0 but is still stored and returned
    // with its measures.
    if (bitmap.width > 0 && bitmap.height > 0 && place(bitmap.width, bitmap.height, page, x, y)) {
        std::vector<unsigned char> rgba(bitmap.coverage.size() * 4);
        // The coverage goes into all four bytes, which is white premultiplied by alpha.
        for (size_t i = 0; i < bitmap.coverage.size(); ++i)
            std::fill_n(rgba.begin() + static_cast<long>(i) * 4, 4, bitmap.coverage[i]);
        glBindTexture(GL_TEXTURE_2D, page->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba.data());
        ++m_uploads;
        g.texture = page->texture;
        g.u0 = static_cast<float>(x) / kPageSize;
        g.v0 = static_cast<float>(y) / kPageSize;
        g.u1 = static_cast<float>(x + bitmap.width) / kPageSize;
        g.v1 = static_cast<float>(y + bitmap.height) / kPageSize;
    }
    // Map nodes do not move, so the returned pointer stays good while further glyphs are added.
    return &m_glyphs.emplace(key, g).first->second;
}

}  // namespace ox
