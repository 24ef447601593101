#pragma once

#include <string>

namespace ox {
class LabelTTF;
class ScrollView;
}  // namespace ox

// The long text of the story review's main and branch pages: a label as wide as its scroll view, hung from
// the top of the view's content, whose height is worked out from the text's length in bytes.
namespace storyreview {

constexpr float kTextFontSize = 28;

// A label of size 28, anchored at its top centre, brown, as wide as the view, added to the view's container;
// null without a view.
ox::LabelTTF* addLongText(ox::ScrollView* view);
// The lines the text takes in a view of that width: the integer part of bytes x 28 / (width x 2) + 1, plus
// one for each line break.
int textLines(const std::string& text, float viewWidth);
// Shows the text: the content becomes (view width, lines x 28 but at least the view's height), the label
// stands at its top centre and the view shows its top.
void setLongText(ox::ScrollView* view, ox::LabelTTF* label, const std::string& text);

}  // namespace storyreview
