/*
 * Builds a vertical carousel of pet rows and keeps one pet, m_selected, as the subject of the
 * preview and of every button. A drag that settles or a tap on a row changes the selection through
 * select, after which updateUiInfo redraws the texts and buttons from the pet's own state. Buying
 * runs in two steps, a message box and then its OK callback, while following and switching act at
 * once. The rows hold pointers to pets obtained from FollowPetManager, so state changed here is
 * seen by whatever else reads those pets.
 */
#include "hero/KivFollowPetExChangeLayer.h"

#include <cmath>

#include "BItemBox.h"
#include "Helper.h"
#include "Hero.h"
#include "Pet/PetUi.h"
#include "TextDb.h"
#include "WorldLayer.h"
#include "battle/TeamUi.h"
#include "bigmap/BigMapScreens.h"
#include "controls/ControlButton.h"
#include "hero/FollowPet.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowPetLayer.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivControlLayer.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "shop/KivDiamondQuickBuyLayer.h"
#include "sprite/Sprite.h"

namespace {

// Tags are looked up among direct children only, so the same numbers can be used again at each
// depth: row, then frame, then the unlocked or locked look.
enum RowTag { kFrameTag = 0 };
enum FrameTag { kUnlockedTag = 0, kLockedTag = 1, kFollowingTag = 2 };
enum LookTag { kIconTag = 0, kNameTag = 1 };
constexpr int kMessageBoxZOrder = 10;
// The follow_pet table's condition types.
constexpr int kConditionDiamond = 1;
constexpr int kConditionFame = 2;

}  // namespace

const std::vector<KivFollowPetExChangeLayer::Member> KivFollowPetExChangeLayer::kMembers = {
    KIV_MEMBER("scroll_node", m_scrollNode),
    KIV_MEMBER("desc", m_desc),
    KIV_MEMBER("func_title", m_funcTitle),
    KIV_MEMBER("func_desc", m_funcDesc),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("boss_ctrl", m_bossCtrl),
    KIV_MEMBER("lock_node", m_lockNode),
    KIV_MEMBER("condition_ttf", m_conditionTtf),
    KIV_MEMBER("buy_node", m_buyNode),
    KIV_MEMBER("diamond", m_diamond),
    KIV_MEMBER("buy_icon", m_buyIcon),
    KIV_MEMBER("btn_buy", m_btnBuy),
    KIV_MEMBER("btn_follow", m_btnFollow),
    KIV_MEMBER("follow_node", m_followNode),
    KIV_MEMBER("turn_ttf", m_turnTtf),
    KIV_MEMBER("btn_turn_on", m_btnTurnOn),
    KIV_MEMBER("btn_turn_off", m_btnTurnOff),
};

const std::vector<KivSelector> KivFollowPetExChangeLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),     KIV_SELECTOR("on_buy", onBuy),
    KIV_SELECTOR("on_follow", onFollow),   KIV_SELECTOR("on_turn_on", onTurnOn),
    KIV_SELECTOR("on_turn_off", onTurnOff),
};

KivFollowPetExChangeLayer* KivFollowPetExChangeLayer::layer() {
    KivFollowPetExChangeLayer* chooser = fromLayout("change_follow_pet.kivi");
    if (chooser)
        chooser->initialize();
    return chooser;
}

// The order matters: the rows need the carousel, moveFollowPet needs the selection that
// initScrollView makes, and updateUiInfo shows that selection.
void KivFollowPetExChangeLayer::initialize() {
    m_scrollView = teamui::makeCarousel(m_scrollNode, this);
    if (m_scrollView)
        m_scrollView->setDelegate(this);
    initScrollView();
    moveFollowPet();
    updateUiInfo();
}

// Rebuilds m_items and picks the starting selection: the pet that is following, else the first
// row, else null when there are no rows. Later methods treat a null selection as nothing to do.
void KivFollowPetExChangeLayer::initScrollView() {
    m_items.clear();
    m_selected = nullptr;
    FollowPetManager* manager = FollowPetManager::getInstance();
    if (!manager || !m_scrollView)
        return;
    std::vector<FollowPetDbInfo> rows;
    manager->getFollowPetDbInfos(rows);
    const float count = float(rows.size());
    const float width = m_scrollView->getViewSize().width;
    // The height counts every table row, so 5 rows of 136 give a content 680 high.
    m_scrollView->setContentSize(ox::Size(width, count * kRowHeight));
    ox::Node* container = m_scrollView->getContainer();
    for (size_t i = 0; i < rows.size(); ++i) {
        PetItemCtrl item;
        item.pet = manager->getFollowPet(rows[i].follow_pet_id);
        item.root = m_rowLayout.build();
        // A table row without a layout or a pet is left out of m_items but keeps its place in the
        // content, because positions use i. An index into m_items is therefore not necessarily a
        // table index. The check also lets the other methods use item.pet without testing it.
        if (!item.root || !item.pet)
            continue;
        item.root->setName("follow_pet_row_" + std::to_string(rows[i].follow_pet_id));
        // Y grows upwards, so the first row goes to the top, centred in its slot: with 5 rows, row
        // 0 is at 680 - 68 = 612, row 1 at 476 and row 4 at 68.
        item.root->setPosition(width / 2, count * kRowHeight - kRowHeight / 2 - kRowHeight * float(i));
        if (container)
            container->addChild(item.root);
        item.frame = item.root->getChildByTag(kFrameTag);
        item.unlocked = teamui::child(item.frame, kUnlockedTag);
        item.locked = teamui::child(item.frame, kLockedTag);
        item.following = teamui::child(item.frame, kFollowingTag);
        initFollowPetItem(item);
        if (item.pet->isFollowing())
            m_selected = item.pet;
        m_items.push_back(item);
    }
    if (!m_selected && !m_items.empty())
        m_selected = m_items.front().pet;
}

// Sets every part from the pet's current state and keeps nothing between calls, so it serves both
// for building a row and for refreshing it after a purchase.
void KivFollowPetExChangeLayer::initFollowPetItem(PetItemCtrl& item) {
    BigMapScreens::show(item.following, false);
    const RoleDbInfo& role = item.pet->getRoleDbInfo();
    teamui::showImage(teamui::child(item.unlocked, kIconTag), role.smallIcon);
    teamui::showImage(teamui::child(item.locked, kIconTag), role.smallIcon);
    teamui::setText(teamui::child(item.unlocked, kNameTag), role.name);
    const bool locked = item.pet->isLocked();
    BigMapScreens::show(item.locked, locked);
    BigMapScreens::show(item.unlocked, !locked);
    BigMapScreens::show(item.following, item.pet->isFollowing());
}

void KivFollowPetExChangeLayer::updatePetItemCtrl() {
    for (PetItemCtrl& item : m_items)
        initFollowPetItem(item);
}

// Compares the rows' present places with the marker, so the answer changes as the carousel
// scrolls.
int KivFollowPetExChangeLayer::nearestItem() const {
    std::vector<ox::Node*> rows;
    for (const PetItemCtrl& item : m_items)
        rows.push_back(item.root);
    return teamui::nearestCard(rows, teamui::focusY(m_scrollNode, kMarkerTag));
}

void KivFollowPetExChangeLayer::scrollToMarker(const PetItemCtrl& item) {
    if (!m_scrollView || !item.root)
        return;
    // The offset moves the content by the gap between marker and row: a marker at 400 and a row at
    // 264 give +136, which lifts the content by one row. Both heights are read in world space
    // because the row moves with the container and the marker does not.
    const float distance = teamui::focusY(m_scrollNode, kMarkerTag) - teamui::worldY(item.root);
    m_scrollView->setContentOffset(m_scrollView->getContentOffset() + ox::Vec2(0, distance), true);
}

void KivFollowPetExChangeLayer::moveFollowPet() {
    for (const PetItemCtrl& item : m_items)
        if (item.pet == m_selected)
            scrollToMarker(item);
}

// Takes an index into m_items; the -1 that nearestItem gives for an empty list is ignored here. It
// only scrolls and records the pet, so callers must run updateUiInfo afterwards to bring the
// preview into line.
void KivFollowPetExChangeLayer::select(int index) {
    if (index < 0 || index >= int(m_items.size()))
        return;
    scrollToMarker(m_items[size_t(index)]);
    m_selected = m_items[size_t(index)].pet;
}

void KivFollowPetExChangeLayer::scrollViewDidScroll(ox::ScrollView* view) {
    if (!view || view != m_scrollView)
        return;
    // Half the view height is the scale for the shading, so a view without height is turned away
    // before it is used.
    const float half = view->getViewSize().height / 2;
    if (half <= 0)
        return;
    const float marker = teamui::focusY(m_scrollNode, kMarkerTag);
    for (const PetItemCtrl& item : m_items) {
        if (!item.frame)
            continue;
        // The distance is cut to whole units, so 40.7 counts as 40, and it has no sign: rows
        // equally far above and below the marker look alike.
        const float distance = float(int(std::fabs(marker - teamui::worldY(item.root))));
        teamui::shadeByDistance(item.frame, distance, half);
    }
}

// Settles the carousel after a drag by snapping to the nearest row, then refreshes the preview and
// the marks of the rows.
void KivFollowPetExChangeLayer::onScollViewTouchEnd() {
    select(nearestItem());
    updateUiInfo();
    updatePetItemCtrl();
}

void KivFollowPetExChangeLayer::onEnter() {
    KivScreen::onEnter();
    setTouchMode(ox::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // The layer only watches for taps, so touches are not swallowed and can go on to the scroll
    // view for dragging.
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void KivFollowPetExChangeLayer::onExit() {
    setTouchEnabled(false);
    KivScreen::onExit();
}

bool KivFollowPetExChangeLayer::onTouchBegan(ox::Touch* touch) {
    if (!touch || !isVisible())
        return false;
    // Each touch starts as a possible tap; onTouchMoved withdraws that once the finger has gone
    // too far.
    m_moved = false;
    m_touchStartY = touch->getLocation().y;
    return true;
}

void KivFollowPetExChangeLayer::onTouchMoved(ox::Touch* touch) {
    // Only vertical travel from the starting point counts, and the flag stays set even if the
    // finger comes back. With a limit of 3, a start at 200 and a move to 204 is a drag, while 203
    // is still a tap.
    if (touch && std::fabs(touch->getLocation().y - m_touchStartY) > kTapDistance)
        m_moved = true;
}

void KivFollowPetExChangeLayer::onTouchEnded(ox::Touch* touch) {
    if (!touch || m_moved)
        return;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PetItemCtrl& item = m_items[i];
        ox::Node* parent = item.frame ? item.frame->getParent() : nullptr;
        // The selected pet is passed over, since tapping it would change nothing.
        if (!parent || item.pet == m_selected)
            continue;
        // A bounding box is expressed in the parent's coordinates, so the touch is converted to
        // the parent's space and not to the frame's own. The box includes the frame's scale, so
        // the area that can be tapped follows the size the row is drawn at.
        if (!item.frame->getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation())))
            continue;
        select(int(i));
        updateUiInfo();
        return;
    }
}

// Redraws the whole preview from the selected pet. It first resets the panel to the locked look
// with all optional controls hidden, then turns on what the pet's state calls for, so nothing
// remains from the pet shown before.
void KivFollowPetExChangeLayer::updateUiInfo() {
    if (!m_selected)
        return;
    const FollowPetDbInfo* row = m_selected->getFollowPetDbInfo();
    if (m_bossCtrl)
        m_bossCtrl->initRole(m_selected->getFollowPetId());
    teamui::setText(m_desc, row ? row->desc : "");
    teamui::setText(m_funcTitle, row ? row->func_title : "");
    teamui::setText(m_funcDesc, row ? row->func_desc : "");
    teamui::setText(m_name, m_selected->getRoleDbInfo().name);

    BigMapScreens::show(m_lockNode, true);
    // The casts give the braced list a single element type, which the differing member types would
    // not.
    for (ox::Node* node : {static_cast<ox::Node*>(m_buyNode), m_followNode, static_cast<ox::Node*>(m_btnTurnOff),
                           static_cast<ox::Node*>(m_btnTurnOn), static_cast<ox::Node*>(m_btnFollow)})
        BigMapScreens::show(node, false);
    const bool locked = m_selected->isLocked();
    if (!locked) {
        // An unlocked pet loses the lock panel, and the follow button appears only if it is not
        // the follower already.
        BigMapScreens::show(m_lockNode, false);
        if (!m_selected->isFollowing())
            BigMapScreens::show(m_btnFollow, true);
    }
    const int condition = row ? row->condition : 0;
    const int conditionType = row ? row->condition_type : 0;
    // A diamond pet states its price on the buy control instead of in the condition text, and the
    // control shows only while the pet is locked.
    if (conditionType == kConditionDiamond) {
        teamui::setText(m_conditionTtf, "");
        if (locked) {
            teamui::setText(m_diamond, std::to_string(condition));
            BigMapScreens::show(m_buyNode, true);
        }
    } else if (conditionType == kConditionFame) {
        char text[256];
        formatText(text, sizeof text, TextDb::getText("follow_pet_fame").c_str(), condition);
        teamui::setText(m_conditionTtf, text);
    }
    // The switch needs three things at once: a pet with this function, unlocked, and following
    // now.
    if (row && row->func_type == FollowPetFuncMissEnemy && !locked && m_selected->isFollowing()) {
        BigMapScreens::show(m_followNode, true);
        // m_btnTurnOn is the button visible while the function is open and m_btnTurnOff the one
        // visible while it is closed; onTurnOn and onTurnOff keep the same pairing.
        BigMapScreens::show(m_selected->isFuncOpen() ? static_cast<ox::Node*>(m_btnTurnOn)
                                                     : static_cast<ox::Node*>(m_btnTurnOff),
                            true);
    }
}

// Only asks for confirmation. This layer is the box's listener, so the purchase itself happens in
// onMessageBoxOkBtn.
void KivFollowPetExChangeLayer::onBuy(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_selected)
        return;
    const FollowPetDbInfo* row = m_selected->getFollowPetDbInfo();
    char text[256];
    formatText(text, sizeof text, TextDb::getText("follow_pet_buy").c_str(), row ? row->condition : 0);
    KivMessageBoxLayer* box = KivMessageBoxLayer::layer(this, text, TextDb::getText("OK").c_str(),
                                                        TextDb::getText("Cancel").c_str());
    if (box)
        addChild(box, kMessageBoxZOrder);
}

// Reads the price again from the pet selected now, not from the text in the box. When there is no
// selected row, the pet is not a diamond one or the item box is absent, it buys nothing and just
// closes the box.
void KivFollowPetExChangeLayer::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    const FollowPetDbInfo* row = m_selected ? m_selected->getFollowPetDbInfo() : nullptr;
    BItemBox* items = BItemBox::getInstance();
    if (row && row->condition_type == kConditionDiamond && items) {
        const int price = row->condition;
        if (items->getDiamond() < price) {
            // Only the missing amount is asked for: a price of 100 with 60 diamonds held opens the
            // quick buy for 40. The return leaves the message box in place, and the pet is not
            // marked as bought.
            KivDiamondQuickBuyLayer::openOver(nullptr, price - items->getDiamond());
            return;
        }
        // The diamonds are taken and the pet marked before the redraw, which reads the new lock
        // state. The save is requested last so that it comes after both changes.
        items->decDiamond(price, DEC_DIAMOND_FOLLOW_PET);
        m_selected->setBuyed();
        updateUiInfo();
        updatePetItemCtrl();
        petui::requestSave();
    }
    if (box)
        box->removeFromParent();
}

void KivFollowPetExChangeLayer::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
}

void KivFollowPetExChangeLayer::onFollow(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_selected || m_selected->isFollowing())
        return;
    // Every row's pet is cleared before one is set, so no two pets of the carousel follow at the
    // same time.
    for (PetItemCtrl& item : m_items) {
        item.pet->setFollowing(false);
        BigMapScreens::show(item.following, false);
    }
    m_selected->setFollowing(true);
    for (PetItemCtrl& item : m_items)
        if (item.pet == m_selected)
            BigMapScreens::show(item.following, true);
    // The pet beside the hero reloads its look from the manager's following pet, so this must come
    // after the flags have changed.
    const WorldLayer* world = WorldLayer::getInstance();
    if (KivFollowPetLayer* pet = world && world->getHero() ? world->getHero()->getFollowPetLayer() : nullptr)
        pet->resetFollowingPet();
    updateUiInfo();
}

void KivFollowPetExChangeLayer::onTurnOn(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const FollowPetDbInfo* row = m_selected ? m_selected->getFollowPetDbInfo() : nullptr;
    // Checked here as well as in updateUiInfo, so the flag is not changed for a pet with another
    // function.
    if (!row || row->func_type != FollowPetFuncMissEnemy)
        return;
    m_selected->setFuncOpen(true);
    BigMapScreens::show(m_btnTurnOn, true);
    BigMapScreens::show(m_btnTurnOff, false);
}

void KivFollowPetExChangeLayer::onTurnOff(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const FollowPetDbInfo* row = m_selected ? m_selected->getFollowPetDbInfo() : nullptr;
    if (!row || row->func_type != FollowPetFuncMissEnemy)
        return;
    m_selected->setFuncOpen(false);
    BigMapScreens::show(m_btnTurnOff, true);
    BigMapScreens::show(m_btnTurnOn, false);
}

void KivFollowPetExChangeLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
