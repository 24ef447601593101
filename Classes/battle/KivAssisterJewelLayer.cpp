/*
 * Keeps the jewel page in step with two pieces of shared state, the current assister and the
 * selected hole. A tap on a card or the end of a drag leads to chooseCard, which sets the
 * assister, drops the hole selection and refreshes through updateAttributes. Pressing an unlocked
 * hole selects it and opens the panel that suits its content, filled or empty. Inventory changes
 * and fitted jewels then redraw the holes and that panel without losing the selection. The cards
 * are built once in initialize, so setAssister has something to choose from only after that.
 */
#include "battle/KivAssisterJewelLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "Pet/KivJewelGuideLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/SpiritAndAssisterManager.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "hero/KivJewelAttrItemLayer.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivControlLayer.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "package/KivPackageScene.h"
#include "scene/Scene.h"

namespace {

// Takes the level from the live rules object when there is one, else from the static rule, so a
// lock label can be drawn without the singleton.
int holeLevel(int hole) {
    const SpiritAndAssisterManager* rules = SpiritAndAssisterManager::getInstance();
    return rules ? rules->getJewelLockLevel(hole) : SpiritAndAssisterManager::jewelHoleLevel(hole);
}

}  // namespace

// The number in "jewel_0" to "jewel_5" becomes the index in m_holeNodes, and that index is the
// hole number passed to the assister everywhere below.
const std::vector<KivAssisterJewelLayer::Member> KivAssisterJewelLayer::kMembers = {
    KIV_MEMBER_AT("jewel_0", m_holeNodes, 0),      KIV_MEMBER_AT("jewel_1", m_holeNodes, 1),
    KIV_MEMBER_AT("jewel_2", m_holeNodes, 2),      KIV_MEMBER_AT("jewel_3", m_holeNodes, 3),
    KIV_MEMBER_AT("jewel_4", m_holeNodes, 4),      KIV_MEMBER_AT("jewel_5", m_holeNodes, 5),
    KIV_MEMBER("node_jewel", m_nodeJewel),         KIV_MEMBER("animation_ctrl", m_animationCtrl),
    KIV_MEMBER("node_attr", m_nodeAttr),           KIV_MEMBER("scrollview_attr", m_scrollViewAttr),
    KIV_MEMBER("jewel_name", m_jewelName),         KIV_MEMBER("equip_ctrl", m_equipCtrl),
    KIV_MEMBER("jewel_effect", m_jewelEffect),     KIV_MEMBER("node_embed", m_nodeEmbed),
    KIV_MEMBER("btn_jewel_detach", m_btnDetach),   KIV_MEMBER("node_scrollview", m_nodeScrollView),
    KIV_MEMBER("empty_layer", m_emptyLayer),       KIV_MEMBER("scrollview", m_scrollView),
    KIV_MEMBER("container", m_container),          KIV_MEMBER("lock_node", m_lockNode),
    KIV_MEMBER("intimacy_level", m_intimacyLevel), KIV_MEMBER("jewel_bag", m_jewelBag),
    KIV_MEMBER("shop_btn_layer", m_shopBtnLayer),
};

const std::vector<KivSelector> KivAssisterJewelLayer::kSelectors = {
    KIV_SELECTOR("on_jewel", onJewel),
    KIV_SELECTOR("on_detach", onDetach),
    KIV_SELECTOR("on_shop", onShop),
    KIV_SELECTOR("on_bag", onBag),
};

KivAssisterJewelLayer* KivAssisterJewelLayer::layer() {
    KivAssisterJewelLayer* page = fromLayout("assister_jewel.kivi");
    // Must follow fromLayout, because initialize works on the nodes bound through kMembers.
    if (page)
        page->initialize();
    return page;
}

void KivAssisterJewelLayer::initialize() {
    jewelui::bindHoles(m_holeNodes, m_holes);
    setTouchEnabled(true);
    setTouchMode(ox::TouchMode::OneByOne);
    // Touches are passed on, so the carousel can scroll with the same touch that this page only
    // watches to tell a tap from a drag.
    setSwallowsTouches(false);

    m_carousel = teamui::makeCarousel(m_container, this);
    if (m_carousel)
        m_carousel->setDelegate(this);
    buildCards();

    m_attrPanel = jewelui::putAttrPanel(m_scrollViewAttr);
}

void KivAssisterJewelLayer::buildCards() {
    // Forgets the cards but does not take their nodes out of the carousel, so this is meant to run
    // once for each carousel.
    m_cards.clear();
    const AssisterManager* manager = AssisterManager::getInstance();
    ox::Node* content = m_carousel ? m_carousel->getContainer() : nullptr;
    if (!manager || !content)
        return;
    const size_t count = manager->getAssisters().size();
    const float x = m_carousel->getViewSize().width / 2;
    for (size_t k = 0; k < count; ++k) {
        ox::Node* node = m_cardLayout.build();
        // A card that cannot be built is skipped. Its slot stays blank and later cards move up in
        // m_cards, so an index into m_cards need not equal the index in the manager's table.
        if (!node)
            continue;
        Card card;
        card.node = node;
        card.face = node->getChildByTag(kCardFaceTag);
        card.available = teamui::child(card.face, kCardAvailableTag);
        card.locked = teamui::child(card.face, kCardLockedTag);
        card.hint = teamui::child(card.face, kCardHintTag);
        // Borrowed from the manager's smart pointer; the card must not be used after the manager
        // drops the assister.
        card.assister = manager->getAssisters()[k].get();
        node->setName("assister_card_" + std::to_string(card.assister->getRoleInfo().getId()));
        fillCard(card);
        // Counts down from the top, so the first assister stands highest. With three assisters and
        // a spacing of 136 the cards sit at y 340, 204 and 68, each in the middle of its slot.
        node->setPosition(x, static_cast<float>(count - k) * kCardSpacing - kCardSpacing / 2);
        content->addChild(node);
        m_cards.push_back(card);
    }
}

void KivAssisterJewelLayer::fillCard(Card& card) {
    using namespace teamui;
    // Both parts are hidden first, so a card refilled after its assister was unlocked does not
    // keep the locked picture.
    show(card.available, false);
    show(card.locked, false);
    if (!card.assister)
        return;
    const RoleDbInfo& role = card.assister->getRoleInfo().getRoleDbInfo();
    if (card.assister->isLocked()) {
        show(card.locked, true);
        showImage(child(card.locked, 0), role.smallIcon);
    } else {
        show(card.available, true);
        showImage(child(card.available, 0), role.smallIcon);
        setText(child(card.available, 1), role.name);
        setText(child(card.available, 2), "lv" + std::to_string(card.assister->getLevel()));
    }
    // Set without regard to which card is current; chooseCard and setShowLayer hide the mark of
    // the current one afterwards.
    show(card.hint, card.assister->hasAllJewelReceivableAwards());
}

std::vector<ox::Node*> KivAssisterJewelLayer::getCards() const {
    std::vector<ox::Node*> out;
    for (const Card& card : m_cards)
        out.push_back(card.node);
    return out;
}

// In world coordinates, because the focus line and the cards hang under different parents and
// could not be compared otherwise.
float KivAssisterJewelLayer::focusWorldY() const {
    return teamui::focusY(m_container, kFocusTag);
}

int KivAssisterJewelLayer::nearestCard() const {
    return teamui::nearestCard(getCards(), focusWorldY());
}

void KivAssisterJewelLayer::chooseCard(int index, bool animated) {
    // Also catches the -1 that setAssister and nearestCard produce when there are no cards.
    if (index < 0 || index >= static_cast<int>(m_cards.size()))
        return;
    for (size_t k = 0; k < m_cards.size(); ++k) {
        const Card& card = m_cards[k];
        teamui::show(card.hint, static_cast<int>(k) != index && card.assister &&
                                    card.assister->hasAllJewelReceivableAwards());
    }
    const Card& chosen = m_cards[index];
    if (m_carousel) {
        // The content moves by the gap between line and card. With the line at 400 and the card at
        // 264 the offset grows by 136, which lifts the card onto the line.
        const float distance = focusWorldY() - teamui::worldY(chosen.node);
        m_carousel->setContentOffset(m_carousel->getContentOffset() + ox::Vec2(0, distance), animated);
    }
    m_current = chosen.assister;
    if (m_animationCtrl && m_current)
        m_animationCtrl->initRole(m_current->getRoleInfo().getId(), false);
    if (m_current)
        ox::EventLog::emit("jewel",
                           "page shows assister " + std::to_string(m_current->getRoleInfo().getId()));
    // Has to come after m_current is set, since it reads the new assister. It also clears the
    // selected hole, even when the same card is chosen again after a short drag.
    updateAttributes();
}

void KivAssisterJewelLayer::setAssister(unsigned id) {
    // Starts at the first card as the fallback, or at -1 without cards, which chooseCard ignores.
    int index = m_cards.empty() ? -1 : 0;
    for (size_t k = 0; k < m_cards.size(); ++k)
        if (m_cards[k].assister && m_cards[k].assister->getRoleInfo().getId() == id)
            index = static_cast<int>(k);
    chooseCard(index, false);
}

void KivAssisterJewelLayer::setShowLayer(bool show) {
    setVisible(show);
    if (!show)
        return;
    // Levels, locks and hint marks may have changed while the page was hidden, so each card is
    // filled again before the current one loses its mark.
    for (Card& card : m_cards)
        fillCard(card);
    for (size_t k = 0; k < m_cards.size(); ++k)
        if (m_cards[k].assister == m_current)
            teamui::show(m_cards[k].hint, false);
    if (m_current)
        updateAttributes();
}

// --- refreshes

void KivAssisterJewelLayer::showPanel(ox::Node* panel) {
    // The three panels share one place; hiding them all first means callers need not know which
    // was open.
    teamui::show(m_nodeAttr, false);
    teamui::show(m_nodeEmbed, false);
    teamui::show(m_nodeScrollView, false);
    teamui::show(panel, true);
}

void KivAssisterJewelLayer::updateHoles() {
    using namespace teamui;
    for (int i = 0; i < kHoleCount; ++i) {
        jewelui::Hole& hole = m_holes[i];
        // Without an assister there is no lock or jewel to ask for, so the parts of the hole are
        // hidden instead of keeping old content.
        if (!m_current) {
            show(hole.icon, false);
            show(hole.empty, false);
            show(hole.hint, false);
            show(hole.lock, false);
            continue;
        }
        // The hint is held back on the selected hole, so m_selectedHole must be up to date before
        // this runs.
        jewelui::showHole(hole, m_current->isJewelLock(i), levelText(holeLevel(i)), m_current->getJewel(i),
                          i != m_selectedHole && m_current->hasJewelReceivableAwards(i));
    }
    // The call without a hole number asks about the assister as a whole; only then is the intimacy
    // needed for unlocking displayed.
    const bool allLocked = m_current && m_current->isJewelLock();
    show(m_lockNode, allLocked);
    if (allLocked)
        setText(m_intimacyLevel, numberText(m_current->getAssisterBaseDbInfo().jewel_unlock_intimacy));
}

void KivAssisterJewelLayer::updateAttributes() {
    // Reset before updateHoles at the end, or the hole selected earlier would still have its hint
    // suppressed.
    m_selectedHole = -1;
    jewelui::hideFrames(m_holes);
    showPanel(m_nodeAttr);
    // Empty attributes are passed when no assister is current, so the panel does not keep the
    // bonus of an earlier one.
    if (m_attrPanel)
        m_attrPanel->updateUi(m_current ? m_current->getJewelsAddAttr() : RoleBattleAttrInfo());
    updateHoles();
}

void KivAssisterJewelLayer::showEmbedded() {
    showPanel(m_nodeEmbed);
    if (!m_current || m_selectedHole < 0)
        return;
    const JewelDbInfo& jewel = m_current->getJewel(m_selectedHole);
    if (m_equipCtrl)
        m_equipCtrl->initialize(jewel.id, 1);
    teamui::setText(m_jewelName, kiv::itemRow(jewel.id).name);
    teamui::setText(m_jewelEffect, jewelui::effectText(jewel));
}

void KivAssisterJewelLayer::showCandidates() {
    showPanel(m_nodeScrollView);
    // Cleared before the check, so without an assister or a selected hole the list is empty and
    // the empty notice appears.
    m_candidates.clear();
    if (m_current && m_selectedHole >= 0) {
        const Assister* assister = m_current;
        // The lambda gives the helper read access to the assister's holes, and the function
        // pointer supplies the jewel data, so the helper does not depend on the Assister type.
        m_candidates = jewelui::candidates(
            [assister](int hole) -> const JewelDbInfo& { return assister->getJewel(hole); }, m_selectedHole,
            &SpiritAndAssisterManager::fillJewelDbInfo);
    }
    teamui::show(m_emptyLayer, m_candidates.empty());
    teamui::show(m_scrollView, !m_candidates.empty());
    // Without a selection -1 would wrap to a huge number here, but the list is then empty and
    // holds no id to build a row for.
    const unsigned hole = static_cast<unsigned>(m_selectedHole);
    jewelui::listRows(m_scrollView, m_candidates, [this, hole](unsigned id) {
        KivJewelItemLayer* row = KivJewelItemLayer::layer(m_current, hole, id, this, &m_jewelRows);
        if (row)
            row->setRoleJewelType(ROLE_JEWEL_TYPE_ASSISTER);
        return row;
    });
}

// --- listeners

void KivAssisterJewelLayer::onAJewelItemChange() {
    // The selection is kept, so the hole just changed moves from the list of candidates to the
    // panel of its embedded jewel.
    updateHoles();
    showEmbedded();
}

void KivAssisterJewelLayer::onItemBoxItemChanged() {
    // Changes are ignored while hidden; setShowLayer refreshes the page when it is shown again.
    if (!isVisible())
        return;
    updateHoles();
    if (m_selectedHole < 0 || !m_current)
        return;
    if (m_current->getJewel(m_selectedHole).id != 0)
        showEmbedded();
    else
        showCandidates();
}

void KivAssisterJewelLayer::onScollViewTouchEnd() {
    // A touch that did not move is a tap, which the page's own touch end handles.
    if (!m_dragged)
        return;
    // m_dragged is cleared only when the next touch begins, so it does not matter whether the
    // carousel or the page hears of the touch end first.
    chooseCard(nearestCard(), true);
}

void KivAssisterJewelLayer::scrollViewDidScroll(ox::ScrollView* view) {
    if (!view || view != m_carousel)
        return;
    const float half = view->getViewSize().height / 2;
    // A view without height gives no range to shade over.
    if (half <= 0)
        return;
    const float y0 = focusWorldY();
    for (const Card& card : m_cards) {
        if (!card.face)
            continue;
        // The distance is cut to a whole number, so 136.6 counts as 136.
        const float distance =
            static_cast<float>(static_cast<int>(std::fabs(y0 - teamui::worldY(card.node))));
        teamui::shadeByDistance(card.face, distance, half);
    }
}

void KivAssisterJewelLayer::scrollViewDidZoom(ox::ScrollView* /*view*/) {}

void KivAssisterJewelLayer::onEnter() {
    KivScreen::onEnter();
    if (BItemBox* box = BItemBox::getInstance()) {
        box->addEventHandler(this);
        // Remembered so that onExit removes the handler only if it was added.
        m_listening = true;
    }
    // Undoes the disabling in onBag once the player comes back from the package scene.
    if (m_jewelBag)
        m_jewelBag->setEnabled(true);
    // The page does not listen while it is off stage, so an open candidate list may be out of date
    // and is built again.
    if (m_current && m_nodeScrollView && m_nodeScrollView->isVisible())
        showCandidates();
}

void KivAssisterJewelLayer::onExit() {
    if (m_listening) {
        if (BItemBox* box = BItemBox::getInstance())
            box->removeEventHandler(this);
        m_listening = false;
    }
    KivScreen::onExit();
}

bool KivAssisterJewelLayer::onTouchBegan(ox::Touch* touch) {
    if (!touch || !jewelui::shownToRoot(this))
        return false;
    m_dragged = false;
    m_touchStartY = touch->getLocation().y;
    return true;
}

void KivAssisterJewelLayer::onTouchMoved(ox::Touch* touch) {
    // Once set, the flag stays for the rest of the touch: moving 10 away and back to the start is
    // still a drag, not a tap.
    if (touch && std::fabs(touch->getLocation().y - m_touchStartY) > kTapDistance)
        m_dragged = true;
}

void KivAssisterJewelLayer::onTouchEnded(ox::Touch* touch) {
    if (!touch || m_dragged || std::fabs(touch->getLocation().y - m_touchStartY) > kTapDistance)
        return;
    const ox::Vec2 point = touch->getLocation();
    // Cards scrolled out of the view keep their positions, so a tap outside the visible area could
    // otherwise hit one of them.
    if (m_carousel && !m_carousel->getViewRect().containsPoint(point))
        return;
    for (size_t k = 0; k < m_cards.size(); ++k) {
        const Card& card = m_cards[k];
        // A tap on the current card does nothing, which keeps the open hole and its panel.
        if (!card.face || card.assister == m_current)
            continue;
        if (jewelui::hits(card.face, point)) {
            chooseCard(static_cast<int>(k), true);
            return;
        }
    }
}

// --- buttons

void KivAssisterJewelLayer::onJewel(ox::Ref* sender, unsigned int /*controlEvent*/) {
    const int pressed = jewelui::pressedHole(m_holes, sender);
    if (pressed < 0 || !m_current || m_current->isJewelLock(pressed))
        return;
    jewelui::hideFrames(m_holes);
    // Set before the refreshes below, which all read it.
    m_selectedHole = pressed;
    teamui::show(m_holes[pressed].frame, true);
    updateHoles();
    if (m_current->getJewel(pressed).id != 0)
        showEmbedded();
    else
        showCandidates();
}

void KivAssisterJewelLayer::onDetach(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (!m_current || m_selectedHole < 0)
        return;
    // Read before removeJewel empties the hole, as it is needed to return the jewel to the
    // inventory.
    const unsigned id = m_current->getJewel(m_selectedHole).id;
    if (id == 0)
        return;
    m_current->removeJewel(m_selectedHole);
    ox::EventLog::emit("jewel", std::to_string(id) + " taken out of hole " + std::to_string(m_selectedHole));
    // The hole is emptied first, so if adding the item calls onItemBoxItemChanged, that already
    // finds it free and lists candidates.
    if (BItemBox* box = BItemBox::getInstance())
        box->addItem(id, 1, true);
    updateHoles();
    showCandidates();
}

void KivAssisterJewelLayer::onShop(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    teamui::playSound("sound/sys_open.mp3");
    kiv::addToRunningScene(KivJewelGuideLayer::layer(), kJewelGuideZOrder);
}

void KivAssisterJewelLayer::onBag(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Keeps a second tap from pushing the package scene twice; onEnter enables the button again.
    if (m_jewelBag)
        m_jewelBag->setEnabled(false);
    if (ox::Scene* bag = KivPackageScene::scene(kPackageJewelTab))
        ox::Director::getInstance()->pushScene(bag);
}
