#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

// The paged viewer of one play-guide entry ("play_guide.kivi"): its title, "(page/pages)", the previous and
// next buttons where there is a page to go to, and the page itself: an image shown whole, or a layout put in
// the middle of the page area in place of the one before. The opener adds it to its own screen; closing
// removes it.
class KivPlayGuideLayer final : public KivScreen<KivPlayGuideLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The viewer on the entry's first page, autoreleased; null when the layout cannot be read. An id without
    // an entry shows an empty viewer.
    static KivPlayGuideLayer* layer(unsigned guideId);

    void updateUi();
    unsigned getGuideId() const { return m_guideId; }
    int getPageIndex() const { return m_pageIndex; }
    // The layout of the page shown now; null on an image page or a page of nothing.
    ox::Node* getPageLayout() const { return m_pageKivi; }

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onPreviousPage(ox::Ref* sender, unsigned int controlEvent);
    void onNextPage(ox::Ref* sender, unsigned int controlEvent);

    // Takes the touches its buttons leave, so the screen beneath (the map, a dialogue line) hears none.
    bool onTouchBegan(ox::Touch* touch) override;

private:
    void showPage(const std::string& name);

    ox::LabelTTF* m_title = nullptr;
    ox::Layer* m_content = nullptr;
    ox::ControlButton* m_nextPageBtn = nullptr;
    ox::ControlButton* m_previousPageBtn = nullptr;
    ox::LabelTTF* m_pageRatio = nullptr;
    ox::Sprite* m_pageImg = nullptr;
    // The layout's placeholder at first, then each loaded layout page (a child of "content").
    ox::Node* m_pageKivi = nullptr;
    unsigned m_guideId = 0;
    int m_pageIndex = 0;
};

class KivPlayGuideLayerLoader final : public KivNodeLoader<KivPlayGuideLayerLoader, KivPlayGuideLayer> {};
