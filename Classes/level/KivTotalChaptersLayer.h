#pragma once

#include <vector>

#include "Pet/KivScrollView.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Layer;
class Sprite;
}  // namespace ox

class KivTipsCtrl;

// The chapter list, first page of the level entry ("total_chapters.kivi"): a card per unlocked common chapter
// ("chapter_item_ctrl.kivi") in a horizontal carousel centred on a marker. The card nearest the marker grows
// and brightens; a tap or a finished drag chooses a card and brings it under the marker, and only then does
// the enter button open that chapter's levels.
class KivTotalChaptersLayer final : public KivScreen<KivTotalChaptersLayer>,
                                    public KivScrollViewEvent,
                                    public ox::ScrollViewDelegate {
public:
    static constexpr float kCardSpacing = 220;
    static constexpr float kScaleFall = 0.0011818182f;
    static constexpr float kOpacityFall = 0.35227272f;

    // Card parts, found inside the card's child with tag 0 (itself tag kLookTag).
    static constexpr int kLookTag = 0;
    static constexpr int kTitleTag = 0;
    static constexpr int kCommonStarTag = 2;
    static constexpr int kEliteStarTag = 3;
    static constexpr int kLockTag = 4;
    static constexpr int kCurrentTag = 6;
    static constexpr int kTargetTag = 7;

    struct ChapterCtrl {
        ox::Node* card = nullptr;
        unsigned chapterId = 0;
        ox::Node* look = nullptr;
        ox::LabelTTF* title = nullptr;
        ox::LabelTTF* commonStars = nullptr;
        ox::LabelTTF* eliteStars = nullptr;
        ox::Node* lock = nullptr;
        ox::Node* current = nullptr;
        ox::Node* target = nullptr;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page from its layout, initialised; autoreleased, null when the layout cannot be read.
    static KivTotalChaptersLayer* layer();
    // Clears the scroll view's listener and the auto-routing record.
    ~KivTotalChaptersLayer() override;

    // Builds the carousel and its cards, fills them and puts the target chapter (the auto-routing level's,
    // else the last one open) under the marker.
    void initialize();
    // A card per unlocked common chapter, in table order.
    void updateItems();
    // Titles, star counts and marks of the cards; the story's progress bar.
    void updateUi();

    void onScollViewTouchEnd() override;
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView* view) override { (void)view; }

    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    // Opens the chosen chapter's levels once a card is chosen and settled.
    void onEnterSections(ox::Ref* sender, unsigned int controlEvent);
    void onMainStoryReview(ox::Ref* sender, unsigned int controlEvent);

    const std::vector<ChapterCtrl>& getChapters() const { return m_chapters; }
    KivScrollView* getScrollView() const { return m_scrollView; }
    unsigned getSelectedChapterId() const { return m_selectedChapterId; }
    bool isEnterReady() const { return m_enterReady; }
    ox::Node* getProcessBar() const { return m_processBar; }
    ox::LabelTTF* getProcessValue() const { return m_processValue; }
    ox::Sprite* getFlagSprite() const { return m_flagSprite; }
    KivTipsCtrl* getTips() const { return m_tipsCtrl; }
    // The x distance, in world space, from the marker to the card (positive when the card is left of it).
    float distanceToMarker(const ChapterCtrl& chapter) const;

private:
    void bindCard(ChapterCtrl& chapter);
    // Scrolls so that the card stands under the marker.
    void scrollUnderMarker(const ChapterCtrl& chapter, bool animated);
    unsigned targetChapterId() const;

    ox::Layer* m_chapter = nullptr;
    ox::Sprite* m_flagSprite = nullptr;
    ox::Node* m_processBar = nullptr;
    ox::LabelTTF* m_processValue = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    KivScrollView* m_scrollView = nullptr;  // child of "chapter"
    std::vector<ChapterCtrl> m_chapters;
    unsigned m_selectedChapterId = 0;
    bool m_moved = false;
    bool m_enterReady = false;
};

class KivTotalChaptersLayerLoader final
    : public KivNodeLoader<KivTotalChaptersLayerLoader, KivTotalChaptersLayer> {};
