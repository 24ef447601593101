/*
 * Lets the player choose a spirit from a vertical carousel and fit jewels into its slots or take
 * them out. m_petIndex and m_selectedSlot are the state that the refreshes draw from: choosing a
 * card changes the first and clears the second, and pressing a slot sets the second.
 * updateJewelCtrls() redraws the slots, then updateJewelInfo() shows the spirit's attributes, the
 * fitted jewel or the list of jewels to fit. Touches reach both the page, which tells a tap from a
 * drag, and the carousel, which reports the end of a drag so the nearest card can be centred.
 * Inventory changes come back through onItemBoxItemChanged().
 */
#include "Pet/KivSpiritEquipJewelLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "LockUiManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "Pet/KivJewelGuideLayer.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "Pet/KivStarLevelCtrl.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "package/KivPackageScene.h"
#include "battle/SpiritAndAssisterManager.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "hero/KivJewelAttrItemLayer.h"
#include "hero/KivJewelItemLayer.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

constexpr const char* kEvolveButton = "SpiritEvolveButton";

// Without a lock manager the feature counts as unlocked. A false result therefore proves that the
// manager exists, which onSpiritEvolve() relies on when it fetches the unlock text.
bool evolveUnlocked() {
    const LockUiManager* locks = LockUiManager::getInstance();
    return !locks || locks->isUiUnlocked(kEvolveButton);
}

// The pet level a slot needs: from the manager's table when there is a manager, else from the
// static rule, so the slots can be drawn either way.
int slotLevel(int slot) {
    const SpiritAndAssisterManager* rules = SpiritAndAssisterManager::getInstance();
    return rules ? rules->getSpiritJewelUnlockLv(slot) : SpiritAndAssisterManager::jewelHoleLevel(slot);
}

}  // namespace

const std::vector<KivSpiritEquipJewelLayer::Member> KivSpiritEquipJewelLayer::kMembers = {
    KIV_MEMBER("no_jewable_spirit_layer", m_noSpiritLayer),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER("lock", m_lock),
    KIV_MEMBER("has_jewable_spirit_layer", m_hasSpiritLayer),
    KIV_MEMBER("spirit_scroll", m_spiritScroll),
    KIV_MEMBER("center_flag", m_centerFlag),
    KIV_MEMBER("node_scrollview", m_nodeScrollView),
    KIV_MEMBER("scrollview", m_scrollView),
    KIV_MEMBER("node_attr", m_nodeAttr),
    KIV_MEMBER("scrollview_attr", m_scrollViewAttr),
    KIV_MEMBER("empty_layer", m_emptyLayer),
    KIV_MEMBER("node_embed", m_nodeEmbed),
    KIV_MEMBER("jewel_name", m_jewelName),
    KIV_MEMBER("equip_ctrl", m_equipCtrl),
    KIV_MEMBER("jewel_effect", m_jewelEffect),
    KIV_MEMBER_AT("jewel_0", m_slotNodes, 0),
    KIV_MEMBER_AT("jewel_1", m_slotNodes, 1),
    KIV_MEMBER_AT("jewel_2", m_slotNodes, 2),
    KIV_MEMBER_AT("jewel_3", m_slotNodes, 3),
    KIV_MEMBER_AT("jewel_4", m_slotNodes, 4),
    KIV_MEMBER_AT("jewel_5", m_slotNodes, 5),
    KIV_MEMBER("monster_ctrl", m_monsterCtrl),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivSpiritEquipJewelLayer::kSelectors = {
    KIV_SELECTOR("on_spirit_evolve", onSpiritEvolve), KIV_SELECTOR("on_jewel", onJewel),
    KIV_SELECTOR("on_detach", onDetach),              KIV_SELECTOR("on_jinshi", onJinshi),
    KIV_SELECTOR("on_get_jinshi", onGetJinshi),
};

KivSpiritEquipJewelLayer::KivSpiritEquipJewelLayer() = default;

// The carousel and the item box hold plain pointers to this page, so both must forget it before it
// goes. m_listening keeps the page from removing a handler it did not add, as when there was no
// item box at initialize().
KivSpiritEquipJewelLayer::~KivSpiritEquipJewelLayer() {
    if (m_carousel) {
        m_carousel->setEvent(nullptr);
        m_carousel->setDelegate(nullptr);
    }
    if (m_listening)
        if (BItemBox* box = BItemBox::getInstance())
            box->removeEventHandler(this);
}

KivSpiritEquipJewelLayer* KivSpiritEquipJewelLayer::layer(int petIndex) {
    KivSpiritEquipJewelLayer* page = fromLayout("spirit_equip_jewel.kivi");
    if (!page)
        return nullptr;
    // The index is set first because initialize() builds the carousel around it. It is a request:
    // loadSpiritScrollView() replaces it when that pet is not among the listed spirits.
    page->m_petIndex = petIndex;
    page->initialize();
    return page;
}

Pet* KivSpiritEquipJewelLayer::getPet() const {
    const PetManager* pets = PetManager::getInstance();
    return pets && m_petIndex >= 0 ? pets->getPetByIndex(m_petIndex) : nullptr;
}

// A true result also proves that SpiritAndAssisterManager exists, so loadSpiritScrollView() uses
// the instance without testing it again.
bool KivSpiritEquipJewelLayer::hasFiveStarsAndMoreSpirit() {
    const SpiritAndAssisterManager* rules = SpiritAndAssisterManager::getInstance();
    if (!rules)
        return false;
    std::vector<int> spirits;
    rules->getFiveStarsAndMoreSpiritIndex(spirits);
    return !spirits.empty();
}

// Shows one of two layouts. With no qualifying spirit it stops early, leaving the carousel, the
// attribute panel and the slots unbuilt, so the methods that use them have to cope with null
// pointers and empty lists.
void KivSpiritEquipJewelLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (BItemBox* box = BItemBox::getInstance()) {
        box->addEventHandler(this);
        m_listening = true;
    }
    setTouchEnabled(true);
    setTouchMode(ox::TouchMode::OneByOne);
    // The page just watches touches to tell taps from drags. If it swallowed them, the carousel
    // and the buttons beneath could miss them.
    setSwallowsTouches(false);
    teamui::show(m_hasSpiritLayer, false);
    teamui::show(m_noSpiritLayer, false);
    if (!hasFiveStarsAndMoreSpirit()) {
        teamui::show(m_noSpiritLayer, true);
        if (m_starLevel)
            m_starLevel->showStarLevel(5);
        teamui::show(m_lock, !evolveUnlocked());
        return;
    }
    teamui::show(m_hasSpiritLayer, true);
    teamui::show(m_nodeAttr, true);
    // This comes before the attribute panel, the slots and the animation because it may change
    // m_petIndex, and all three read the pet through getPet().
    loadSpiritScrollView();
    m_attrPanel = jewelui::putAttrPanel(m_scrollViewAttr);
    if (m_attrPanel)
        m_attrPanel->updateUi(getPet() ? getPet()->getAddBattleAttrInfo() : RoleBattleAttrInfo());
    initOriginalPosition();
    jewelui::bindHoles(m_slotNodes, m_slots);
    reloadAnimation();
    updateJewelCtrls();
}

// --- the spirit carousel

void KivSpiritEquipJewelLayer::loadSpiritScrollView() {
    m_cards.clear();
    m_carousel = teamui::makeCarousel(m_spiritScroll, this);
    if (!m_carousel)
        return;
    m_carousel->setDelegate(this);
    std::vector<int> spirits;
    SpiritAndAssisterManager::getInstance()->getFiveStarsAndMoreSpiritIndex(spirits);
    // A requested pet that is in the list stays chosen; otherwise the first listed spirit is
    // taken. With spirits 4, 7 and 9, a request for 7 keeps 7, while -1 or 5 gives 4.
    if (m_petIndex < 0 || std::find(spirits.begin(), spirits.end(), m_petIndex) == spirits.end())
        m_petIndex = spirits.empty() ? -1 : spirits.front();
    const float width = m_spiritScroll->getContentSize().width;
    const float height = kCardSpacing * static_cast<float>(spirits.size());
    m_carousel->setContentSize(ox::Size(width, height));
    ox::Node* content = m_carousel->getContainer();
    const PetManager* pets = PetManager::getInstance();
    for (size_t i = 0; i < spirits.size() && content && pets; ++i) {
        const Pet* pet = pets->getPetByIndex(spirits[i]);
        ox::Node* node = pet ? m_cardLayout.build() : nullptr;
        // A skipped spirit leaves a gap, since positions follow i and not the number of cards
        // built. m_cards then has fewer entries than spirits, so a place in m_cards must not be
        // used as a place in that list.
        if (!node)
            continue;
        Card card;
        card.node = node;
        card.face = node->getChildByTag(kCardFaceTag);
        card.hint = teamui::child(card.face, kCardHintTag);
        // This is the pet's index in PetManager, not the card's place in the carousel.
        // chooseCard() takes the place and reads the pet index from here.
        card.petIndex = spirits[i];
        ox::Node* group = teamui::child(card.face, kCardGroupTag);
        teamui::show(group, true);
        const RoleDbInfo& role = pet->getRoleInfo().getRoleDbInfo();
        teamui::showImage(teamui::child(group, 0), role.smallIcon);
        teamui::setText(teamui::child(group, 1), role.name);
        teamui::setText(teamui::child(group, 2), "lv" + std::to_string(pet->getRoleInfo().getLevel()));
        node->setName("spirit_card_" + std::to_string(spirits[i]));
        // Cards run downwards from the top of the content, with y growing upwards: the first lies
        // kCardTop below the top edge and each later one kCardSpacing lower.
        node->setPosition(width * 0.5f, height - kCardTop - static_cast<float>(i) * kCardSpacing);
        content->addChild(node);
        m_cards.push_back(card);
    }
    m_carousel->setContentOffset(m_carousel->minContainerOffset());
}

std::vector<ox::Node*> KivSpiritEquipJewelLayer::getCards() const {
    std::vector<ox::Node*> out;
    for (const Card& card : m_cards)
        out.push_back(card.node);
    return out;
}

float KivSpiritEquipJewelLayer::flagY() const {
    return teamui::worldY(m_centerFlag);
}

// Shifts the content by the gap between the centre flag and the card, both measured in world
// space. The gap is cut to a whole number: with the flag at 300 and the card at 219.5 the content
// rises by 80, not 80.5, and a gap below 1 moves nothing.
void KivSpiritEquipJewelLayer::scrollToFlag(const Card& card, bool animated) {
    if (!m_carousel)
        return;
    const float distance = static_cast<float>(static_cast<int>(flagY() - teamui::worldY(card.node)));
    m_carousel->setContentOffset(m_carousel->getContentOffset() + ox::Vec2(0, distance), animated);
}

// Jumps without animation, so the page opens with the chosen spirit already at the flag.
void KivSpiritEquipJewelLayer::initOriginalPosition() {
    for (const Card& card : m_cards)
        if (card.petIndex == m_petIndex)
            scrollToFlag(card, false);
}

// The index is a place in m_cards, and one outside the list is ignored. The card is centred even
// when its spirit is already chosen, so a short drag settles back; in that case the selected slot
// and the panels stay as they were.
void KivSpiritEquipJewelLayer::chooseCard(int index, bool animated) {
    if (index < 0 || index >= static_cast<int>(m_cards.size()))
        return;
    const Card& card = m_cards[static_cast<size_t>(index)];
    scrollToFlag(card, animated);
    if (card.petIndex == m_petIndex)
        return;
    m_petIndex = card.petIndex;
    // The selection belonged to the previous spirit. Clearing it before updateUi() makes
    // updateJewelInfo() fall back to the attributes and removes the slot frame.
    m_selectedSlot = -1;
    ox::EventLog::emit("jewel", "page shows spirit " + std::to_string(m_petIndex));
    updateUi();
}

void KivSpiritEquipJewelLayer::reloadAnimation() {
    if (const Pet* pet = getPet())
        if (m_monsterCtrl)
            m_monsterCtrl->initRole(pet->getRoleInfo().getId(), false);
}

// --- refreshes

void KivSpiritEquipJewelLayer::updateUi() {
    if (m_attrPanel)
        m_attrPanel->updateUi(getPet() ? getPet()->getAddBattleAttrInfo() : RoleBattleAttrInfo());
    reloadAnimation();
    // The slots go before the info panel, because updateJewelInfo() tells an empty slot from a
    // filled one by whether the slot's empty view is visible.
    updateJewelCtrls();
    updateJewelInfo();
    updateSpiritsHint();
}

void KivSpiritEquipJewelLayer::updateSpiritsHint() {
    const PetManager* pets = PetManager::getInstance();
    for (const Card& card : m_cards) {
        const Pet* pet = pets ? pets->getPetByIndex(card.petIndex) : nullptr;
        // The chosen spirit's card carries no hint, as its slots show their own marks. Changing
        // the spirit therefore means refreshing every card, not just the new one.
        teamui::show(card.hint, pet && pet->hasSpiritJewelHint() && card.petIndex != m_petIndex);
    }
}

void KivSpiritEquipJewelLayer::updateJewelCtrls() {
    const Pet* pet = getPet();
    for (int i = 0; i < jewelui::kHoleCount; ++i) {
        jewelui::Hole& slot = m_slots[static_cast<size_t>(i)];
        const int level = slotLevel(i);
        // A pet exactly at the slot's level has it open: for level 30, a pet at 29 is locked out
        // and one at 30 is not. Without a pet all slots are locked.
        const bool locked = !pet || pet->getRoleInfo().getLevel() < level;
        jewelui::showHole(slot, locked, "lv" + std::to_string(level), pet ? pet->getJewel(i) : JewelDbInfo(), false);
        // The can-equip mark shows for every open slot the manager calls ready, not only empty ones.
        teamui::show(slot.hint, pet && !locked && pet->hasJewelCanEquip(i) && i != m_selectedSlot);
        teamui::show(slot.frame, i == m_selectedSlot);
    }
}

// Hides all the panels first, then shows the ones for the current state, so nothing of the
// previous state stays visible. The list and its empty notice are switched on by
// loadJewelScrollView().
void KivSpiritEquipJewelLayer::updateJewelInfo() {
    teamui::show(m_nodeScrollView, false);
    teamui::show(m_nodeEmbed, false);
    teamui::show(m_scrollView, false);
    teamui::show(m_emptyLayer, false);
    teamui::show(m_nodeAttr, false);
    const Pet* pet = getPet();
    if (m_selectedSlot < 0 || !pet) {
        teamui::show(m_nodeAttr, true);
        return;
    }
    const jewelui::Hole& slot = m_slots[static_cast<size_t>(m_selectedSlot)];
    if (slot.empty && slot.empty->isVisible()) {
        teamui::show(m_nodeScrollView, true);
        loadJewelScrollView();
        return;
    }
    teamui::show(m_nodeEmbed, true);
    const JewelDbInfo& jewel = pet->getJewel(m_selectedSlot);
    teamui::setText(m_jewelName, kiv::itemRow(jewel.id).name);
    if (m_equipCtrl)
        m_equipCtrl->initialize(jewel.id, 1);
    teamui::setText(m_jewelEffect, jewelui::effectText(jewel));
}

// Compares by the attribute a jewel adds, not by its id, so two different jewels that add the same
// attribute count as the same type. Empty slots, with id 0, are skipped, and a jewel id without a
// row gives false.
bool KivSpiritEquipJewelLayer::isEquipSameTypeJewel(unsigned jewelId) const {
    const Pet* pet = getPet();
    JewelDbInfo row;
    row.id = jewelId;
    if (!pet || !SpiritAndAssisterManager::fillJewelDbInfo(row))
        return false;
    for (int i = 0; i < jewelui::kHoleCount; ++i)
        if (pet->getJewel(i).id != 0 && pet->getJewel(i).addAttrType == row.addAttrType)
            return true;
    return false;
}

// Rebuilds the list from nothing. m_rows is emptied first because its entries point at the row
// nodes of the previous list. The scroll view is shown even with no candidates, together with the
// empty notice.
void KivSpiritEquipJewelLayer::loadJewelScrollView() {
    m_rows.clear();
    const Pet* pet = getPet();
    m_candidates.clear();
    if (pet)
        m_candidates = jewelui::candidates(
            [pet](int hole) -> const JewelDbInfo& { return pet->getJewel(hole); }, -1,
            &SpiritAndAssisterManager::fillJewelDbInfo);
    teamui::show(m_emptyLayer, m_candidates.empty());
    teamui::show(m_scrollView, true);
    jewelui::listRows(
        m_scrollView, m_candidates,
        [this](unsigned id) {
            KivJewelItemLayer* row = KivJewelItemLayer::layer(static_cast<BEquipmentInfo*>(nullptr), 0, id,
                                                              nullptr, &m_jewelRows);
            // A null row is handed back without being recorded, so m_rows holds just the rows that
            // were really made.
            if (!row)
                return row;
            row->setRoleJewelType(ROLE_JEWEL_TYPE_SPIRIT);
            // The page fits the jewel itself: the row's own handler would fit it into equipment.
            if (ox::ControlButton* button = row->getEquipButton()) {
                button->removeAllTargets();
                button->addTargetWithActionForControlEvents(this, &KivSpiritEquipJewelLayer::onEquipJewel,
                                                            ox::ControlEvent::TouchUpInside);
            }
            // The button is kept so that onEquipJewel() can find the jewel id from its sender. It
            // may be null, which is why that method rejects a null sender.
            m_rows.push_back(Row{row, id, row->getEquipButton()});
            return row;
        },
        kRowSpacing, kRowHeight);
}

// --- listeners

void KivSpiritEquipJewelLayer::onItemBoxItemChanged() {
    // Keeps the candidate list in step with the inventory while an empty slot is selected. It can
    // run in the middle of onEquipJewel(), when deleteItem() reports the change.
    updateJewelInfo();
}

// Snaps to the nearest card only after a real drag. A tap leaves m_moved false and is handled by
// onTouchEnded(), so the two do not both choose a card.
void KivSpiritEquipJewelLayer::onScollViewTouchEnd() {
    if (!m_moved)
        return;
    chooseCard(teamui::nearestCard(getCards(), flagY()), true);
}

void KivSpiritEquipJewelLayer::scrollViewDidScroll(ox::ScrollView* view) {
    // Other views are ignored, and so are calls that arrive while the carousel is still being made
    // and m_carousel is not yet set.
    if (!view || view != m_carousel || !m_spiritScroll)
        return;
    const float half = m_spiritScroll->getContentSize().height * 0.5f;
    // half is the divisor below, so a frame without height has to stop here.
    if (half <= 0)
        return;
    const float y0 = flagY();
    for (const Card& card : m_cards) {
        if (!card.face)
            continue;
        const float d = static_cast<float>(std::abs(static_cast<int>(y0 - teamui::worldY(card.node))));
        // Cards shrink and fade with their distance from the flag. With half at 200, a card 100
        // away gets scale 0.8 and opacity 177.5, stored as 177; at 200 away it gets 0.6 and 100.
        card.face->setScale(1 - 0.4f * d / half);
        const float opacity = std::max(0.0f, 255 - 155 * d / half);
        // The opacity must lie within 0 to 255 before the cast to a byte. At a distance of 400
        // with half at 200 the formula gives -55, which the clamp above turns into 0.
        Helper::setNodeOpacity(card.face, static_cast<uint8_t>(std::min(255.0f, opacity)));
    }
}

void KivSpiritEquipJewelLayer::scrollViewDidZoom(ox::ScrollView* /*view*/) {}

// Also runs when the page comes back after a scene pushed over it, such as the bag or spirit
// evolution, where the hints may have changed.
void KivSpiritEquipJewelLayer::onEnter() {
    KivScreen::onEnter();
    updateSpiritsHint();
}

// Returning true claims the touch, which is what makes the move and end calls arrive. A page that
// is hidden, itself or through a parent, declines it. m_moved is reset here so that an earlier
// drag does not spoil this tap.
bool KivSpiritEquipJewelLayer::onTouchBegan(ox::Touch* touch) {
    if (!touch || !jewelui::shownToRoot(this))
        return false;
    m_moved = false;
    m_touchStartY = touch->getLocation().y;
    return true;
}

// Once set, the flag stays for the rest of the touch: dragging away and back to the start is still
// a drag. Movement up to kTapDistance is tolerated as a tap.
void KivSpiritEquipJewelLayer::onTouchMoved(ox::Touch* touch) {
    if (touch && std::fabs(touch->getLocation().y - m_touchStartY) > kTapDistance)
        m_moved = true;
}

void KivSpiritEquipJewelLayer::onTouchEnded(ox::Touch* touch) {
    if (!touch || m_moved)
        return;
    const ox::Vec2 point = touch->getLocation();
    for (size_t k = 0; k < m_cards.size(); ++k) {
        const Card& card = m_cards[k];
        // The chosen card is skipped, so tapping it changes nothing. The first other card under
        // the finger wins, and k is its place in m_cards, as chooseCard() expects.
        if (!card.face || card.petIndex == m_petIndex)
            continue;
        if (jewelui::hits(card.face, point)) {
            chooseCard(static_cast<int>(k), true);
            return;
        }
    }
}

// --- buttons

void KivSpiritEquipJewelLayer::onJewel(ox::Ref* sender, unsigned int /*controlEvent*/) {
    // Walks the slots in order and stops at the first locked one. With slots 0 to 2 open and 3
    // locked, a press on slot 1 is found, while one on slot 4 ends the walk at 3 and leaves the
    // selection alone.
    for (int i = 0; i < jewelui::kHoleCount; ++i) {
        const jewelui::Hole& slot = m_slots[static_cast<size_t>(i)];
        if (slot.lock && slot.lock->isVisible())
            return;  // a locked slot and every later one cannot be chosen
        if (sender && slot.button == sender) {
            m_selectedSlot = i;
            updateJewelCtrls();
            updateJewelInfo();
            return;
        }
    }
}

void KivSpiritEquipJewelLayer::onEquipJewel(ox::Ref* sender, unsigned int /*controlEvent*/) {
    Pet* pet = getPet();
    BItemBox* box = BItemBox::getInstance();
    // A jewel goes only into a selected, empty slot. A filled one must be emptied through
    // onDetach() first, so no fitted jewel is overwritten and lost.
    if (!pet || !box || m_selectedSlot < 0 || pet->getJewel(m_selectedSlot).id != 0)
        return;
    for (const Row& row : m_rows) {
        if (!sender || row.button != sender)
            continue;
        const unsigned id = row.jewelId;
        // The count is asked for again at the press, since the row shows the stock as it was when
        // the list was built.
        if (box->getItemCount(id) < 1)
            return;
        const int slot = m_selectedSlot;
        ox::EventLog::emit("jewel", std::to_string(id) + " fitted into spirit slot " + std::to_string(slot));
        // The rows are rebuilt by the inventory change below: nothing of `row` is used after it.
        pet->setJewel(slot, id);
        // The jewel is already in the pet at this point, so a list rebuilt by the change report
        // sees the slot as taken. The two refreshes after it then switch the panel from the list
        // to the fitted jewel.
        box->deleteItem(id, 1);
        updateJewelCtrls();
        updateJewelInfo();
        // The loop must end here, because m_rows may have been rebuilt while it was being walked.
        return;
    }
}

void KivSpiritEquipJewelLayer::onDetach(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    Pet* pet = getPet();
    if (!pet || m_selectedSlot < 0)
        return;
    // The id is copied before removeJewel() empties the slot, as it is still needed to put the
    // jewel back into the inventory.
    const unsigned id = pet->getJewel(m_selectedSlot).id;
    if (id == 0)
        return;
    ox::EventLog::emit("jewel", std::to_string(id) + " taken out of spirit slot " + std::to_string(m_selectedSlot));
    pet->removeJewel(m_selectedSlot);
    if (BItemBox* box = BItemBox::getInstance())
        box->addItem(id, 1, true);
    updateJewelCtrls();
    // The slot stays selected and now counts as empty, so this brings up the list of jewels to fit
    // in place of the one removed.
    updateJewelInfo();
}

void KivSpiritEquipJewelLayer::onSpiritEvolve(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (!evolveUnlocked()) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(LockUiManager::getInstance()->getUnlockString(kEvolveButton).c_str());
        return;
    }
    // The new scene is pushed, not swapped in, so this page stays underneath and is entered again
    // when the player returns. A scene that could not be made is not pushed.
    if (ox::Scene* scene = KivSpriteEvolveScene::scene(0))
        ox::Director::getInstance()->pushScene(scene);
}

void KivSpiritEquipJewelLayer::onJinshi(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (ox::Scene* bag = KivPackageScene::scene(kPackageJewelTab))
        ox::Director::getInstance()->pushScene(bag);
}

void KivSpiritEquipJewelLayer::onGetJinshi(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // This guide is a popup over the current scene, so unlike the two handlers above it does not
    // make the page leave and enter again.
    kiv::addToRunningScene(KivJewelGuideLayer::layer(), kJewelGuideZOrder);
}
