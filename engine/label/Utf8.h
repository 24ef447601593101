#pragma once

#include <cstddef>
#include <string>

namespace ox {

// UTF-8 helpers for labels and text entry. A malformed byte (a stray continuation byte, a truncated or
// overlong sequence, a surrogate) counts as one character and decodes to U+FFFD, so nothing is ever lost or
// read past the end.
namespace Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the text.
std::u32string decode(const std::string& text);
// Appends the UTF-8 form of one code point; values beyond U+10FFFF and surrogates become U+FFFD.
void append(std::string& out, char32_t codePoint);
std::string encode(const std::u32string& codePoints);

// Number of characters (code points) in the text.
size_t length(const std::string& text);
// Byte length of the character starting at `pos` (1 for a malformed byte, 0 at or past the end).
size_t charSize(const std::string& text, size_t pos);
// The first `maxChars` characters, never cutting a character in two.
std::string truncate(const std::string& text, size_t maxChars);
// The text without its last character (empty stays empty).
std::string dropLast(const std::string& text);

}  // namespace Utf8
}  // namespace ox
