/*
 * Lets the player leave a pet with a map character, with HangPetManager holding the record and
 * this code drawing it. layer() stores the character id and listener, then initialize() starts a
 * one-second tick and draws. Choosing, starting and stopping change the manager's record and then
 * call updateUi(), which picks the visible nodes from the record's state, so the popup keeps no
 * copy of that state. Starting, closing and a finished record end in leaveSpot(), which takes the
 * popup off the stage; onEnter() and onExit() zoom the map in and back.
 */
#include "Pet/KivPetHangLayer.h"

#include "BItemBox.h"
#include "BigMapManager.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "Helper.h"
#include "MapLayer.h"
#include "Pet.h"
#include "PetManager.h"
#include "Pet/PetUi.h"
#include "WorldLayer.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivEquipmentCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

// Null while there is no world layer or it has no current map; callers must check.
MapLayer* currentMap() {
    WorldLayer* world = WorldLayer::getInstance();
    return world ? world->getCurrentMap() : nullptr;
}

// Stops the action carrying stopTag before the new one runs, so two zooms with the same tag never
// scale the map together. The new action gets runTag, by which a later call can find it.
void zoomMap(int stopTag, int runTag, float scale) {
    MapLayer* map = currentMap();
    if (!map)
        return;
    map->stopActionByTag(stopTag);
    ox::Action* zoom = ox::ScaleTo::create(KivPetHangLayer::kZoomSeconds, scale);
    zoom->setTag(runTag);
    map->runAction(zoom);
}

}  // namespace

const std::vector<KivPetHangLayer::Member> KivPetHangLayer::kMembers = {
    KIV_MEMBER("title", m_title),           KIV_MEMBER("hours", m_hours),
    KIV_MEMBER("equip_ctrl", m_equipCtrl),  KIV_MEMBER("pet_node", m_petNode),
    KIV_MEMBER("icon", m_icon),             KIV_MEMBER("compose", m_compose),
    KIV_MEMBER("btn_select", m_selectBtn),  KIV_MEMBER("btn_start", m_startBtn),
    KIV_MEMBER("pause_node", m_pauseNode),  KIV_MEMBER("time", m_time),
    KIV_MEMBER("btn_pause", m_pauseBtn),    KIV_MEMBER("cancel_node", m_cancelNode),
    KIV_MEMBER("btn_cancel", m_cancelBtn),  KIV_MEMBER("btn_stop", m_stopBtn),
};

// The layout refers to these handlers by name, so a name changed here must change in the layout
// too.
const std::vector<KivSelector> KivPetHangLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose), KIV_SELECTOR("on_select", onSelect), KIV_SELECTOR("on_start", onStart),
    KIV_SELECTOR("on_pause", onPause), KIV_SELECTOR("on_stop", onStop),     KIV_SELECTOR("on_cancel", onCancel),
};

KivPetHangLayer* KivPetHangLayer::layer(unsigned npcId, HangPetSelectedEvent* listener) {
    KivPetHangLayer* popup = fromLayout("pet_hang.kivi");
    if (!popup)
        return nullptr;
    // Both must be set before initialize(), whose first updateUi() already looks the record up by
    // character id.
    popup->m_npcId = npcId;
    popup->m_listener = listener;
    popup->initialize();
    return popup;
}

void KivPetHangLayer::initialize() {
    schedule(&KivPetHangLayer::updateTime, 1.0f);
    updateUi();
}

// Id 0 stands for no pet, so it is refused before the manager is asked.
bool KivPetHangLayer::isOwned(unsigned waterId) {
    const PetManager* pets = PetManager::getInstance();
    return waterId != 0 && pets && pets->getPetByWaterId(static_cast<int>(waterId));
}

// Redraws from scratch: the nodes that depend on the state are hidden first, then the switch shows
// those of the current state. A finished record closes the popup from in here, so callers must be
// ready for it to leave the stage during the call.
void KivPetHangLayer::updateUi() {
    HangPetManager* hang = HangPetManager::getInstance();
    if (!hang)
        return;
    const HangPetInfo* record = hang->getHangInfoByNpcId(m_npcId);
    const HangPetDbInfo row = hang->getHangDbInfo(m_npcId);
    const unsigned state = hang->getHangStateByNpcId(m_npcId);

    if (m_equipCtrl)
        m_equipCtrl->initialize(row.reward_item, row.reward_count);
    teamui::setText(m_hours, Helper::HangTimeFormat(static_cast<unsigned>(row.hang_munites)));

    // Also undoes onPause(): the pet node returns and the stop-or-continue choice goes, whichever
    // was showing.
    teamui::show(m_petNode, true);
    for (ox::Node* hidden : {static_cast<ox::Node*>(m_startBtn), m_pauseNode, m_cancelNode,
                             static_cast<ox::Node*>(m_compose), static_cast<ox::Node*>(m_icon)})
        teamui::show(hidden, false);
    if (m_selectBtn)
        m_selectBtn->setEnabled(true);

    // Without a record the id is 0, which isOwned() refuses, so no pet is looked up for the icon.
    const unsigned pet = record ? record->petWaterId : 0;
    const bool owned = isOwned(pet);
    // The picture is set whatever the state; whether it is seen is decided by the switch below.
    // The ownership test also guarantees that the manager and the pet exist for this chained call.
    if (owned)
        teamui::showImage(m_icon,
                          PetManager::getInstance()->getPetByWaterId(static_cast<int>(pet))->getRoleInfo()
                              .getRoleDbInfo().smallIcon);

    switch (state) {
        case HangPetInfo::kNone:
            teamui::show(m_compose, true);
            break;
        case HangPetInfo::kChosen:
            // A pet that hangs at another character, or one the player no longer has, cannot start here.
            if (hang->isPetHanging(pet) || !owned) {
                teamui::show(m_compose, true);
            } else {
                teamui::show(m_startBtn, true);
                teamui::show(m_icon, true);
            }
            break;
        case HangPetInfo::kHanging:
            teamui::show(m_pauseNode, true);
            teamui::show(m_icon, true);
            teamui::setText(m_time, Helper::timeFormat(hang->getHangTimeByNpcId(m_npcId)));
            break;
        case HangPetInfo::kFinished:
            onClose(nullptr, 0);
            break;
        default:
            break;
    }
}

// While time is left only the label changes, so an open stop-or-continue choice survives the
// ticks. At zero the full redraw runs and finds the new state. Without a manager the time also
// reads as 0, and updateUi() returns at once.
void KivPetHangLayer::updateTime(float /*dt*/) {
    HangPetManager* hang = HangPetManager::getInstance();
    const unsigned left = hang ? hang->getHangTimeByNpcId(m_npcId) : 0;
    teamui::setText(m_time, Helper::timeFormat(left));
    if (left == 0)
        updateUi();
}

void KivPetHangLayer::onEnter() {
    KivScreen::onEnter();
    zoomMap(kZoomInTag, kZoomInTag, kZoomScale);
    // A record that finished before the popup was put up closed nothing yet: the popup had no parent.
    const HangPetManager* hang = HangPetManager::getInstance();
    // The close is left to the scheduler instead of removing the popup in the middle of its own
    // onEnter().
    if (hang && hang->getHangStateByNpcId(m_npcId) == HangPetInfo::kFinished)
        scheduleOnce(&KivPetHangLayer::closeWhenFinished, 0);
}

// Checks the state again, since the record may have changed between scheduling and this call.
void KivPetHangLayer::closeWhenFinished(float /*dt*/) {
    const HangPetManager* hang = HangPetManager::getInstance();
    if (hang && hang->getHangStateByNpcId(m_npcId) == HangPetInfo::kFinished)
        onClose(nullptr, 0);
}

// Undoes what the popup did to the stage: the map goes back to scale 1 and an open pet list is
// closed.
void KivPetHangLayer::onExit() {
    zoomMap(kZoomOutTag, kZoomOutTag, 1.0f);
    if (m_choice) {
        // The listener is cleared before the removal, so the list cannot report back while it is
        // being taken down.
        m_choice->setListener(nullptr);
        m_choice->removeFromParent();
        m_choice = nullptr;
    }
    KivScreen::onExit();
}

// Refused while a pet hangs here, because a new choice would overwrite the running record.
void KivPetHangLayer::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const HangPetManager* hang = HangPetManager::getInstance();
    if (!hang || hang->getHangStateByNpcId(m_npcId) == HangPetInfo::kHanging)
        return;
    KivPetChoiceLayer* choice = KivPetChoiceLayer::layer(static_cast<int>(m_npcId), this);
    if (!choice)
        return;
    // Only the newest list may report here, so one still held from an earlier press loses its
    // listener.
    if (m_choice)
        m_choice->setListener(nullptr);
    m_choice = choice;
    if (GameScene* game = GameScene::getInstance())
        game->addChild(choice, kChoiceZOrder);
    else
        kiv::addToRunningScene(choice, kChoiceZOrder);
}

// Dropping the reference first means onExit() no longer touches a list that has already reported.
// The choice only prepares the record; the hanging itself begins in onStart().
void KivPetHangLayer::onPetChoiceSelected(unsigned waterId) {
    m_choice = nullptr;
    if (HangPetManager* hang = HangPetManager::getInstance())
        hang->prepareHangPet(m_npcId, waterId);
    ox::EventLog::emit("pets", "pet " + std::to_string(waterId) + " chosen for character " +
                                   std::to_string(m_npcId));
    updateUi();
}

void KivPetHangLayer::onStart(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    HangPetManager* hang = HangPetManager::getInstance();
    const HangPetInfo* record = hang ? hang->getHangInfoByNpcId(m_npcId) : nullptr;
    if (!record || !isOwned(record->petWaterId))
        return;
    // The id is copied out because the next two calls work on the manager's records, and the
    // record pointer is not read after them.
    const unsigned pet = record->petWaterId;
    // The pet is taken from other characters before it is added here, so that it hangs in one
    // place at a time.
    hang->removeOthersSameHangPet(m_npcId, pet);
    hang->addHangPet(m_npcId, pet);
    ox::EventLog::emit("pets", "pet " + std::to_string(pet) + " hangs at character " + std::to_string(m_npcId) +
                                   " for " + std::to_string(hang->getHangDbInfo(m_npcId).hang_munites) +
                                   " minutes");
    updateUi();
    // Told once the record is in place and before leaveSpot(), while the popup is still on the
    // stage.
    if (m_listener)
        m_listener->onHangPetSelected();
    petui::requestSave();
    leaveSpot();
}

// Pauses nothing in the manager: only the nodes are swapped, and the hanging time runs on while
// the player decides.
void KivPetHangLayer::onPause(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    teamui::show(m_petNode, false);
    teamui::show(m_cancelNode, true);
}

void KivPetHangLayer::onCancel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    teamui::show(m_petNode, true);
    teamui::show(m_cancelNode, false);
}

void KivPetHangLayer::onStop(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (HangPetManager* hang = HangPetManager::getInstance())
        hang->stopHangPetByNpcId(m_npcId);
    ox::EventLog::emit("pets", "hanging at character " + std::to_string(m_npcId) + " stopped");
    updateUi();
}

// Uses neither argument, which lets updateUi() and closeWhenFinished() call it with null and 0.
// The listener is not told, since it hears only of a start.
void KivPetHangLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    leaveSpot();
}

void KivPetHangLayer::onReward(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    HangPetManager* hang = HangPetManager::getInstance();
    const HangPetInfo* record = hang ? hang->getHangInfoByNpcId(m_npcId) : nullptr;
    BItemBox* box = BItemBox::getInstance();
    // Only a finished record has a reward ready; collecting earlier would pay twice for one hanging.
    if (!record || !box || record->state != HangPetInfo::kFinished)
        return;
    // The record goes back to chosen before the item is added, so a second call fails the finished
    // test above and pays nothing. It also keeps the updateUi() below from meeting a finished
    // record and closing the popup.
    hang->prepareHangPet(m_npcId, record->petWaterId);
    const HangPetDbInfo row = hang->getHangDbInfo(m_npcId);
    box->addItem(row.reward_item, row.reward_count, true);
    ox::EventLog::emit("pets", "character " + std::to_string(m_npcId) + " gives " +
                                   std::to_string(row.reward_item) + " x " + std::to_string(row.reward_count));
    if (m_equipCtrl)
        m_equipCtrl->doReceiveAwardEffect();
    updateUi();
    petui::requestSave();
}

void KivPetHangLayer::leaveSpot() {
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->setShowSearchInfoLayer(false);
    if (MapLayer* map = currentMap())
        map->hideBaseItemAnimation();
    // Kept last, as the parent may hold the last reference to the popup; callers likewise touch no
    // member afterwards. On the stage this leads to onExit(), which zooms the map back.
    removeFromParent();
}
