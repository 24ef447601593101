#pragma once

#include <string>
#include <vector>

#include "base/Types.h"

namespace ox {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// One laid-out line of a label.
struct TextLine {
    std::string text;  // UTF-8, without the break that ended it
    float width = 0;   // advance width in points, kerning included
    Vec2 origin;       // bottom left of the line box in the label's own space
};

// Where the text of a label goes: the label's content size and its lines, top line first.
struct TextLayout {
    Size size;
    float lineHeight = 0;
    std::vector<TextLine> lines;
    // True when no font could be loaded and the widths are estimates.
    bool estimated = false;
    // The full path of the font file the text was measured with; empty when estimated.
    std::string fontFile;
};

}  // namespace ox
