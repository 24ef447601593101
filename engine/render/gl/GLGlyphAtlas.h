#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace ox {

// Glyphs of labels rasterised once (FontCache::renderGlyph) and kept in texture pages of the current
// OpenGL ES context, white with the coverage as alpha (premultiplied), so a glyph is drawn tinted by the
// vertex colour.
class GLGlyphAtlas final {
public:
    struct Glyph {
        unsigned texture = 0;  // 0: nothing to draw (a space)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;
        int left = 0, top = 0;  // from the pen on the baseline, y up
    };

    GLGlyphAtlas() = default;
    ~GLGlyphAtlas();

    // The glyph of a character of a font file at a size (its outline of `strokeSize` when above 0), drawn
    // and uploaded on first use. Null when the character does not render.
    const Glyph* glyph(const std::string& fontFile, float fontSize, char32_t c, float strokeSize);
    unsigned getUploadCount() const { return m_uploads; }
    size_t getPageCount() const { return m_pages.size(); }

    GLGlyphAtlas(const GLGlyphAtlas&) = delete;
    GLGlyphAtlas& operator=(const GLGlyphAtlas&) = delete;

private:
    static constexpr int kPageSize = 1024;
    struct Page {
        unsigned texture = 0;
        int x = 0, y = 0, rowHeight = 0;
    };
    using Key = std::tuple<std::string, int, char32_t, int>;

    // Room for a w x h picture, opening a new page when the last one is full; false when it cannot fit.
    bool place(int w, int h, Page*& page, int& x, int& y);

    std::map<Key, Glyph> m_glyphs;
    std::vector<Key> m_failed;
    std::vector<Page> m_pages;
    unsigned m_uploads = 0;
};

}  // namespace ox
