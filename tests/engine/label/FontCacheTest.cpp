#include "label/FontCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Log.h"
#include "engine/label/LabelTestSupport.h"
#include "label/Utf8.h"

namespace {

constexpr const char* kFont = "fonts/DejaVuSans.ttf";

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSink =
            ox::setLogSink([this](ox::LogPriority p, const std::string&, const std::string& text) {
                if (p == ox::LogPriority::Error)
                    m_errors.push_back(text);
            });
    }
    void TearDown() override { ox::setLogSink(m_previousSink); }

    ox::FontCache* cache() { return ox::FontCache::getInstance(); }

    oxtest::FontRootGuard m_root;
    ox::LogSink m_previousSink;
    std::vector<std::string> m_errors;
};

// Sizes as DejaVu Sans gives them: at 20 px "A" advances 13.68, kerned +0.56 after "A" and "V" -1.28; "e" and
// "é" advance 12.30, a missing glyph 12.00; lines are 12, 23 and 47 apart at 10, 20 and 40 px. Widths round
// up.
TEST_F(FontCacheTest, MeasuresTextAsTheFontSays) {
    struct Case {
        const char* text;
        float size;
        float width;
        float height;
    };
    const Case cases[] = {
        {"A", 20, 14, 23},
        {"AA", 20, 28, 23},
        {"AAAA", 20, 57, 23},
        {"A", 10, 7, 12},
        {"A", 40, 28, 47},
        {"AV", 20, 27, 23},    // kerned the other way: narrower than "AA"
        {"A\nA", 20, 14, 46},  // a break doubles the height
        {"AA\nA", 20, 28, 46},
        {"\n", 20, 0, 46},
        {"", 20, 0, 0},
        {"e", 20, 13, 23},
        {"\xC3\xA9", 20, 13, 23},                  // "é" is one glyph, not two broken bytes
        {"\xE4\xB8\xAD\xE6\x96\x87", 20, 25, 23},  // two CJK characters the font lacks: two missing glyphs
    };
    for (const auto& c : cases) {
        ox::TextLayout layout = cache()->layout(c.text, kFont, c.size);
        EXPECT_EQ(layout.size, ox::Size(c.width, c.height)) << '"' << c.text << "\" at " << c.size;
        EXPECT_FALSE(layout.estimated);
    }
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FontCacheTest, WrapsToTheDimensionsWidth) {
    struct Case {
        const char* text;
        ox::Size dimensions;
        std::vector<std::string> lines;
        ox::Size size;
    };
    const Case cases[] = {
        {"aaa bbb", {50, 0}, {"aaa", "bbb"}, {50, 46}},
        {"aaa bbb", {100, 0}, {"aaa bbb"}, {100, 23}},
        {"aaa    bbb", {50, 0}, {"aaa", "bbb"}, {50, 46}},  // the spaces at the break go
        {"abcdefgh",
         {30, 0},
         {"ab", "cd", "ef", "gh"},
         {30, 92}},                           // a word wider than the box breaks anywhere
        {"ab", {5, 0}, {"a", "b"}, {5, 46}},  // at least one character a line
        {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD",
         {30, 0},
         {"\xE4\xB8\xAD\xE4\xB8\xAD", "\xE4\xB8\xAD"},
         {30, 46}},
        {"aaa\nbbb ccc", {60, 0}, {"aaa", "bbb", "ccc"}, {60, 69}},
        {"A", {100, 50}, {"A"}, {100, 50}},  // both sides given: the size is the dimensions
        {"A", {0, 50}, {"A"}, {14, 50}},     // only the height given: no wrap, width measured
    };
    for (const auto& c : cases) {
        ox::TextLayout layout = cache()->layout(c.text, kFont, 20, c.dimensions);
        std::vector<std::string> lines;
        for (const auto& line : layout.lines) {
            lines.push_back(line.text);
            if (c.dimensions.width > 0 && ox::Utf8::length(line.text) > 1) {
                EXPECT_LE(line.width, c.dimensions.width + 0.01f) << '"' << line.text << '"';
            }
        }
        EXPECT_EQ(lines, c.lines) << '"' << c.text << '"';
        EXPECT_EQ(layout.size, c.size) << '"' << c.text << '"';
    }
}

TEST_F(FontCacheTest, AlignsLinesInsideTheDimensions) {
    // "A" is 13.68 wide and 23 high in a 100 x 50 box.
    struct Case {
        ox::TextHAlignment h;
        ox::TextVAlignment v;
        ox::Vec2 origin;
    };
    const Case cases[] = {
        {ox::TextHAlignment::Left, ox::TextVAlignment::Top, {0, 27}},
        {ox::TextHAlignment::Center, ox::TextVAlignment::Center, {43.16f, 13.5f}},
        {ox::TextHAlignment::Right, ox::TextVAlignment::Bottom, {86.32f, 0}},
    };
    for (const auto& c : cases) {
        ox::TextLayout layout = cache()->layout("A", kFont, 20, ox::Size(100, 50), c.h, c.v);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_TRUE(layout.lines[0].origin.fuzzyEquals(c.origin, 0.01f))
            << layout.lines[0].origin.x << ", " << layout.lines[0].origin.y;
    }
}

TEST_F(FontCacheTest, OtherNamesUseTheDefaultFontAndMissingFilesLogOnce) {
    const ox::Size expected = cache()->layout("Hello", kFont, 20).size;
    EXPECT_EQ(cache()->layout("Hello", "Arial", 20).size, expected);
    EXPECT_EQ(cache()->layout("Hello", "", 20).size, expected);
    EXPECT_TRUE(m_errors.empty()) << "a family name is no fault";

    EXPECT_EQ(cache()->layout("Hello", "fonts/Missing.ttf", 20).size, expected);
    EXPECT_EQ(cache()->layout("Hello", "fonts/Missing.ttf", 20).size, expected);
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("fonts/Missing.ttf"), std::string::npos);
    EXPECT_EQ(cache()->openFaceCount(), 1u) << "one face for the one file";
}

TEST_F(FontCacheTest, BrokenFontFileFallsBackToTheDefault) {
    cache()->setDefaultFontFile("fonts/LICENSE-DejaVu.txt");  // exists, but is no font
    const ox::Size size = cache()->layout("A", "", 20).size;
    EXPECT_EQ(size, ox::Size(14, 23)) << "the fallback file is DejaVu Sans as well";
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("LICENSE-DejaVu.txt"), std::string::npos);
}

TEST_F(FontCacheTest, WithoutAnyFontSizesAreEstimatedAndLoggedOnce) {
    cache()->setDefaultFontFile("fonts/None.ttf");
    cache()->setFallbackFontFile("/nonexistent/None.ttf");
    ox::TextLayout a = cache()->layout("abcd", "", 10);
    ox::TextLayout b = cache()->layout("ab\nc", "Arial", 10);
    EXPECT_TRUE(a.estimated);
    EXPECT_EQ(a.size, ox::Size(24, 12));  // 4 x 0.6 x 10, and 1.2 x 10 a line
    EXPECT_EQ(b.size, ox::Size(12, 24));
    EXPECT_EQ(m_errors.size(), 1u);
}

}  // namespace
