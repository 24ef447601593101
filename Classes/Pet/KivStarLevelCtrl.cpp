/*
 * Shows a rating by making one of six prepared groups visible. The layout binds the groups into
 * one array, with the group for n stars at index n - 1. A quality is first turned into a star
 * number through the reform rows, then shown; the groups' visibility is the only record of the
 * current rating.
 */
#include "Pet/KivStarLevelCtrl.h"

#include "PetManager.h"
#include "PetReformDb.h"
#include "base/Log.h"
#include "kiv/KivMemberArray.h"

const std::vector<KivStarLevelCtrl::Member> KivStarLevelCtrl::kMembers = {
    KIV_MEMBER_AT("one_star", m_groups, 0),    KIV_MEMBER_AT("two_stars", m_groups, 1),
    KIV_MEMBER_AT("three_stars", m_groups, 2), KIV_MEMBER_AT("four_stars", m_groups, 3),
    KIV_MEMBER_AT("five_stars", m_groups, 4),  KIV_MEMBER_AT("six_stars", m_groups, 5),
};

KivStarLevelCtrl* KivStarLevelCtrl::layer() {
    KivStarLevelCtrl* ctrl = fromLayout("star_level_ctrl.kivi");
    if (ctrl)
        ctrl->initialize();
    return ctrl;
}

void KivStarLevelCtrl::showStarLevel(int n) {
    for (ox::Layer* group : m_groups)
        if (group)
            group->setVisible(false);
    // The groups are already hidden here, so a value above 6 also clears the rating shown before.
    if (n > kMaxStars) {
        ox::logError("starLevel should be smaller than 7");
        return;
    }
    if (n >= 1 && m_groups[n - 1])
        m_groups[n - 1]->setVisible(true);
}

int KivStarLevelCtrl::starLevelOfQuality(float quality) {
    const PetManager* pets = PetManager::getInstance();
    if (!pets)
        return 0;
    for (int star = 1; star <= kMaxStars; ++star) {
        PetReformDbInfo row;
        row.starLevel = star;
        // Both bounds are inclusive and levels are tried upwards, so with ranges 1-2 and 2-3 a
        // quality of 2 gives the lower star.
        if (pets->getReformInfo(row) && row.minQulity <= quality && quality <= row.maxQulity)
            return star;
    }
    return 0;
}

void KivStarLevelCtrl::showStartLevelByQuality(float quality) {
    showStarLevel(starLevelOfQuality(quality));
}

int KivStarLevelCtrl::getShownStarLevel() const {
    for (int i = 0; i < kMaxStars; ++i)
        if (m_groups[i] && m_groups[i]->isVisible())
            return i + 1;
    return 0;
}

ox::Node* KivStarLevelCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // The null-parent case below ends the recursion: layer() reads a layout whose root is this
    // same widget.
    if (parent)
        return KivStarLevelCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
