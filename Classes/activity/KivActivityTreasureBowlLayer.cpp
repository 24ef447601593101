/*
 * Lets the player open each treasure bowl for an equal share of the total coins. The activity
 * holds which bowls are open, and updateUI() derives from it what is visible; a bowl here is just
 * a group of four nodes gathered by findNodes(). A tap plays two effects, records the opening,
 * pays the coins and then redraws. The popup also listens for the activity's reset from layer()
 * until its destructor.
 */
#include "activity/KivActivityTreasureBowlLayer.h"

#include "BItemBox.h"
#include "Helper.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "activity/ActivityTreasureBowl.h"
#include "activity/ActivityUi.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivLoaderFactory.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"

namespace {

// Under layer_center: the row of buttons A (tag 0) and the row of buttons B with the decorations (tag 1,
// bowl i's decoration at tag i + 5).
constexpr int kRowA = 0;
constexpr int kRowB = 1;
// Buttons B and decorations share one parent, so their tags must not meet: button B of bowl 2 has
// tag 2 and its decoration tag 7. This holds for at most five bowls.
constexpr int kDecorationOffset = 5;

}  // namespace

const std::vector<KivActivityTreasureBowlLayer::Member> KivActivityTreasureBowlLayer::kMembers = {
    KIV_MEMBER("layer_center", m_layerCenter),
    KIV_MEMBER("star", m_star),
    KIV_MEMBER("received_and_total", m_receivedAndTotal),
    KIV_MEMBER("lead_end", m_leadEnd),
};

const std::vector<KivSelector> KivActivityTreasureBowlLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_receive_coin", onReceiveCoin),
};

// findNodes() has to come before updateUI(), which works on the nodes it stores. onEnter()
// refreshes once more, so bowls that changed between creation and entry are shown correctly.
KivActivityTreasureBowlLayer* KivActivityTreasureBowlLayer::layer() {
    KivActivityTreasureBowlLayer* popup = fromLayout("activity_treasure_bowl.kivi");
    if (!popup)
        return nullptr;
    popup->m_bowlActivity = activityui::find<ActivityTreasureBowl>("ActivityTreasureBowl");
    activityui::listenToReset(popup->m_bowlActivity, popup);
    popup->findNodes();
    popup->updateUI();
    return popup;
}

KivActivityTreasureBowlLayer::~KivActivityTreasureBowlLayer() {
    activityui::stopListeningToReset("ActivityTreasureBowl", m_bowlActivity, this);
}

void KivActivityTreasureBowlLayer::findNodes() {
    for (int i = 0; i < kBowlCount; ++i) {
        Bowl& bowl = m_bowls[static_cast<size_t>(i)];
        bowl.buttonA = kiv::childByTags(m_layerCenter, {kRowA, i});
        bowl.buttonB = kiv::childByTags(m_layerCenter, {kRowB, i});
        bowl.decoration = kiv::childByTags(m_layerCenter, {kRowB, i + kDecorationOffset});
        bowl.star = kiv::childByTags(m_star, {i});
    }
}

// Does the range check for the four getters below, which turn its null into their own.
const KivActivityTreasureBowlLayer::Bowl* KivActivityTreasureBowlLayer::bowl(int index) const {
    return index >= 0 && index < kBowlCount ? &m_bowls[static_cast<size_t>(index)] : nullptr;
}
ox::Node* KivActivityTreasureBowlLayer::getButtonA(int index) const {
    return bowl(index) ? bowl(index)->buttonA : nullptr;
}
ox::Node* KivActivityTreasureBowlLayer::getButtonB(int index) const {
    return bowl(index) ? bowl(index)->buttonB : nullptr;
}
ox::Node* KivActivityTreasureBowlLayer::getDecoration(int index) const {
    return bowl(index) ? bowl(index)->decoration : nullptr;
}
ox::Node* KivActivityTreasureBowlLayer::getStar(int index) const {
    return bowl(index) ? bowl(index)->star : nullptr;
}

void KivActivityTreasureBowlLayer::onEnter() {
    KivScreen<KivActivityTreasureBowlLayer>::onEnter();
    updateUI();
}

void KivActivityTreasureBowlLayer::updateUI() {
    if (!m_bowlActivity)
        return;
    for (int i = 0; i < kBowlCount; ++i) {
        const Bowl& shown = m_bowls[static_cast<size_t>(i)];
        // The state is true once a bowl has been opened, and its buttons, decoration and star all
        // disappear together.
        const bool closed = !m_bowlActivity->getTreasureBowLState(i);
        for (ox::Node* node : {shown.buttonA, shown.buttonB, shown.decoration, shown.star})
            shopui::setShown(node, closed);
    }
    const int received = m_bowlActivity->getReceivedCoin();
    const int total = m_bowlActivity->getTotalBowlCoin();
    shopui::showText(m_receivedAndTotal, formatTextString("%d / %d", received, total));
    // Shows only when the received coins equal the total exactly.
    shopui::setShown(m_leadEnd, received == total);
}

// Adds the effect to layer_center and returns it so that the caller can still fill its labels;
// null means that nothing was added. The effect belongs to the layer and removes itself after
// kEffectSeconds, so the pointer is for immediate use and should not be kept.
ox::Node* KivActivityTreasureBowlLayer::playEffect(const char* layout, ox::Node* at) {
    ox::Node* effect = KivLoaderFactory::loadNodeFromLayout(layout);
    if (!effect || !m_layerCenter)
        return nullptr;
    // A node's position is relative to its own parent, so it goes through world space into that of
    // layer_center, the effect's parent. Without a node to follow, or when that node has no
    // parent, the effect stays where its layout puts it.
    if (at && at->getParent())
        effect->setPosition(
            m_layerCenter->convertToNodeSpace(at->getParent()->convertToWorldSpace(at->getPosition())));
    m_layerCenter->addChild(effect);
    effect->runAction(ox::Sequence::create(ox::DelayTime::create(kEffectSeconds), ox::RemoveSelf::create()));
    return effect;
}

void KivActivityTreasureBowlLayer::onReceiveCoin(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    if (!m_bowlActivity || !sender)
        return;
    for (int i = 0; i < kBowlCount; ++i) {
        const Bowl& tapped = m_bowls[static_cast<size_t>(i)];
        // Either button of a bowl opens it.
        if (sender != tapped.buttonA && sender != tapped.buttonB)
            continue;
        // A bowl opens once a day: a tap that reaches an opened one (its buttons are hidden) gives nothing.
        if (m_bowlActivity->getTreasureBowLState(i))
            return;
        // The share is a whole number, the same for each bowl: a total of 1000 over 5 bowls would
        // give 200.
        const int coins = m_bowlActivity->getTotalBowlCoin() / kBowlCount;
        playEffect(kOpenEffect, tapped.buttonA);
        // The amount is written into the effect's own label, so it needs the effect to have
        // loaded; the coins are paid below either way.
        if (ox::Node* effect = playEffect(kCoinEffect, tapped.buttonB))
            shopui::showNumber(kiv::childByTags<ox::LabelTTF>(effect, {0, 0}), coins);
        // The opening is recorded before the payment, so a later tap on this bowl stops at the
        // check above. updateUI() comes last because it reads this state to hide the bowl.
        m_bowlActivity->setTreasureBowLState(i, true);
        m_bowlActivity->increaseFinishTimes();
        if (BItemBox* box = BItemBox::getInstance())
            box->addCoin(coins, ADD_COIN_TREASURE_BOWL);
        updateUI();
        return;
    }
}

void KivActivityTreasureBowlLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The list is told while the popup is certain to exist, since the next call may destroy it.
    activityui::tellInfoChange(m_bowlActivity);
    removeFromParent();
}
