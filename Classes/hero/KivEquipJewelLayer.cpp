/*
 * Runs the page where jewels are set into and taken out of one equipment's six holes. The chosen
 * slot, its cached equipment and the selected hole drive everything: tapping an unlocked hole
 * selects it and opens either the view of its jewel or the list of jewels that fit. Just one of
 * the three views, attributes, fitted jewel or candidate list, is shown at a time. Changes come
 * from the detach button, from a list row or from the item bag, which the page listens to between
 * onEnter and onExit; each redraws the page and then tells the listener.
 */
#include "hero/KivEquipJewelLayer.h"

#include <string>

#include "BItemBox.h"
#include "Pet/KivJewelGuideLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "package/KivPackageScene.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "hero/BEquipmentInfo.h"
#include "hero/EquipUi.h"
#include "hero/EquipmentManager.h"
#include "hero/KivJewelAttrItemLayer.h"
#include "kiv/KivControlLayer.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

// Static because it is handed out by reference and must outlive the call.
const JewelDbInfo& noJewel() {
    static const JewelDbInfo empty;
    return empty;
}

}  // namespace

const std::vector<KivEquipJewelLayer::Member> KivEquipJewelLayer::kMembers = {
    KIV_MEMBER_AT("jewel_0", m_holeNodes, 0),    KIV_MEMBER_AT("jewel_1", m_holeNodes, 1),
    KIV_MEMBER_AT("jewel_2", m_holeNodes, 2),    KIV_MEMBER_AT("jewel_3", m_holeNodes, 3),
    KIV_MEMBER_AT("jewel_4", m_holeNodes, 4),    KIV_MEMBER_AT("jewel_5", m_holeNodes, 5),
    KIV_MEMBER("node_jewel", m_nodeJewel),       KIV_MEMBER("jewel_dh", m_jewelDh),
    KIV_MEMBER("equip_icon", m_equipIcon),       KIV_MEMBER("node_attr", m_nodeAttr),
    KIV_MEMBER("scrollview_attr", m_scrollViewAttr), KIV_MEMBER("node_embed", m_nodeEmbed),
    KIV_MEMBER("equip_ctrl", m_equipCtrl),       KIV_MEMBER("jewel_name", m_jewelName),
    KIV_MEMBER("jewel_effect", m_jewelEffect),   KIV_MEMBER("btn_jewel_detach", m_btnDetach),
    KIV_MEMBER("node_scrollview", m_nodeScrollView), KIV_MEMBER("scrollview", m_scrollView),
    KIV_MEMBER("empty_layer", m_emptyLayer),     KIV_MEMBER("jewel_bag", m_jewelBag),
    KIV_MEMBER("shop_btn_layer", m_shopBtnLayer),
};

const std::vector<KivSelector> KivEquipJewelLayer::kSelectors = {
    KIV_SELECTOR("on_jewel", onJewel),
    KIV_SELECTOR("on_detach", onDetach),
    KIV_SELECTOR("on_bag", onBag),
    KIV_SELECTOR("on_shop", onShop),
};

KivEquipJewelLayer::KivEquipJewelLayer() = default;

KivEquipJewelLayer::~KivEquipJewelLayer() {
    // onExit does this too; here it covers a page that is destroyed without leaving a scene, so
    // the bag is not left with a dangling listener.
    equipui::stopListeningToBag(this, m_listening);
}

KivEquipJewelLayer* KivEquipJewelLayer::layer(KivJewelLayerEvent* listener) {
    KivEquipJewelLayer* page = fromLayout("equip_jewel.kivi");
    if (!page)
        return nullptr;
    page->initialize();
    page->m_listener = listener;
    return page;
}

void KivEquipJewelLayer::initialize() {
    // The holes are bound before anything draws, since updateUiInfo and the tap lookup work on
    // m_holes and not on the raw nodes.
    jewelui::bindHoles(m_holeNodes, m_holes);
    m_attrPanel = jewelui::putAttrPanel(m_scrollViewAttr);
    setEquipmentId(0);
}

// A slot outside the range falls back to 0, and the hole selection is dropped because it belonged
// to the previous equipment. Nothing is redrawn here; showing the page does that. The equipment
// pointer is cached, so it is renewed only by calling this again.
void KivEquipJewelLayer::setEquipmentId(unsigned slot) {
    m_slot = slot < kSlotCount ? static_cast<int>(slot) : 0;
    m_selectedHole = -1;
    m_equipment = equipui::slotInfo(m_slot);
}

void KivEquipJewelLayer::setVisible(bool visible) {
    KivScreen::setVisible(visible);
    if (visible)
        updateUiAttr();
}

bool KivEquipJewelLayer::holeLocked(int hole) const {
    // Without an equipment manager every hole counts as locked, which also makes onJewel ignore
    // all taps.
    const EquipmentManager* manager = EquipmentManager::getInstance();
    return !manager || manager->isJewelLock(m_slot, hole);
}

// --- refreshes

void KivEquipJewelLayer::showNode(ox::Node* view) {
    teamui::show(m_nodeAttr, false);
    teamui::show(m_nodeEmbed, false);
    teamui::show(m_nodeScrollView, false);
    teamui::show(view, true);
}

void KivEquipJewelLayer::updateUiInfo() {
    // Without equipment the old icon stays, while the holes below are still redrawn as locked or
    // empty.
    if (m_equipment)
        teamui::showImage(m_equipIcon, m_equipment->getEquipmentLevelInfo().icon);
    const EquipmentManager* manager = EquipmentManager::getInstance();
    for (int i = 0; i < jewelui::kHoleCount; ++i) {
        const bool locked = holeLocked(i);
        const int level = manager ? manager->getNotchDbInfo(m_slot, i).unlockHeroLevel : 0;
        const JewelDbInfo& jewel = m_equipment ? m_equipment->getJewel(i) : noJewel();
        // The selected hole gets no hint, so this depends on m_selectedHole being set before the
        // refresh. showHole draws the hint only on an unlocked, empty hole.
        const bool hint = i != m_selectedHole && manager && manager->hasJewelReceivableAwards(m_slot, i);
        jewelui::showHole(m_holes[i], locked, teamui::levelText(level), jewel, hint);
    }
    teamui::show(m_jewelDh, false);
}

void KivEquipJewelLayer::updateUiAttr() {
    jewelui::hideFrames(m_holes);
    showNode(m_nodeAttr);
    if (m_attrPanel)
        m_attrPanel->setBEquipmentInfo(m_equipment);
    updateUiInfo();
}

void KivEquipJewelLayer::updateEquipedNode() {
    showNode(m_nodeEmbed);
    // The view is already switched at this point; with no equipment or no selected hole its
    // previous contents remain.
    if (!m_equipment || m_selectedHole < 0)
        return;
    const JewelDbInfo& jewel = m_equipment->getJewel(m_selectedHole);
    if (m_equipCtrl)
        m_equipCtrl->initialize(jewel.id, 1);
    teamui::setText(m_jewelName, kiv::itemRow(jewel.id).name);
    teamui::setText(m_jewelEffect, jewelui::effectText(jewel));
}

void KivEquipJewelLayer::updateUiUnEquipNode() {
    showNode(m_nodeScrollView);
    teamui::show(m_scrollView, true);
    m_candidates.clear();
    if (m_equipment && m_selectedHole >= 0) {
        const BEquipmentInfo* equipment = m_equipment;
        // The explicit reference return type matters: without it the lambda would return a copy,
        // and the reference that candidates reads through would point at a destroyed temporary.
        m_candidates = jewelui::candidates(
            [equipment](int hole) -> const JewelDbInfo& { return equipment->getJewel(hole); }, m_selectedHole,
            [](JewelDbInfo& row) {
                const EquipmentManager* manager = EquipmentManager::getInstance();
                return manager && manager->getJewelDbInfo(row);
            });
    }
    teamui::show(m_emptyLayer, m_candidates.empty());
    // With no hole selected, -1 turns into a huge unsigned number, but the candidate list is then
    // empty and no row is made with it. The value is captured as a copy, so the rows keep the hole
    // they were listed for.
    const unsigned hole = static_cast<unsigned>(m_selectedHole);
    jewelui::listRows(m_scrollView, m_candidates, [this, hole](unsigned id) {
        return KivJewelItemLayer::layer(m_equipment, hole, id, this, &m_jewelRows);
    });
}

// --- listeners

void KivEquipJewelLayer::onAJewelItemChange() {
    // Reached when a list row reports a change: the cells are redrawn, the candidate list gives
    // way to the selected hole's jewel, and the listener is told last, when the page is up to
    // date.
    updateUiInfo();
    updateEquipedNode();
    if (m_listener)
        m_listener->onJewelLayerOk();
}

void KivEquipJewelLayer::onItemBoxItemChanged() {
    // A hidden page skips both the redraw and the listener; setVisible(true) refreshes it later.
    if (!isVisible())
        return;
    updateUiInfo();
    // The view follows what the hole holds now. With no hole selected, only the cells are
    // refreshed and the current view stays.
    if (m_selectedHole >= 0 && m_equipment) {
        if (m_equipment->getJewel(m_selectedHole).id != 0)
            updateEquipedNode();
        else
            updateUiUnEquipNode();
    }
    if (m_listener)
        m_listener->onJewelLayerOk();
}

void KivEquipJewelLayer::onEnter() {
    KivScreen::onEnter();
    equipui::listenToBag(this, m_listening);
    // Undoes the disabling done in onBag once the page is entered again.
    if (m_jewelBag)
        m_jewelBag->setEnabled(true);
    // Back from the bag the player may hold new jewels.
    if (m_nodeScrollView && m_nodeScrollView->isVisible() && m_selectedHole >= 0)
        updateUiUnEquipNode();
}

void KivEquipJewelLayer::onExit() {
    equipui::stopListeningToBag(this, m_listening);
    KivScreen::onExit();
}

// --- buttons

void KivEquipJewelLayer::onJewel(ox::Ref* sender, unsigned int /*controlEvent*/) {
    const int pressed = jewelui::pressedHole(m_holes, sender);
    // A tap on a locked hole changes nothing, so the earlier selection and view remain.
    if (pressed < 0 || holeLocked(pressed))
        return;
    jewelui::hideFrames(m_holes);
    m_selectedHole = pressed;
    teamui::show(m_holes[pressed].frame, true);
    // Comes after the new selection is stored, so that the hint leaves the tapped hole and can
    // return to the one selected before.
    updateUiInfo();
    if (m_equipment && m_equipment->getJewel(pressed).id != 0)
        updateEquipedNode();
    else
        updateUiUnEquipNode();
}

void KivEquipJewelLayer::onDetach(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (!m_equipment || m_selectedHole < 0)
        return;
    // The id is read before the removal, because the log entry and the return to the bag still
    // need it afterwards.
    const unsigned id = m_equipment->getJewel(m_selectedHole).id;
    if (id == 0)
        return;
    // The hole is emptied before the piece goes back to the bag, so a bag notice arriving during
    // addItem already finds it empty and shows the list.
    m_equipment->removeJewel(m_selectedHole);
    ox::EventLog::emit("jewel", std::to_string(id) + " taken out of hole " + std::to_string(m_selectedHole));
    if (BItemBox* box = BItemBox::getInstance())
        box->addItem(id, 1, true);
    updateUiInfo();
    updateUiUnEquipNode();
    if (m_listener)
        m_listener->onJewelLayerOk();
}

void KivEquipJewelLayer::onBag(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Disabled so that a second tap cannot push the bag scene twice; the button stays off until
    // the next onEnter.
    if (m_jewelBag)
        m_jewelBag->setEnabled(false);
    if (ox::Scene* bag = KivPackageScene::scene(kPackageJewelTab))
        ox::Director::getInstance()->pushScene(bag);
}

void KivEquipJewelLayer::onShop(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    teamui::playSound("sound/sys_open.mp3");
    kiv::addToRunningScene(KivJewelGuideLayer::layer(), kJewelGuideZOrder);
}
