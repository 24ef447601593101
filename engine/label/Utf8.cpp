/*
 * Converts between UTF-8 bytes and code points and cuts strings at character boundaries. Reading
 * functions step through decodeAt, so they agree on where characters start, even in malformed
 * text: a bad byte counts as one character and reading resumes at the next byte. Characters here
 * are code points, so a letter and its combining mark count as two.
 */
#include "label/Utf8.h"

namespace ox {
namespace Utf8 {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes the character at `pos`; `size` gets its byte length (at least 1 while pos < text.size()).
char32_t decodeAt(const std::string& text, size_t pos, size_t& size) {
    const size_t n = text.size();
    if (pos >= n) {
        size = 0;
        return 0;
    }
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    // Stays 1 on every error path, so callers advance past a bad byte without skipping a valid
    // character after it.
    size = 1;
    if (lead < 0x80)
        return lead;

    size_t need;
    char32_t cp;
    // The smallest value that needs this many bytes; anything lower is an overlong form and is
    // rejected below.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        need = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return kReplacement;
    }
    // A sequence cut off by the end of the text: E2 82 alone gives two replacements, one per byte.
    if (pos + need >= n)
        return kReplacement;
    for (size_t i = 1; i <= need; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(c))
            return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    size = need + 1;
    return cp;
}

}  // namespace

std::u32string decode(const std::string& text) {
    std::u32string out;
    // Enough for any input, as each code point uses at least one byte.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t size = 0;
        out.push_back(decodeAt(text, pos, size));
        pos += size;
    }
    return out;
}

// Surrogates and values above 0x10FFFF become kReplacement, so the output stays valid UTF-8. 0xE9
// splits into 0xC0 | 0x03 and 0x80 | 0x29, giving C3 A9.
void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(const std::u32string& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints)
        append(out, cp);
    return out;
}

// Returns 0 at or past the end, so a loop stepping by it must test the position first.
size_t charSize(const std::string& text, size_t pos) {
    size_t size = 0;
    decodeAt(text, pos, size);
    return size;
}

size_t length(const std::string& text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += charSize(text, pos))
        ++count;
    return count;
}

// Cuts the original bytes without re-encoding, so malformed bytes within the kept part survive
// unchanged.
std::string truncate(const std::string& text, size_t maxChars) {
    size_t pos = 0;
    for (size_t count = 0; count < maxChars && pos < text.size(); ++count)
        pos += charSize(text, pos);
    return text.substr(0, pos);
}

// Walks from the front to find where the last character starts: for 61 C3 A9 that is 1, leaving
// "a". Empty text stays empty.
std::string dropLast(const std::string& text) {
    size_t last = 0;
    for (size_t pos = 0; pos < text.size(); pos += charSize(text, pos))
        last = pos;
    return text.substr(0, last);
}

}  // namespace Utf8
}  // namespace ox
