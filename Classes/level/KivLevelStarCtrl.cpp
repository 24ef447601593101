/*
 * Fills a hidden panel with the texts of a level's three star conditions and shows it while the
 * button is held. The widget comes from its layout without texts for a level, so initialize() must
 * be called with the level id.
 */
#include "level/KivLevelStarCtrl.h"

#include <string>

#include "controls/Control.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"

const std::vector<KivLevelStarCtrl::Member> KivLevelStarCtrl::kMembers = {
    KIV_MEMBER("tips", m_tips),
    KIV_MEMBER_AT("star_1", m_stars, 0),
    KIV_MEMBER_AT("star_2", m_stars, 1),
    KIV_MEMBER_AT("star_3", m_stars, 2),
};

const std::vector<KivSelector> KivLevelStarCtrl::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

KivLevelStarCtrl* KivLevelStarCtrl::layer() {
    return fromLayout("level_star_info_chanllenge.kivi");
}

void KivLevelStarCtrl::initialize(unsigned levelId) {
    if (m_tips)
        m_tips->setVisible(false);
    const LevelDb* levels = LevelDb::getInstance();
    const LevelDbInfo* level = levels ? levels->loadLevelDbInfo(levelId) : nullptr;
    for (size_t i = 0; i < m_stars.size(); ++i) {
        // A fresh string for each label, so an unknown level clears old text instead of leaving
        // it.
        std::string text;
        if (level)
            LevelManager::getConditionStr(level->starConditions[i], text);
        if (m_stars[i])
            m_stars[i]->setString(text);
    }
}

void KivLevelStarCtrl::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    // Hiding on everything but touch-down covers a release both inside and outside the button.
    if (m_tips)
        m_tips->setVisible(controlEvent == ox::ControlEvent::TouchDown);
}

ox::Node* KivLevelStarCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // The nested case loads the widget's own layout, whose root comes back here without a parent.
    // The base call below then makes the bare node, which keeps the loading from repeating
    // endlessly.
    if (parent)
        return KivLevelStarCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
