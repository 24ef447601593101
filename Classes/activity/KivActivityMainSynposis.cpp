/*
 * Shows the detail popup of one activity. layer() stores the id, finds the labels by their tags
 * and fills them once from the activity's table row and its run count. The popup registers no
 * listener, so it keeps showing the values from the moment it was opened until it is closed.
 */
#include "activity/KivActivityMainSynposis.h"

#include "Helper.h"
#include "LockUiManager.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityManager.h"
#include "base/Log.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

// Skips a label the layout lacks, so fill() can set each text without its own check.
void setLabel(ox::LabelTTF* label, const std::string& text) {
    if (label)
        label->setString(text);
}

}  // namespace

const std::vector<KivActivityMainSynposis::Member> KivActivityMainSynposis::kMembers = {
    KIV_MEMBER("layer_content", m_layerContent),
};

const std::vector<KivSelector> KivActivityMainSynposis::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivActivityMainSynposis* KivActivityMainSynposis::layer(const char* activityId) {
    KivActivityMainSynposis* popup = fromLayout("activitymain_synposis.kivi");
    if (!popup)
        return nullptr;
    popup->m_activityId = activityId ? activityId : "";
    // Has to precede fill(), which writes only to the nodes found here.
    popup->findNodes();
    popup->fill();
    return popup;
}

// The first tag picks a panel of the content layer, the second a child in it: {1, 2} is child 2 of
// panel 1.
void KivActivityMainSynposis::findNodes() {
    m_name = kiv::childByTags<ox::LabelTTF>(m_layerContent, {0, 0});
    m_runs = kiv::childByTags<ox::LabelTTF>(m_layerContent, {0, 1});
    m_icon = kiv::childByTags<ox::Sprite>(m_layerContent, {0, 2});
    m_time = kiv::childByTags<ox::LabelTTF>(m_layerContent, {1, 0});
    m_unlock = kiv::childByTags<ox::LabelTTF>(m_layerContent, {1, 1});
    m_description = kiv::childByTags<ox::LabelTTF>(m_layerContent, {1, 2});
    m_contribution = kiv::childByTags<ox::LabelTTF>(m_layerContent, {2, 0});
    m_awardText = kiv::childByTags<ox::LabelTTF>(m_layerContent, {2, 1});
    // One message covers all eight nodes; the popup still opens and fills those it has.
    if (!m_name || !m_runs || !m_icon || !m_time || !m_unlock || !m_description || !m_contribution ||
        !m_awardText)
        ox::logError("KivActivityMainSynposis: layer_content lacks a tagged label or the icon");
}

void KivActivityMainSynposis::fill() {
    ActivityManager* manager = ActivityManager::getInstance();
    const ActivityBase* activity = manager ? manager->getActivity(m_activityId.c_str()) : nullptr;
    // Without a manager or for an unknown id the popup opens with the layout's own texts.
    if (!activity)
        return;
    const ActivityMainDbInfo& row = activity->getActivityDbInfo();
    if (m_icon && row.icon[0] != '\0')
        kiv::showWhole(m_icon, ox::TextureCache::getInstance()->addImage(row.icon));
    setLabel(m_name, row.name);
    setLabel(m_runs, formatTextString("%d/%d", activity->getFinishTimes(), row.totalTimes));
    setLabel(m_time, row.timeText);
    // The same tip as a locked feature's: the title of the unlocking story step.
    const LockUiManager* locks = LockUiManager::getInstance();
    // Element 1 of the unlock condition is the key for the tip; without the lock manager the label
    // is emptied.
    setLabel(m_unlock, locks ? locks->getUnlockString(static_cast<unsigned>(row.unlockCondition[1])) : "");
    setLabel(m_description, row.description);
    // Points for a full day, as on the card: 10 a run and 2 runs give 20. With 0 a run the
    // layout's text stays.
    if (row.contributionPerTime != 0)
        setLabel(m_contribution, formatTextString("%d", row.contributionPerTime * row.totalTimes));
    setLabel(m_awardText, row.awardText);
}

void KivActivityMainSynposis::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
