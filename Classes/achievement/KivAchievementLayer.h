#pragma once

#include "controls/ScrollView.h"
#include "kiv/KivScreen.h"

namespace ox {
class Layer;
}

class KivAchievementlItem;

// The achievement list popup ("achievement.kivi"): one row a chain, those with an award to receive first,
// then those still running, then the finished ones, with marks that more rows lie above or below. The
// order is taken when the list is filled; a received award changes its row in place.
class KivAchievementLayer final : public KivScreen<KivAchievementLayer>, public ox::ScrollViewDelegate {
public:
    static constexpr float kRowHeight = 120;
    static constexpr float kFirstRowTop = 56;
    static constexpr float kTopFlagDistance = 112;
    static constexpr float kBottomFlagMargin = 119;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup filled with the manager's chains; autoreleased, null when the layout cannot be read. The
    // caller adds it.
    static KivAchievementLayer* layer();

    ~KivAchievementLayer() override;

    void initialize();
    void updateUi();

    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView*) override {}

    // Asks for a save and removes the popup.
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    ox::ScrollView* getScrollView() const { return m_scrollView; }
    // The rows from the top.
    const std::vector<KivAchievementlItem*>& getRows() const { return m_rows; }

private:
    ox::Layer* m_scrollContainer = nullptr;
    ox::Node* m_topFlag = nullptr;
    ox::Node* m_bottomFlag = nullptr;

    ox::ScrollView* m_scrollView = nullptr;  // child of "scroll_container"
    std::vector<KivAchievementlItem*> m_rows;  // in the scroll view's container
};

class KivAchievementLayerLoader final : public KivNodeLoader<KivAchievementLayerLoader, KivAchievementLayer> {};
