#include "kiv/KivScrollingText.h"

#include "controls/ScrollView.h"
#include "kiv/KivColorTextCtrl.h"

namespace kiv {

KivColorTextCtrl* fillWithScrollingText(ox::Node* area, const std::string& text, float fontSize) {
    if (!area)
        return nullptr;
    const ox::Size size = area->getContentSize();
    ox::ScrollView* view = ox::ScrollView::create(size);
    KivColorTextCtrl* label = KivColorTextCtrl::create();
    if (!view || !label)
        return nullptr;
    view->setDirection(ox::ScrollViewDirection::Vertical);
    if (fontSize > 0)
        label->setFontSize(fontSize);
    // A box without height hangs the lines below the widget's origin, so the origin is the text's top left.
    label->setDimensions(ox::Size(size.width, 0));
    label->setString(text.c_str());
    const float height = label->getTotalHeight();
    view->setContentSize(ox::Size(size.width, height));
    label->setPosition(0, height);
    view->getContainer()->addChild(label);
    view->setContentOffset(view->minContainerOffset());
    area->addChild(view);
    return label;
}

}  // namespace kiv
