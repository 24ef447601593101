/*
 * Turns a font name and point size into measurements, aligned lines and rendered glyphs through
 * FreeType. Measuring and drawing calls start at metricsFor, which resolves the name to an opened
 * file and returns a short-lived Metrics that measures with it, or estimates when no font opens.
 * Layout, lineWidth and penPositions add up the same kerning and advances, so characters can be
 * drawn where they were measured. One face serves all sizes of its file, so its size must be set
 * before FreeType is asked about a glyph. Faces, cached advances and failed paths last until
 * destroyInstance.
 */
#include "label/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Log.h"
#include "label/Utf8.h"
#include "platform/FileUtils.h"

namespace ox {

namespace {

FontCache* g_instance = nullptr;

// Without a font every character is this share of the size wide, and lines are this share of it apart.
constexpr float kEstimatedAdvance = 0.6f;
constexpr float kEstimatedLineHeight = 1.2f;
// Widths are sums of fractional advances: a line that fits to within this still fits.
constexpr float kFitSlack = 0.01f;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters between which a line may break although there is no space: CJK ideographs, kana, hangul and
// their punctuation and full-width forms.
bool isBreakableAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Decides only whether a missing name deserves a log line: "fonts/Title" and "Title.TTF" count as
// files, while "Arial" falls back silently.
bool looksLikeFontFile(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return true;
    auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "ttf" || ext == "otf" || ext == "ttc";
}

// Sizes come from float arithmetic; a size a hair above a whole point must not grow a point.
float ceilPoints(float v) {
    // 40.0005 gives 40, while 40.2 gives 41.
    return std::ceil(v - 1e-3f);
}

}  // namespace

// One open font file. `currentSize` mirrors the size last given to FreeType, so changes must go
// through setSize, or its early return would skip one that is needed. Advances are tabled by size
// first, then character, and stay valid whichever size is active.
struct FontCache::Face {
    FT_Face ft = nullptr;
    FT_F26Dot6 currentSize = -1;
    bool hasKerning = false;
    std::unordered_map<FT_F26Dot6, std::unordered_map<char32_t, float>> advances;

    void setSize(FT_F26Dot6 size) {
        if (size == currentSize)
            return;
        // At 72 dpi a point is one pixel, so FreeType's pixel results can be read as points. The
        // zero width means "same as the height".
        FT_Set_Char_Size(ft, 0, size, 72, 72);
        currentSize = size;
    }
};

// Borrows its face from the cache, so it must not be kept past destroyInstance. `size26` is the
// size in 1/64 points: 12.5 becomes 800. It can round to 0 for a tiny size, which then measures as
// nothing.
struct FontCache::Metrics {
    Face* face = nullptr;
    std::string file;
    float size = 0;
    FT_F26Dot6 size26 = 0;
    float lineHeight = 0;

    float advance(char32_t c) {
        if (!face)
            return size * kEstimatedAdvance;
        if (size26 <= 0)
            return 0;
        auto& table = face->advances[size26];
        auto it = table.find(c);
        if (it != table.end())
            return it->second;
        // Another Metrics may have left the shared face at a different size.
        face->setSize(size26);
        FT_Fixed adv = 0;
        float width = 0;
        // Unhinted advances keep their fractions and arrive as 16.16 fixed point: 491520 reads as
        // 7.5. A failed query leaves 0, which is stored as well and so not asked again.
        if (FT_Get_Advance(face->ft, FT_Get_Char_Index(face->ft, c), FT_LOAD_NO_HINTING, &adv) == 0)
            width = static_cast<float>(adv) / 65536.0f;
        table.emplace(c, width);
        return width;
    }

    // Adjustment in points between two neighbours, to be added before the right one's advance;
    // negative pulls them together. A `left` of 0 stands for the line start, where nothing is
    // adjusted.
    float kerning(char32_t left, char32_t right) {
        if (!face || !face->hasKerning || size26 <= 0 || left == 0)
            return 0;
        face->setSize(size26);
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face->ft, FT_Get_Char_Index(face->ft, left), FT_Get_Char_Index(face->ft, right),
                           FT_KERNING_UNFITTED, &delta) != 0)
            return 0;
        // Kerning comes in 1/64 units, unlike the 16.16 advances: -48 reads as -0.75.
        return static_cast<float>(delta.x) / 64.0f;
    }

    // Width of `run` placed after the character `prev` (0 at a line start), kerning with it included.
    float runWidth(char32_t prev, const std::u32string& run) {
        float w = 0;
        for (char32_t c : run) {
            w += kerning(prev, c) + advance(c);
            prev = c;
        }
        return w;
    }
};

// Created on first use; after destroyInstance a new cache starts with the initial default and
// fallback files, so custom ones must be set again.
FontCache* FontCache::getInstance() {
    if (!g_instance)
        g_instance = new FontCache();
    return g_instance;
}

void FontCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

FontCache::FontCache() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        logError("FontCache: FreeType could not start; label sizes are estimated");
        // Keeps resolveFontFile from logging a second error for the same cause.
        m_reportedNoFont = true;
        library = nullptr;
    }
    m_library = library;
}

// Faces go before the library: FT_Done_FreeType also destroys the faces still open, which would
// leave these pointers dangling.
FontCache::~FontCache() {
    for (auto& entry : m_faces) {
        FT_Done_Face(entry.second->ft);
        delete entry.second;
    }
    if (m_library)
        FT_Done_FreeType(m_library);
}

// Opens a file once and returns the same face afterwards. The cache owns the face; callers must
// not free it. Null means FreeType is not running or the file failed, now or earlier.
FontCache::Face* FontCache::faceForFile(const std::string& fullPath) {
    auto it = m_faces.find(fullPath);
    if (it != m_faces.end())
        return it->second;
    if (!m_library || m_failedFiles.count(fullPath))
        return nullptr;
    FT_Face ft = nullptr;
    // Index 0 takes the first face of a collection. Bitmap-only fonts are refused because text is
    // measured and rendered at arbitrary sizes.
    if (FT_New_Face(m_library, fullPath.c_str(), 0, &ft) != 0 || !FT_IS_SCALABLE(ft)) {
        if (ft)
            FT_Done_Face(ft);
        logError("FontCache: font file \"%s\" could not be opened", fullPath.c_str());
        // Remembered so that later lookups neither retry the file nor log it again.
        m_failedFiles.insert(fullPath);
        return nullptr;
    }
    Face* face = new Face();
    face->ft = ft;
    face->hasKerning = FT_HAS_KERNING(ft);
    m_faces.emplace(fullPath, face);
    return face;
}

// Tries the named file, then the default, then the fallback. The outcome is not cached by name, so
// a changed default file takes effect at the next call.
std::string FontCache::resolveFontFile(const std::string& fontName) {
    FileUtils* files = FileUtils::getInstance();
    // A file counts as found only if it also opens as a font, so a damaged one falls through to
    // the next candidate.
    auto open = [&](const std::string& name) -> std::string {
        if (name.empty() || !files->isFileExist(name))
            return std::string();
        std::string full = files->fullPathForFilename(name);
        return faceForFile(full) ? full : std::string();
    };

    std::string found = open(fontName);
    if (!found.empty())
        return found;
    // The insert succeeds only the first time, which limits the message to one per name.
    if (looksLikeFontFile(fontName) && m_reportedNames.insert(fontName).second)
        logError("FontCache: font \"%s\" not found, using the default font", fontName.c_str());

    found = open(m_defaultFontFile);
    if (!found.empty())
        return found;
    found = open(m_fallbackFontFile);
    if (!found.empty())
        return found;

    if (!m_reportedNoFont) {
        logError("FontCache: no font file could be opened (default \"%s\"); label sizes are estimated",
                 m_defaultFontFile.c_str());
        m_reportedNoFont = true;
    }
    return std::string();
}

// Negative sizes count as 0. With no font, `face` stays null and the line height is estimated:
// size 20 gives 24.
FontCache::Metrics FontCache::metricsFor(const std::string& fontName, float fontSize) {
    Metrics m;
    m.size = std::max(0.0f, fontSize);
    std::string file = resolveFontFile(fontName);
    if (file.empty()) {
        m.lineHeight = m.size * kEstimatedLineHeight;
        return m;
    }
    // The entry exists already: resolveFontFile returns a path only after faceForFile has stored
    // its face.
    m.face = m_faces[file];
    m.file = file;
    m.size26 = static_cast<FT_F26Dot6>(std::lround(m.size * 64.0f));
    if (m.size26 > 0) {
        m.face->setSize(m.size26);
        m.lineHeight = static_cast<float>(m.face->ft->size->metrics.height) / 64.0f;
    }
    return m;
}

// Loads the outline, optionally replaces it with its stroked border, rasterises it and copies the
// pixels out. Without a usable face or size it returns before touching `out`; later failures leave
// `out` empty.
bool FontCache::renderGlyph(const std::string& fontName, float fontSize, char32_t c, float strokeSize,
                            GlyphBitmap& out) {
    Metrics m = metricsFor(fontName, fontSize);
    if (!m.face || m.size26 <= 0)
        return false;
    FT_Face ft = m.face->ft;
    m.face->setSize(m.size26);
    out = GlyphBitmap();
    // Hinting is off to match the measured advances, and embedded bitmaps are skipped because the
    // stroker needs an outline.
    if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    if (ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(ft->glyph, &glyph) != 0)
        return false;
    bool ok = true;
    if (strokeSize > 0 && m_library) {
        FT_Stroker stroker = nullptr;
        ok = FT_Stroker_New(m_library, &stroker) == 0;
        if (ok) {
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(strokeSize * 64)),
                           FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // The 0 picks the outside border. The 1 frees the old glyph and puts the new one in
            // `glyph`, as the bitmap conversion below does too, so there is one glyph to release
            // at the end.
            ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0;
            FT_Stroker_Done(stroker);
        }
    }
    if (ok)
        ok = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        // A glyph without ink passes whatever its pixel mode, since no pixels are read from it.
        ok = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.rows == 0 || bitmap.width == 0;
        if (ok) {
            out.width = static_cast<int>(bitmap.width);
            out.height = static_cast<int>(bitmap.rows);
            out.left = bitmapGlyph->left;
            out.top = bitmapGlyph->top;
            out.coverage.resize(static_cast<size_t>(out.width) * out.height);
            for (int y = 0; y < out.height; ++y) {
                // Source rows are `pitch` bytes apart, which may exceed the width; `coverage` is
                // packed without gaps, so rows are copied singly.
                const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
                std::copy(row, row + out.width, out.coverage.begin() + static_cast<long>(y) * out.width);
            }
        }
    }
    FT_Done_Glyph(glyph);
    return ok;
}

// Kerning moves the pen before a position is recorded, the advance after it. With advances of 10
// and a kerning of -1, two characters start at 0 and 9.
std::vector<float> FontCache::penPositions(const std::u32string& line, const std::string& fontName,
                                           float fontSize) {
    Metrics m = metricsFor(fontName, fontSize);
    std::vector<float> positions;
    positions.reserve(line.size());
    float x = 0;
    char32_t previous = 0;
    for (char32_t c : line) {
        x += m.kerning(previous, c);
        positions.push_back(x);
        x += m.advance(c);
        previous = c;
    }
    return positions;
}

float FontCache::ascender(const std::string& fontName, float fontSize) {
    Metrics m = metricsFor(fontName, fontSize);
    // The estimated baseline lies 1.2 - 0.2 = 1.0 x size below the top of the line.
    if (!m.face || m.size26 <= 0)
        return m.size * (kEstimatedLineHeight - 0.2f);
    m.face->setSize(m.size26);
    return static_cast<float>(m.face->ft->size->metrics.ascender) / 64.0f;
}

float FontCache::lineWidth(const std::string& text, const std::string& fontName, float fontSize) {
    Metrics m = metricsFor(fontName, fontSize);
    return m.runWidth(0, Utf8::decode(text));
}

float FontCache::lineHeight(const std::string& fontName, float fontSize) {
    return metricsFor(fontName, fontSize).lineHeight;
}

// At estimated size 10 each character is 6 wide. In a box of 30, "ab cd ef" fills 30 with "ab cd";
// the next space and "ef" would reach 48, so "ef" starts a second line.
void FontCache::wrapParagraph(Metrics& m, const std::u32string& paragraph, float width,
                              std::vector<std::u32string>& lines) {
    // Greedy: words (or single CJK characters) go on the line while they fit; the spaces where a line breaks
    // are dropped, and a word wider than the box breaks between its characters, at least one a line.
    std::u32string line;
    float lineWidth = 0;
    bool wrapped = false;  // a break happened in this paragraph
    bool hasInk = false;   // the line holds more than spaces
    auto last = [&]() -> char32_t { return line.empty() ? 0 : line.back(); };
    auto emit = [&]() {
        while (!line.empty() && isSpace(line.back()))
            line.pop_back();
        lines.push_back(line);
        line.clear();
        lineWidth = 0;
        hasInk = false;
        wrapped = true;
    };
    auto place = [&](const std::u32string& run) {
        float w = m.runWidth(last(), run);
        // Without ink there is nothing worth breaking after: a run wider than the box still gets
        // placed, and an indent does not become a blank line.
        if (hasInk && lineWidth + w > width + kFitSlack) {
            emit();
            // Measured again because the run now starts a line and has no left neighbour to kern
            // with.
            w = m.runWidth(0, run);
        }
        line += run;
        lineWidth += w;
        hasInk = true;
    };

    size_t i = 0;
    while (i < paragraph.size()) {
        const char32_t c = paragraph[i];
        if (isSpace(c)) {
            // Spaces are dropped at the start of a line made by wrapping, but kept as an indent at
            // the start of the paragraph.
            if (!(line.empty() && wrapped)) {
                lineWidth += m.runWidth(last(), std::u32string(1, c));
                line += c;
            }
            ++i;
            continue;
        }
        // A CJK character is a run by itself; other text runs up to the next space or CJK
        // character.
        size_t j = i + 1;
        if (!isBreakableAnywhere(c)) {
            while (j < paragraph.size() && !isSpace(paragraph[j]) && !isBreakableAnywhere(paragraph[j]))
                ++j;
        }
        const std::u32string word = paragraph.substr(i, j - i);
        i = j;
        // A word that would fit on a line of its own moves there whole. A wider one is fed in by
        // character, starting on the current line.
        const bool fitsAlone = m.runWidth(0, word) <= width + kFitSlack;
        if (fitsAlone) {
            place(word);
        } else {
            for (char32_t wc : word)
                place(std::u32string(1, wc));
        }
    }
    // An empty paragraph still yields one empty line, so blank lines keep their height; spaces
    // left after a wrap add none.
    if (!line.empty() || !wrapped)
        emit();
}

// Splits at line breaks, wraps each paragraph if a width is given, then measures and places the
// lines. Empty text yields no lines, while a trailing "\n" yields a last empty one.
TextLayout FontCache::layout(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Metrics m = metricsFor(fontName, fontSize);
    TextLayout result;
    result.lineHeight = m.lineHeight;
    result.estimated = m.face == nullptr;
    if (m.face)
        result.fontFile = m.file;

    std::vector<std::u32string> lines;
    if (!text.empty()) {
        const std::u32string all = Utf8::decode(text);
        size_t start = 0;
        while (true) {
            const size_t end = all.find(U'\n', start);
            const std::u32string paragraph =
                all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
            if (dimensions.width > 0)
                wrapParagraph(m, paragraph, dimensions.width, lines);
            else
                lines.push_back(paragraph);
            if (end == std::u32string::npos)
                break;
            start = end + 1;
        }
    }

    float textWidth = 0;
    result.lines.reserve(lines.size());
    for (const auto& line : lines) {
        TextLine out;
        out.text = Utf8::encode(line);
        // Measured after wrapping, so dropped trailing spaces do not shift centred or
        // right-aligned lines.
        out.width = m.runWidth(0, line);
        textWidth = std::max(textWidth, out.width);
        result.lines.push_back(std::move(out));
    }
    const float textHeight = m.lineHeight * static_cast<float>(lines.size());
    result.size.width = dimensions.width > 0 ? dimensions.width : ceilPoints(textWidth);
    result.size.height = dimensions.height > 0 ? dimensions.height : ceilPoints(textHeight);

    // `top` is the upper edge of the text block, with y pointing up. Two lines of 12 centred in a
    // height of 100 give 100 - 38 = 62, and so origins at 50 and 38.
    float top = result.size.height;
    if (vAlignment == TextVAlignment::Center)
        top -= (result.size.height - textHeight) / 2;
    else if (vAlignment == TextVAlignment::Bottom)
        top -= result.size.height - textHeight;
    for (size_t i = 0; i < result.lines.size(); ++i) {
        TextLine& line = result.lines[i];
        float x = 0;
        if (hAlignment == TextHAlignment::Center)
            x = (result.size.width - line.width) / 2;
        else if (hAlignment == TextHAlignment::Right)
            x = result.size.width - line.width;
        line.origin = Vec2(x, top - m.lineHeight * static_cast<float>(i + 1));
    }
    return result;
}

}  // namespace ox
