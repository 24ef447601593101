/*
 * Shows a star rating by switching the visibility of ten sprites, which the layout binds into two
 * parallel arrays, lit and black, under the same index. showStars hides them and then reveals
 * three, going through getLight and getBlack, which turn positions 1 to 5 into indexes 0 to 4.
 */
#include "level/KivThreeStarsCtrl.h"

#include "kiv/KivMemberArray.h"
#include "sprite/Sprite.h"

const std::vector<KivThreeStarsCtrl::Member> KivThreeStarsCtrl::kMembers = {
    KIV_MEMBER_AT("star1_light", m_lights, 0), KIV_MEMBER_AT("star2_light", m_lights, 1),
    KIV_MEMBER_AT("star3_light", m_lights, 2), KIV_MEMBER_AT("star4_light", m_lights, 3),
    KIV_MEMBER_AT("star5_light", m_lights, 4), KIV_MEMBER_AT("star1_black", m_blacks, 0),
    KIV_MEMBER_AT("star2_black", m_blacks, 1), KIV_MEMBER_AT("star3_black", m_blacks, 2),
    KIV_MEMBER_AT("star4_black", m_blacks, 3), KIV_MEMBER_AT("star5_black", m_blacks, 4),
};

KivThreeStarsCtrl* KivThreeStarsCtrl::layer() {
    return fromLayout("three_stars_ctrl.kivi");
}

void KivThreeStarsCtrl::showStars(StarType type, int stars) {
    // Everything is hidden first, so that a second call leaves no star of the earlier rating or
    // arrangement showing.
    for (int i = 0; i < kPositions; ++i) {
        if (m_lights[static_cast<size_t>(i)])
            m_lights[static_cast<size_t>(i)]->setVisible(false);
        if (m_blacks[static_cast<size_t>(i)])
            m_blacks[static_cast<size_t>(i)]->setVisible(false);
    }
    if (stars < 0 || stars > 3)
        return;
    static const int kLine[3] = {1, 2, 3};
    static const int kArc[3] = {4, 2, 5};
    // With StarTypeArc and 2 stars, positions 4 and 2 show lit and 5 black; with 0 stars all three
    // show black.
    const int* order = type == StarTypeLine ? kLine : kArc;
    for (int i = 0; i < 3; ++i)
        if (ox::Sprite* star = i < stars ? getLight(order[i]) : getBlack(order[i]))
            star->setVisible(true);
}

ox::Sprite* KivThreeStarsCtrl::getLight(int position) const {
    return position >= 1 && position <= kPositions ? m_lights[static_cast<size_t>(position - 1)] : nullptr;
}

ox::Sprite* KivThreeStarsCtrl::getBlack(int position) const {
    return position >= 1 && position <= kPositions ? m_blacks[static_cast<size_t>(position - 1)] : nullptr;
}

ox::Node* KivThreeStarsCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    if (parent)
        return KivThreeStarsCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
