/*
 * Creates and fills a wrapped label inside a scroll view. addLongText makes the label once, then
 * setLongText can be called for each new text, sizing the content from the estimate of textLines.
 */
#include "storyReview/StoryReviewText.h"

#include <algorithm>

#include "controls/ScrollView.h"
#include "label/LabelTTF.h"

namespace storyreview {

namespace {
constexpr const char* kFont = "fonts/DejaVuSans.ttf";
const ox::Color3B kTextColour(97, 76, 34);
}  // namespace

ox::LabelTTF* addLongText(ox::ScrollView* view) {
    if (!view)
        return nullptr;
    ox::LabelTTF* label = ox::LabelTTF::create("", kFont, kTextFontSize, ox::Size(view->getViewSize().width, 0),
                                               ox::TextHAlignment::Left);
    if (!label)
        return nullptr;
    label->setAnchorPoint(ox::Vec2(0.5f, 1));
    label->setColor(kTextColour);
    view->getContainer()->addChild(label);
    return label;
}

int textLines(const std::string& text, float viewWidth) {
    // Without a positive width the division below has no meaning, so only line breaks count.
    if (viewWidth <= 0)
        return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Counts a byte as half the font size wide: 100 bytes in a width of 560 give 3.5, cut to 3,
    // and two line breaks make it 5 lines, or 140 high.
    const float wrapped = static_cast<float>(text.size()) * kTextFontSize / (viewWidth * 2) + 1;
    return static_cast<int>(wrapped) + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void setLongText(ox::ScrollView* view, ox::LabelTTF* label, const std::string& text) {
    if (!view || !label)
        return;
    label->setString(text);
    const ox::Size viewSize = view->getViewSize();
    const float height = std::max(static_cast<float>(textLines(text, viewSize.width)) * kTextFontSize,
                                  viewSize.height);
    view->setContentSize(ox::Size(viewSize.width, height));
    // With the anchor at the top centre, this y puts the label's top edge on the content's top.
    label->setPosition(viewSize.width / 2, height);
    view->setContentOffset(view->minContainerOffset());
}

}  // namespace storyreview
