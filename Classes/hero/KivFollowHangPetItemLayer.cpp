/*
 * Shows one level's hanging spots as a row: the reward icon of each spot and whether it is
 * counting down, finished or free. initialize() finds the parts and decides between a locked row,
 * which stays still, and an open one, which reads its NPC ids once and then redraws on a timer.
 * onSelect() changes to the level's map and tells the listener.
 */
#include "hero/KivFollowHangPetItemLayer.h"

#include "BigMapManager.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "Helper.h"
#include "actions/ActionInterval.h"
#include "bigmap/BigMapScreens.h"
#include "controls/ControlButton.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"

namespace {
const char* const kHangPetKind = "hang_pet";
}

const std::vector<KivFollowHangPetItemLayer::Member> KivFollowHangPetItemLayer::kMembers = {
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("title_gray", m_titleGray),
    KIV_MEMBER("go_node", m_goNode),
    KIV_MEMBER("btnSelect", m_btnSelect),
    KIV_MEMBER_AT("first_node", m_spotNodes, 0),
    KIV_MEMBER_AT("second_node", m_spotNodes, 1),
    KIV_MEMBER_AT("third_node", m_spotNodes, 2),
    KIV_MEMBER_AT("forth_node", m_spotNodes, 3),
    KIV_MEMBER("lock_node", m_lockNode),
};

const std::vector<KivSelector> KivFollowHangPetItemLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

KivFollowHangPetItemLayer* KivFollowHangPetItemLayer::layer(int levelId, FollowHangPetItemEvent* listener) {
    KivFollowHangPetItemLayer* row = fromLayout("follow_hang_pet_item.kivi");
    if (!row)
        return nullptr;
    // The level id must be in place before initialize(), which uses it for the title, the lock
    // check and the NPC ids.
    row->m_levelId = levelId;
    row->m_listener = listener;
    row->initialize();
    return row;
}

void KivFollowHangPetItemLayer::initialize() {
    // Finds the parts of each spot by tag. A missing node leaves the parts below it null as well.
    for (int i = 0; i < kSpotCount; ++i) {
        Spot& spot = m_spots[i];
        ox::Node* node = m_spotNodes[i];
        spot.icon = node ? node->getChildByTag(kIconTag) : nullptr;
        spot.state = node ? node->getChildByTag(kStateTag) : nullptr;
        spot.countdown = spot.state ? spot.state->getChildByTag(kCountdownTag) : nullptr;
        spot.finished = spot.state ? spot.state->getChildByTag(kFinishedTag) : nullptr;
        spot.free = spot.state ? spot.state->getChildByTag(kFreeTag) : nullptr;
        // The blinking is started once and repeats, one cycle lasting twice kBlinkSeconds.
        // updateUi() does not restart it; it just shows or hides the parent node.
        if (ox::Node* blink = spot.finished ? spot.finished->getChildByTag(0) : nullptr)
            blink->runAction(ox::RepeatForever::create(ox::Sequence::create(
                ox::FadeOut::create(kBlinkSeconds), ox::FadeIn::create(kBlinkSeconds))));
    }

    const LevelDbInfo* row = BigMapScreens::levelRow(unsigned(m_levelId));
    // Both titles get the same text, since the lock check below decides which of the two is seen.
    // A level without a row gets an empty title.
    for (ox::LabelTTF* label : {m_title, m_titleGray})
        if (label)
            label->setString(row ? row->title : "");
    BigMapScreens::show(m_title, true);
    BigMapScreens::show(m_titleGray, false);
    BigMapScreens::show(m_lockNode, false);

    // A locked row returns before the NPC ids are read and the timer is started, so it does not
    // change by itself if the level opens later; the row has to be initialized again.
    if (BigMapScreens::isLocked(unsigned(m_levelId))) {
        BigMapScreens::show(m_goNode, false);
        BigMapScreens::show(m_title, false);
        BigMapScreens::show(m_titleGray, true);
        BigMapScreens::show(m_lockNode, true);
        for (const Spot& spot : m_spots)
            BigMapScreens::show(spot.state, false);
        return;
    }
    m_npcIds.clear();
    BigMapManager::getMapItemByLevelId(m_npcIds, kHangPetKind, unsigned(m_levelId));
    // Drawn once at once, so the row does not wait kRefreshSeconds for its first contents.
    updateUi();
    schedule(&KivFollowHangPetItemLayer::refresh, kRefreshSeconds);
}

void KivFollowHangPetItemLayer::refresh(float dt) {
    (void)dt;
    updateUi();
}

// Pairs spot i with the i-th NPC id: with three ids, spots 0 to 2 are filled and spot 3 is hidden.
// Without a HangPetManager the four spots are hidden.
void KivFollowHangPetItemLayer::updateUi() {
    HangPetManager* hang = HangPetManager::getInstance();
    for (int i = 0; i < kSpotCount; ++i) {
        const Spot& spot = m_spots[i];
        // A map with fewer spots than the row shows leaves the rest empty.
        const bool known = i < int(m_npcIds.size()) && hang;
        // The three state nodes are hidden before one is chosen, so a spot going from countdown to
        // finished between two refreshes does not show both.
        BigMapScreens::show(spot.countdown, false);
        BigMapScreens::show(spot.finished, false);
        BigMapScreens::show(spot.free, false);
        if (!known) {
            BigMapScreens::show(m_spotNodes[i], false);
            continue;
        }
        // Shown again explicitly, because an earlier pass without a manager may have hidden the
        // spot.
        BigMapScreens::show(m_spotNodes[i], true);
        const unsigned npc = m_npcIds[size_t(i)];
        kiv::showWhole(spot.icon, kiv::itemIcon(kiv::itemRow(hang->getHangDbInfo(npc).reward_item)));
        switch (hang->getHangStateByNpcId(npc)) {
            case HangPetInfo::kHanging:
                BigMapScreens::show(spot.countdown, true);
                // The time goes into the countdown's child tagged 0; if that is missing or not a
                // label, the node is shown without new text.
                if (auto* label = dynamic_cast<ox::LabelTTF*>(
                        spot.countdown ? spot.countdown->getChildByTag(0) : nullptr))
                    label->setString(Helper::timeFormat(hang->getHangTimeByNpcId(npc)));
                break;
            case HangPetInfo::kFinished:
                BigMapScreens::show(spot.finished, true);
                break;
            // Any state other than hanging or finished is shown as free.
            default:
                BigMapScreens::show(spot.free, true);
                break;
        }
    }
}

void KivFollowHangPetItemLayer::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const LevelDbInfo* row = BigMapScreens::levelRow(unsigned(m_levelId));
    GameScene* game = GameScene::getInstance();
    // The map change needs both the level row and a running GameScene. The listener below is told
    // in either case, after the change has been asked for.
    if (row && game)
        game->changeMap(unsigned(row->mapId), 0);
    if (m_listener)
        m_listener->onFollowHangPetItemSelected();
}
