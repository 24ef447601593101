/*
 * Shows feature buttons whose lock and hint marks are worked out afresh from the managers each
 * time updateUi runs: on creation, on entering the stage and whenever the ring is shown or hidden.
 * The marks are only pictures, so the handlers of features that can be locked test the lock again
 * before acting. Some buttons push a whole scene and others add a dialog, and the ring itself is
 * not hidden by either. Closing it hands control back to the pet by enabling its button again.
 */
#include "hero/KivFollowPetIconsLayer.h"

#include "BigMapManager.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "Hero.h"
#include "LockUiManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "bigmap/BigMapScreens.h"
#include "controls/ControlButton.h"
#include "direct/KivDirectMainScene.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowHangPetLayer.h"
#include "hero/KivFollowPetExChangeLayer.h"
#include "hero/KivFollowPetLayer.h"
#include "kiv/KivMemberArray.h"
#include "luckyBag/KivLuckyBagScene.h"
#include "luckyBag/LuckyBagManager.h"
#include "shop/KivShopLayer.h"

namespace {

const char* const kLuckyBagLock = "LuckyBagButton";
const char* const kGiftLock = "GiftPacket";
// The shop's timed-gift tab.
constexpr int kShopGiftTab = 3;

// A missing manager counts as locked, so a feature stays shut until its state can be read.
bool isUnlocked(const char* lock) {
    const LockUiManager* locks = LockUiManager::getInstance();
    return locks && locks->isUiUnlocked(lock);
}

// Hang pets depend on the map progress kept by BigMapManager, not on a named lock.
bool hasBigMapUnlocked() {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    return bigMaps && bigMaps->hasBigMapUnLock();
}

}  // namespace

const std::vector<KivFollowPetIconsLayer::Member> KivFollowPetIconsLayer::kMembers = {
    KIV_MEMBER("root_node", m_rootNode),
    KIV_MEMBER_AT("luckybag_node", m_entries, kLuckyBag),
    KIV_MEMBER_AT("singleout_node", m_entries, kSingleOut),
    KIV_MEMBER_AT("hangpet_node", m_entries, kHangPet),
    KIV_MEMBER_AT("prize_node", m_entries, kPrize),
    KIV_MEMBER_AT("exchange_node", m_entries, kExchange),
    KIV_MEMBER_AT("present_node", m_entries, kPresent),
    KIV_MEMBER_AT("btn_luckybag", m_buttons, kLuckyBag),
    KIV_MEMBER_AT("btn_singleout", m_buttons, kSingleOut),
    KIV_MEMBER_AT("btn_hangpet", m_buttons, kHangPet),
    KIV_MEMBER_AT("btn_prize", m_buttons, kPrize),
    KIV_MEMBER_AT("btn_exchange", m_buttons, kExchange),
    KIV_MEMBER_AT("btn_present", m_buttons, kPresent),
};

const std::vector<KivSelector> KivFollowPetIconsLayer::kSelectors = {
    KIV_SELECTOR("ont_luckybag", onLuckyBag), KIV_SELECTOR("on_hangpet", onHangPet),
    KIV_SELECTOR("on_singleout", onSingleOut), KIV_SELECTOR("on_prize", onPrize),
    KIV_SELECTOR("on_exchange", onExchange),   KIV_SELECTOR("on_present", onPresent),
    KIV_SELECTOR("on_close", onClose),
};

KivFollowPetIconsLayer* KivFollowPetIconsLayer::layer() {
    KivFollowPetIconsLayer* ring = fromLayout("follow_pet_icons.kivi");
    if (ring)
        ring->initialize();
    return ring;
}

// Finds the two marks of each entry by tag and starts them in the closed state, then lets updateUi
// correct them. An entry absent from the layout gets null marks.
void KivFollowPetIconsLayer::initialize() {
    for (int i = 0; i < kEntryCount; ++i) {
        m_hints[i] = m_entries[i] ? m_entries[i]->getChildByTag(kHintTag) : nullptr;
        m_locks[i] = m_entries[i] ? m_entries[i]->getChildByTag(kLockTag) : nullptr;
        // This loop also hides the hints of kPrize and kExchange, which updateUi leaves alone.
        BigMapScreens::show(m_hints[i], false);
        BigMapScreens::show(m_locks[i], true);
    }
    updateUi();
}

// A node enters again when a scene pushed over it is popped, so what changed in there, such as an
// opened lucky bag, is picked up here.
void KivFollowPetIconsLayer::onEnter() {
    KivScreen::onEnter();
    updateUi();
}

// The map zoom is tied to the visibility, so the ring should be shown and hidden through this
// method; a bare setVisible would leave the map at the wrong zoom.
void KivFollowPetIconsLayer::setLayerVisible(bool visible) {
    setVisible(visible);
    BigMapScreens::zoomCurrentMap(visible);
    updateUi();
}

void KivFollowPetIconsLayer::updateUi() {
    const bool luckyBagOpen = isUnlocked(kLuckyBagLock);
    BigMapScreens::show(m_locks[kLuckyBag], !luckyBagOpen);
    // This entry's lock stays on whatever the managers say.
    BigMapScreens::show(m_locks[kSingleOut], true);
    BigMapScreens::show(m_locks[kHangPet], !hasBigMapUnlocked());
    BigMapScreens::show(m_locks[kPrize], false);
    BigMapScreens::show(m_locks[kExchange], false);
    BigMapScreens::show(m_locks[kPresent], !isUnlocked(kGiftLock));

    // Hints are cleared first and the conditions below only switch them on, so one whose reason
    // has passed goes out.
    for (Entry entry : {kLuckyBag, kSingleOut, kHangPet, kPresent})
        BigMapScreens::show(m_hints[entry], false);

    const LuckyBagManager* bag = LuckyBagManager::getInstance();
    // An openable bag is reason enough. Otherwise a mission must be there and its first-show flag
    // still set: with a mission but the flag cleared, the hint stays off.
    if (luckyBagOpen && bag &&
        (bag->isLuckyBagCanOpen() || (bag->isLuckBagHasMission() && bag->getIsFirstShowMissionFlashNode())))
        BigMapScreens::show(m_hints[kLuckyBag], true);

    HangPetManager* hang = HangPetManager::getInstance();
    const FollowPetManager* pets = FollowPetManager::getInstance();
    // KivFollowHangPetLayer clears the first-show flag when it exits, so a finished hang pet
    // raises no hint after the list has been closed, for as long as the flag stays cleared.
    if (hang && hang->hasHangPetFinish() && pets && pets->isFirstShowHangPetHint())
        BigMapScreens::show(m_hints[kHangPet], true);
}

void KivFollowPetIconsLayer::onLuckyBag(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!isUnlocked(kLuckyBagLock))
        return;
    // Pushing keeps the present scene underneath, so popping returns to it.
    if (ox::Scene* scene = KivLuckyBagScene::scene())
        ox::Director::getInstance()->pushScene(scene);
}

void KivFollowPetIconsLayer::onHangPet(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!hasBigMapUnlocked())
        return;
    // Put out by hand, because the flag behind the hint is cleared only when the list closes.
    BigMapScreens::show(m_hints[kHangPet], false);
    BigMapScreens::addDialog(KivFollowHangPetLayer::layer());
}

void KivFollowPetIconsLayer::onSingleOut(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivFollowPetIconsLayer::onPrize(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // No lock test is needed, as updateUi keeps this entry's lock off.
    if (ox::Scene* scene = KivDirectMainScene::scene(KivDirectMainScene::kPrizeTab))
        ox::Director::getInstance()->pushScene(scene);
}

void KivFollowPetIconsLayer::onExchange(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    BigMapScreens::addDialog(KivFollowPetExChangeLayer::layer());
}

void KivFollowPetIconsLayer::onPresent(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!isUnlocked(kGiftLock))
        return;
    BigMapScreens::addDialog(KivShopLayer::layer(kShopGiftTab));
}

void KivFollowPetIconsLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const WorldLayer* world = WorldLayer::getInstance();
    const Hero* hero = world ? world->getHero() : nullptr;
    // Undoes the disabling done in KivFollowPetLayer::onSelect; without it the pet's button would
    // stay dead after the ring closes. There may be no world, hero or pet, and the ring is hidden
    // all the same.
    if (auto* pet = dynamic_cast<KivFollowPetLayer*>(hero ? hero->getFollowPetLayer() : nullptr))
        pet->resetBtnSelectEnabled(true);
    setLayerVisible(false);
}
