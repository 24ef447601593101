#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "label/TextLayout.h"

struct FT_LibraryRec_;

namespace ox {

// Finds, opens and keeps the TrueType faces labels are measured with (one face per font file for the life of
// the cache) and lays text out.
//
// A font name that names a file found through FileUtils ("fonts/DejaVuSans.ttf") uses that file; any other
// name
// ("Arial", "Helvetica", "") uses the default font file, looked up the same way, then the fallback file (the
// system's DejaVu Sans).
// When no font can be opened at all, one error line is logged and widths are estimated at 0.6 x size per
// character, so screens still lay out.
class FontCache final {
public:
    static constexpr const char* kDefaultFontFile = "fonts/DejaVuSans.ttf";
    static constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontCache* getInstance();
    // Closes every face; the next getInstance() starts afresh.
    static void destroyInstance();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    void setDefaultFontFile(const std::string& path) { m_defaultFontFile = path; }
    const std::string& getDefaultFontFile() const { return m_defaultFontFile; }
    // Tried when the default font file cannot be opened either.
    void setFallbackFontFile(const std::string& path) { m_fallbackFontFile = path; }
    const std::string& getFallbackFontFile() const { return m_fallbackFontFile; }

    // The full path of the font file the name draws with; empty when no font can be opened.
    std::string resolveFontFile(const std::string& fontName);

    // Lays the text out: "\n" breaks lines; with a non-zero width in `dimensions` lines wrap at spaces (and
    // between CJK characters, and inside a word wider than the box); a non-zero width or height of
    // `dimensions` fixes that side of the size. The result depends only on the arguments and the font file.
    TextLayout layout(const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                      TextVAlignment vAlignment = TextVAlignment::Top);

    // Width of one line of text (no breaks looked at), kerning included.
    float lineWidth(const std::string& text, const std::string& fontName, float fontSize);
    // Distance between baselines of consecutive lines.
    float lineHeight(const std::string& fontName, float fontSize);

    size_t openFaceCount() const { return m_faces.size(); }

    // --- drawing
    // One character rendered as coverage (one byte a pixel, rows top first), placed by `left` and `top`
    // from the pen on the baseline (y up).
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<unsigned char> coverage;
    };
    // Renders one character of a font (as labels name it) at a size; with a stroke size above 0, the outline
    // that far around the character instead. False when no font opens or the glyph does not render; a
    // character without ink (a space) gives an empty bitmap and true.
    bool renderGlyph(const std::string& fontName, float fontSize, char32_t c, float strokeSize,
                     GlyphBitmap& out);
    // Where each character of one line starts, from the line's start, with the advances and kerning the
    // layout measured with.
    std::vector<float> penPositions(const std::u32string& line, const std::string& fontName, float fontSize);
    // Distance from the top of a line box down to its baseline.
    float ascender(const std::string& fontName, float fontSize);

private:
    struct Face;
    // Measures with one face at one size; `face` null means estimating.
    struct Metrics;

    FontCache();
    ~FontCache();

    Face* faceForFile(const std::string& fullPath);
    Metrics metricsFor(const std::string& fontName, float fontSize);
    // Appends the lines one paragraph (no breaks in it) wraps into.
    static void wrapParagraph(Metrics& m, const std::u32string& paragraph, float width,
                              std::vector<std::u32string>& lines);

    FT_LibraryRec_* m_library = nullptr;
    std::map<std::string, Face*> m_faces;
    std::set<std::string> m_failedFiles;
    std::set<std::string> m_reportedNames;
    std::string m_defaultFontFile = kDefaultFontFile;
    std::string m_fallbackFontFile = kSystemFontFile;
    bool m_reportedNoFont = false;
};

}  // namespace ox
