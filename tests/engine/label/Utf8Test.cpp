/*
 * Checks the conversion between UTF-8 bytes and code points, and the helpers that count and cut
 * text by character. Malformed input is never rejected: each bad byte turns into a replacement
 * character, so decoding always gives a result.
 */
#include "label/Utf8.h"

#include <gtest/gtest.h>

namespace {

using ox::Utf8::kReplacement;

TEST(Utf8, DecodesEveryWidthAndRoundTrips) {
    // "a", "é" (2 bytes), "中" (3 bytes), "😀" (4 bytes).
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(ox::Utf8::decode(text), (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
    EXPECT_EQ(ox::Utf8::encode(ox::Utf8::decode(text)), text);
    EXPECT_EQ(ox::Utf8::length(text), 4u);
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\x80a" would be read as one escape. The surrogate case encodes U+D800, and the one beyond
    // the range U+110000.
    const Case cases[] = {
        {"stray continuation",
         "\x80"
         "a",
         {kReplacement, U'a'}},
        {"truncated at the end", "a\xE4\xB8", {U'a', kReplacement, kReplacement}},
        {"overlong slash", "\xC0\xAF", {kReplacement, kReplacement}},
        {"surrogate", "\xED\xA0\x80", {kReplacement, kReplacement, kReplacement}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {kReplacement, kReplacement, kReplacement, kReplacement}},
        {"invalid lead",
         "\xFF"
         "b",
         {kReplacement, U'b'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ox::Utf8::decode(c.bytes), c.expected) << c.name;
        // length must agree with decode on broken input too, or positions counted with one would
        // not fit the other.
        EXPECT_EQ(ox::Utf8::length(c.bytes), c.expected.size()) << c.name;
    }
}

// Counts are in characters: keeping 1 keeps three bytes here. A count beyond the end returns the
// whole text, and dropping from an empty text leaves it empty.
TEST(Utf8, TruncateAndDropLastKeepWholeCharacters) {
    const std::string text =
        "\xE4\xB8\xAD"
        "a"
        "\xC3\xA9";  // 中aé
    EXPECT_EQ(ox::Utf8::truncate(text, 0), "");
    EXPECT_EQ(ox::Utf8::truncate(text, 1), "\xE4\xB8\xAD");
    EXPECT_EQ(ox::Utf8::truncate(text, 2),
              "\xE4\xB8\xAD"
              "a");
    EXPECT_EQ(ox::Utf8::truncate(text, 10), text);
    EXPECT_EQ(ox::Utf8::dropLast(text),
              "\xE4\xB8\xAD"
              "a");
    EXPECT_EQ(ox::Utf8::dropLast("\xE4\xB8\xAD"), "");
    EXPECT_EQ(ox::Utf8::dropLast(""), "");
}

TEST(Utf8, EncodesInvalidCodePointsAsReplacement) {
    // The three bytes are U+FFFD in UTF-8. Surrogates and values above 0x10FFFF have no valid
    // encoding.
    EXPECT_EQ(ox::Utf8::encode(std::u32string{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(ox::Utf8::encode(std::u32string{0x110000}), "\xEF\xBF\xBD");
}

}  // namespace
