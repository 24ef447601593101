#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class Sprite;
}

// A row of up to three stars won ("three_stars_ctrl.kivi"): five positions, each with a lit and a black
// sprite. The arrangement picks three of them.
class KivThreeStarsCtrl final : public KivScreen<KivThreeStarsCtrl> {
public:
    enum StarType {
        StarTypeArc = 0,   // positions 4, 2, 5
        StarTypeLine = 1,  // positions 1, 2, 3
    };
    static constexpr int kPositions = 5;

    static const std::vector<Member> kMembers;

    // The widget alone, from its layout, autoreleased; null when the layout cannot be read.
    static KivThreeStarsCtrl* layer();

    // Hides every star, then for 0 to 3 stars shows the first `stars` positions of the arrangement lit and the
    // others black; another count shows nothing.
    void showStars(StarType type, int stars);

    // Position 1 to 5; null for another position or a star the layout lacks.
    ox::Sprite* getLight(int position) const;
    ox::Sprite* getBlack(int position) const;

private:
    std::array<ox::Sprite*, kPositions> m_lights{};
    std::array<ox::Sprite*, kPositions> m_blacks{};
};

// At a layout's root the loader makes the bare widget (the layout's children fill it); placed inside another
// screen's layout it reads the widget's own layout.
class KivThreeStarsCtrlLoader final : public KivNodeLoader<KivThreeStarsCtrlLoader, KivThreeStarsCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
