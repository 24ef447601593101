#pragma once

#include <string>

class KivColorTextCtrl;

namespace ox {
class Node;
}

namespace kiv {

// Fills a text area of a layout with a vertical scroll view of the area's size holding the coloured text,
// wrapped to the area's width and scrolled to its top. A font size of 0 keeps the widget's default. The text
// widget, or null without an area.
KivColorTextCtrl* fillWithScrollingText(ox::Node* area, const std::string& text, float fontSize = 0);

}  // namespace kiv
