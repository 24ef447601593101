#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The star conditions of a challenge level ("level_star_info_chanllenge.kivi"): three condition texts in a
// panel ("tips") that shows while the star button is held.
class KivLevelStarCtrl final : public KivScreen<KivLevelStarCtrl> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The widget alone, from its layout, autoreleased; null when the layout cannot be read.
    static KivLevelStarCtrl* layer();

    // Hides the panel and fills it with the level's three condition texts (empty for an unknown level).
    void initialize(unsigned levelId);
    // Shows the panel on touch-down, hides it on any other event.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    ox::Node* getTips() const { return m_tips; }
    ox::LabelTTF* getStar(int i) const { return m_stars.at(static_cast<size_t>(i)); }

private:
    ox::Node* m_tips = nullptr;
    std::array<ox::LabelTTF*, 3> m_stars{};
};

// At a layout's root the loader makes the bare widget; placed inside another layout it reads its own.
class KivLevelStarCtrlLoader final : public KivNodeLoader<KivLevelStarCtrlLoader, KivLevelStarCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
