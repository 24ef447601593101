/*
 * Builds one card of the activity list and opens the screens behind its buttons. layer() sets the
 * id, then initialize() finds the tagged nodes, names them after the id and ends in updateUi(),
 * which can be called again whenever the activity changes. The card keeps only the id and looks
 * the activity up at each refresh, so it holds no pointer that could outlive the activity. Join
 * and award taps both go through jumpToActivity(), which picks the screen by id.
 */
#include "activity/KivActivityMainItem.h"

#include <cstring>

#include "Helper.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityManager.h"
#include "activity/KivActivityEscortLayer.h"
#include "activity/KivActivityKillLayer.h"
#include "activity/KivActivityMainSynposis.h"
#include "activity/KivActivityPracticeLayer.h"
#include "activity/KivActivityQALayer.h"
#include "activity/KivActivityTreasureBowlLayer.h"
#include "activity/KivActivityTrustLayer.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

// Under layer_right.
constexpr int kTextPanelTag = 0;
// A node that updateUi() hides at every refresh; it carries no data.
constexpr int kSpareTag = 1;
// The children of this panel are tagged 0 to 3, the values of StateTag.
constexpr int kStatePanelTag = 2;
// Under the text panel.
constexpr int kNameTag = 0;
constexpr int kRunsTag = 1;
constexpr int kContributionTag = 2;

void rename(ox::Node* node, const char* prefix, const std::string& id) {
    if (node)
        node->setName(std::string(prefix) + id);
}

}  // namespace

const std::vector<KivActivityMainItem::Member> KivActivityMainItem::kMembers = {
    KIV_MEMBER("btn_partake", m_btnPartake),
    KIV_MEMBER("layer_right", m_layerRight),
    KIV_MEMBER("activity_icon", m_activityIcon),
    KIV_MEMBER("hint_flag", m_hintFlag),
};

const std::vector<KivSelector> KivActivityMainItem::kSelectors = {
    KIV_SELECTOR("on_obtain", onJoinIn),
    KIV_SELECTOR("on_synposis", onSynposis),
    KIV_SELECTOR("on_awards", onAwards),
};

// The cast gives null when the root node of the given bytes is not a card, and the caller then
// gets null just as for an unreadable file.
KivActivityMainItem* KivActivityMainItem::layer(const char* activityId, ox::Data* layout) {
    KivActivityMainItem* card = nullptr;
    if (layout)
        card = dynamic_cast<KivActivityMainItem*>(KivLoaderFactory::loadNodeFromData(layout));
    else
        card = fromLayout("activitymain_item.kivi");
    if (!card)
        return nullptr;
    // The id has to be set before initialize(), which builds the node names from it and looks the
    // activity up by it.
    card->m_activityId = activityId ? activityId : "";
    card->initialize();
    return card;
}

void KivActivityMainItem::initialize() {
    ox::Node* text = m_layerRight ? m_layerRight->getChildByTag(kTextPanelTag) : nullptr;
    m_name = kiv::childByTags<ox::LabelTTF>(text, {kNameTag});
    m_runs = kiv::childByTags<ox::LabelTTF>(text, {kRunsTag});
    m_contribution = kiv::childByTags<ox::LabelTTF>(text, {kContributionTag});
    m_spare = kiv::childByTags<ox::Node>(m_layerRight, {kSpareTag});
    ox::Node* states = kiv::childByTags<ox::Node>(m_layerRight, {kStatePanelTag});
    // The child's tag doubles as the array index, so m_states can be indexed by StateTag; a change
    // to the enum needs the same change in the layout.
    for (int i = 0; i < kStateCount; ++i)
        m_states[static_cast<size_t>(i)] = kiv::childByTags<ox::Node>(states, {i});
    // A missing node is only logged. The card still works, because each later use checks its
    // pointer.
    if (!m_name || !m_runs || !m_contribution || !states)
        ox::logError("KivActivityMainItem: layer_right lacks its text or state panel (tags 0 and 2)");

    setName("activity_" + m_activityId);
    rename(m_btnPartake, "join_", m_activityId);
    // The award button lies inside the waiting state's node, so it is searched there, while the
    // synopsis button is a direct child of the card.
    if (ox::Node* waiting = m_states[STATE_AWARD_WAITING])
        rename(waiting->getChildByName("awards_btn"), "awards_", m_activityId);
    rename(getChildByName("synopsis_btn"), "synopsis_", m_activityId);
    updateUi();
}

// Null without a manager or when the manager has no activity of that id; updateUi() then returns
// early.
ActivityBase* KivActivityMainItem::activity() const {
    ActivityManager* manager = ActivityManager::getInstance();
    return manager ? manager->getActivity(m_activityId.c_str()) : nullptr;
}

void KivActivityMainItem::updateUi() {
    ActivityBase* shown = activity();
    if (!shown)
        return;
    const ActivityMainDbInfo& row = shown->getActivityDbInfo();
    // An empty icon name keeps the picture set in the layout.
    if (m_activityIcon && row.icon[0] != '\0')
        kiv::showWhole(m_activityIcon, ox::TextureCache::getInstance()->addImage(row.icon));
    if (m_name)
        m_name->setString(row.name);
    if (m_runs)
        m_runs->setString(formatTextString("%d/%d", shown->getFinishTimes(), row.totalTimes));
    // The label shows the points of a full day, not those earned so far: 5 points a run and 3 runs
    // a day give 15. With 0 points a run the layout's text stays.
    if (m_contribution && row.contributionPerTime != 0)
        m_contribution->setString(formatTextString("%d", row.contributionPerTime * row.totalTimes));

    if (m_spare)
        m_spare->setVisible(false);
    // Every state node is hidden before one is shown, so after a refresh at most one is visible.
    for (ox::Node* state : m_states)
        if (state)
            state->setVisible(false);
    // The lock is tested first, so a locked activity shows as locked even if its runs are
    // complete. An unlocked one stays at join until it is complete; then the award state decides
    // between waiting and finished.
    StateTag state = STATE_JOIN;
    if (!shown->isMissionUnlock())
        state = STATE_LOCKED;
    else if (shown->isMissionComplete())
        state =
            shown->getActivityAwardsState() == ACTIVITY_AWARD_WAITING ? STATE_AWARD_WAITING : STATE_FINISHED;
    if (ox::Node* node = m_states[static_cast<size_t>(state)])
        node->setVisible(true);
    if (m_hintFlag)
        m_hintFlag->setVisible(shown->hasReceivableAwards());
}

// Reads the state back from the nodes' visibility instead of a stored value. Before the first
// successful updateUi() it therefore reflects the layout's own visibility.
int KivActivityMainItem::getShownState() const {
    for (int i = 0; i < kStateCount; ++i)
        if (m_states[static_cast<size_t>(i)] && m_states[static_cast<size_t>(i)]->isVisible())
            return i;
    return -1;
}

ox::Node* KivActivityMainItem::getStateNode(int state) const {
    return state >= 0 && state < kStateCount ? m_states[static_cast<size_t>(state)] : nullptr;
}

// A new activity with its own screen needs a branch here. Only the QA screen is given the id; the
// others find their activity without it.
void KivActivityMainItem::jumpToActivity() {
    const char* id = m_activityId.c_str();
    ox::Node* screen = nullptr;
    if (std::strcmp(id, "ActivityQA") == 0)
        screen = KivActivityQALayer::layer(id);
    else if (std::strcmp(id, "ActivityTrust") == 0)
        screen = KivActivityTrustLayer::layer();
    else if (std::strcmp(id, "ActivityTreasureBowl") == 0)
        screen = KivActivityTreasureBowlLayer::layer();
    else if (std::strcmp(id, "ActivityPractice") == 0)
        screen = KivActivityPracticeLayer::layer();
    else if (std::strcmp(id, "ActivityEscort") == 0)
        screen = KivActivityEscortLayer::layer();
    else if (std::strcmp(id, "ActivityKill") == 0)
        screen = KivActivityKillLayer::layer();
    // The screen stays null for an id without a branch and also when its layout could not be read;
    // the tap then does nothing. One above the scene's highest z order puts the screen over
    // everything there: with a maximum of 5 it goes in at 6.
    if (screen)
        kiv::addToRunningScene(screen, Helper::getCurrentSceneMaxZOrder() + 1);
}

void KivActivityMainItem::onJoinIn(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    jumpToActivity();
}

// Grants nothing itself: it opens the same screen as the join button.
void KivActivityMainItem::onAwards(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    jumpToActivity();
}

void KivActivityMainItem::onSynposis(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    kiv::addToRunningScene(KivActivityMainSynposis::layer(m_activityId.c_str()),
                           Helper::getCurrentSceneMaxZOrder() + 1);
}
