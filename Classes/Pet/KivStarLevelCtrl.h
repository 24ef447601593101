#pragma once

#include <array>

#include "kiv/KivScreen.h"

// A rating of one to six stars ("star_level_ctrl.kivi"): six prepared groups, of which at most one shows.
// Declared inside other layouts, it reads its own layout in place.
class KivStarLevelCtrl final : public KivScreen<KivStarLevelCtrl> {
public:
    static constexpr int kMaxStars = 6;

    static const std::vector<Member> kMembers;

    // The widget from its layout, autoreleased; null when the layout cannot be read.
    static KivStarLevelCtrl* layer();
    void initialize() {}

    // Shows group n (1 to 6) alone; 0 or a negative value shows none, a value above 6 none with an error
    // line.
    void showStarLevel(int n);
    // The stars of the first star level whose re-roll quality range holds the quality; none when no range
    // does.
    void showStartLevelByQuality(float quality);
    // That star level, 0 for none.
    static int starLevelOfQuality(float quality);

    // The star group shown, 0 for none.
    int getShownStarLevel() const;

private:
    std::array<ox::Layer*, kMaxStars> m_groups{};
};

// At a layout's root the loader makes the bare widget (the layout's children fill it); placed inside another
// screen's layout it reads the widget's own layout.
class KivStarLevelCtrlLoader final : public KivNodeLoader<KivStarLevelCtrlLoader, KivStarLevelCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
