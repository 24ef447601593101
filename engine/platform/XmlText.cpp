/*
 * Parses XML out of a temporary zero-filled buffer nine bytes longer than the text, freed on
 * return.
 */
#include "platform/XmlText.h"

#include <vector>

namespace ox {

bool parseXml(TiXmlDocument& doc, const std::string& text, TiXmlEncoding encoding) {
    std::vector<char> padded(text.size() + 1 + kXmlTextPadding, '\0');
    text.copy(padded.data(), text.size());
    doc.Parse(padded.data(), nullptr, encoding);
    return !doc.Error();
}

}  // namespace ox
