/*
 * Keeps three counter labels in step with the inventory and the energy manager by polling them in
 * update on every frame between onEnter and onExit. Coins and diamonds pass through follow, which
 * compares the value with the last one seen and starts the animations on a change; energy is
 * written directly. The add buttons open the purchase screens.
 */
#include "shop/KivFortuneCtrl.h"

#include "BGMManager.h"
#include "BItemBox.h"
#include "EnergyManager.h"
#include "Helper.h"
#include "actions/ActionInterval.h"
#include "kiv/LabelChange.h"
#include "label/LabelTTF.h"
#include "shop/KivFortuneBuyCoinLayer.h"
#include "shop/KivShopLayer.h"
#include "shop/ShopUi.h"

namespace {

constexpr float kPulseUpScale = 1.5f;
constexpr float kPulseDownScale = 0.8f;
// Together with the 0.2 seconds back to normal size the pulse lasts 0.5 seconds, as long as the
// count in kCountSeconds.
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseBackSeconds = 0.2f;

}  // namespace

const std::vector<KivFortuneCtrl::Member> KivFortuneCtrl::kMembers = {
    KIV_MEMBER("coin", m_coin),
    KIV_MEMBER("diamond", m_diamond),
    KIV_MEMBER("energy", m_energy),
};

const std::vector<KivSelector> KivFortuneCtrl::kSelectors = {
    KIV_SELECTOR("on_add_coin", onAddCoin),
    KIV_SELECTOR("on_add_diamond", onAddDiamond),
    KIV_SELECTOR("on_add_energy", onAddEnergy),
};

KivFortuneCtrl* KivFortuneCtrl::layer() {
    return fromLayout("fortune_ctrl.kivi");
}

KivFortuneCtrl::KivFortuneCtrl() {
    if (BGMManager* audio = BGMManager::getInstance())
        audio->preloadEffect(kNumberSound);
}

void KivFortuneCtrl::onEnter() {
    KivScreen::onEnter();
    if (const BItemBox* box = BItemBox::getInstance()) {
        // Taking the current balances as already shown keeps the counters from counting up from an
        // old value on entry; update(0) then writes them directly if the labels are idle.
        m_shownCoin = box->getCoin();
        m_shownDiamond = box->getDiamond();
    }
    update(0);
    scheduleUpdate();
}

void KivFortuneCtrl::onExit() {
    unscheduleUpdate();
    KivScreen::onExit();
}

void KivFortuneCtrl::follow(ox::LabelTTF* label, int value, int& shown) {
    if (!label)
        return;
    if (value != shown) {
        const int from = shown;
        // Stored before the animation ends, so one change starts one count: going from 100 to 150
        // starts it in this frame, and the next frame sees 150 on both sides.
        shown = value;
        // Has to be tested before the LabelChange below starts, since that counts as a running
        // action too. A label already in motion gets no second pulse, which would compete for its
        // scale.
        if (label->getNumberOfRunningActions() == 0) {
            label->runAction(ox::Sequence::create(
                ox::ScaleTo::create(kPulseSeconds, value > from ? kPulseUpScale : kPulseDownScale),
                ox::ScaleTo::create(kPulseBackSeconds, 1.0f)));
        }
        label->runAction(LabelChange::create(kCountSeconds, from, value));
    }
    // Writing the value during a count would overwrite its intermediate numbers.
    if (label->getNumberOfRunningActions() == 0)
        shopui::showNumber(label, value);
}

void KivFortuneCtrl::update(float dt) {
    (void)dt;
    if (const BItemBox* box = BItemBox::getInstance()) {
        follow(m_coin, box->getCoin(), m_shownCoin);
        follow(m_diamond, box->getDiamond(), m_shownDiamond);
    }
    if (EnergyManager* energy = EnergyManager::getInstance())
        shopui::showNumber(m_energy, energy->getEnergy());
}

void KivFortuneCtrl::onAddCoin(ox::Ref*, unsigned int) {
    if (BGMManager* audio = BGMManager::getInstance())
        audio->playSound(kAddSound);
    // Above whatever screen holds the counters, the shop included.
    kiv::addToRunningScene(KivFortuneBuyCoinLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
}

void KivFortuneCtrl::onAddDiamond(ox::Ref*, unsigned int) {
    if (BGMManager* audio = BGMManager::getInstance())
        audio->playSound(kAddSound);
    KivShopLayer::showLayer(KivShopLayer::TAB_IAP);
}

void KivFortuneCtrl::onAddEnergy(ox::Ref*, unsigned int) {}

ox::Node* KivFortuneCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // Reading the widget's own layout comes back here for its root without a parent, and the bare
    // widget made then ends the recursion.
    if (parent)
        return KivFortuneCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
