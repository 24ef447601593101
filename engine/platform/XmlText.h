#pragma once

#include <cstddef>
#include <string>

#include <tinyxml.h>

namespace ox {

// How many NULs follow the text handed to TinyXML. The library reads a UTF-8 sequence by the length its lead
// byte announces (up to 4 bytes) without checking for the end, so a text cut inside a multi-byte character
// makes it step over the terminating NUL; with this many NULs behind the text such a step lands on another
// NUL, which ends every loop of the parser, instead of on the bytes past the buffer.
constexpr std::size_t kXmlTextPadding = 8;

// Every XML reader of the game parses through this: `text` is copied with kXmlTextPadding trailing NULs and
// parsed into `doc`. True when the document parsed without error (an empty text is an error of the
// library's).
bool parseXml(TiXmlDocument& doc, const std::string& text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

}  // namespace ox
