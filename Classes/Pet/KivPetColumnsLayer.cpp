/*
 * Runs the roster page: a grid of cages beside the details of one selected pet. updateItems()
 * rebuilds the grid and m_cells from the managers, while updateUi() rewrites the detail side and
 * the selection marks from m_selected, a water id where 0 means none. Rebuilding makes fresh
 * cells, so where both run, updateItems() comes first. Popups get this page as listener, and their
 * callbacks refresh it. Buying a cage passes from onExpand() through the message box to
 * onMessageBoxOkBtn(), or by way of the coin popup to onKivLackCoinLayerUse().
 */
#include "Pet/KivPetColumnsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "Pet.h"
#include "Pet/KivPetColumnsAttrLayer.h"
#include "Pet/KivPetColumnsItemCtrl.h"
#include "Pet/KivStarLevelCtrl.h"
#include "Pet/PetRename.h"
#include "PetManager.h"
#include "TextDb.h"
#include "base/EventLog.h"
#include "battle/TeamLaterLink.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"

namespace {

using teamui::setText;
using teamui::show;

// The page constructed last. getInstance() returns it without creating one, so callers must expect
// null.
KivPetColumnsLayer* g_instance = nullptr;

PetManager* pets() {
    return PetManager::getInstance();
}

std::string number(int value) {
    return std::to_string(value);
}

void report(const std::string& line) {
    ox::EventLog::emit("pets", line);
}

}  // namespace

const std::vector<KivPetColumnsLayer::Member> KivPetColumnsLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("preview_layer", m_previewLayer),
    KIV_MEMBER("pet_name", m_petName),
    KIV_MEMBER("rename_container", m_renameContainer),
    KIV_MEMBER("pet_big_icon", m_petBigIcon),
    KIV_MEMBER("scroll_container", m_scrollContainer),
    KIV_MEMBER("skill_column_ratio", m_skillColumnRatio),
    KIV_MEMBER("reform_btn", m_reformBtn),
    KIV_MEMBER("jewel_btn", m_jewelBtn),
    KIV_MEMBER("layer_abstract", m_layerAbstract),
    KIV_MEMBER("fight_type", m_fightType),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER("quality", m_quality),
    KIV_MEMBER("skill_column_count", m_skillColumnCount),
    KIV_MEMBER("first_meet_time", m_firstMeetTime),
    KIV_MEMBER("evolve_count", m_evolveCount),
    KIV_MEMBER("together_fight_count", m_togetherFightCount),
    KIV_MEMBER("pet_level", m_petLevel),
    KIV_MEMBER("pet_daohang", m_petDaohang),
    KIV_MEMBER("exp_info", m_expInfo),
    KIV_MEMBER("layer_attr", m_layerAttr),
    KIV_MEMBER("attr_scrollview", m_attrScrollview),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("detail_layer", m_detailLayer),
    KIV_MEMBER("gray_layer", m_grayLayer),
    KIV_MEMBER("top_flag", m_topFlag),
    KIV_MEMBER("bottom_flag", m_bottomFlag),
    KIV_MEMBER("quick_upgrade_btn", m_quickUpgradeBtn),
    KIV_MEMBER("cannot_upgrade_label", m_cannotUpgradeLabel),
};

// Only the page's fixed buttons are bound by name; the cells' select and expand buttons are made
// anew by updateItems(), which attaches their handlers itself.
const std::vector<KivSelector> KivPetColumnsLayer::kSelectors = {
    KIV_SELECTOR("on_free_your_pet", onFreeYourPet),
    KIV_SELECTOR("on_rename", onRename),
    KIV_SELECTOR("on_quick_upgrade", onQuickUpgrade),
    KIV_SELECTOR("on_reform", onPetReform),
    KIV_SELECTOR("on_jewel", onJewel),
    KIV_SELECTOR("on_skill_column", onSkillColumn),
};

KivPetColumnsLayer::KivPetColumnsLayer() {
    g_instance = this;
}

KivPetColumnsLayer::~KivPetColumnsLayer() {
    // The tab controller and the grid may be held elsewhere and outlive the page, so they must not
    // keep a pointer to it.
    if (m_tabController)
        m_tabController->setEventHandler(nullptr);
    if (m_gridView)
        m_gridView->setDelegate(nullptr);
    // A newer page may already have registered itself, and destroying the older one must not
    // unregister it.
    if (g_instance == this)
        g_instance = nullptr;
    m_cells.clear();
}

KivPetColumnsLayer* KivPetColumnsLayer::layer() {
    KivPetColumnsLayer* page = fromLayout("pet_columns.kivi");
    if (page)
        page->initialize();
    return page;
}

KivPetColumnsLayer* KivPetColumnsLayer::getInstance() {
    return g_instance;
}

void KivPetColumnsLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (m_scrollContainer) {
        m_gridView = ox::ScrollView::create(m_scrollContainer->getContentSize());
        m_gridView->setDirection(ox::ScrollViewDirection::Vertical);
        m_gridView->setTag(kScrollViewTag);
        m_gridView->setTouchPriority(kScrollTouchPriority);
        m_gridView->setDelegate(this);
        m_gridView->setName("pet_grid");
        m_scrollContainer->addChild(m_gridView);
    }
    m_attrLayer = KivPetColumnsAttrLayer::layer();
    if (m_attrLayer && m_attrScrollview && m_attrScrollview->getContainer()) {
        m_attrScrollview->getContainer()->addChild(m_attrLayer);
        if (const ox::Node* content = m_attrLayer->getContent())
            m_attrScrollview->setContentSize(content->getContentSize());
        const ox::Vec2 offset = m_attrScrollview->getContentOffset();
        // Lines up the top of the panel with the top of the view: from offset 0, a view 300 high
        // over content 500 high gives 300 - 500 = -200. The content size has to be set before
        // this.
        m_attrScrollview->setContentOffset(
            ox::Vec2(offset.x, offset.y + m_attrScrollview->getViewSize().height -
                                   m_attrScrollview->getContentSize().height),
            true);
    }
    if (m_tabController)
        m_tabController->setEventHandler(this);
    // The grid view and the attribute panel have been set up by now. The cells must be recorded
    // before showDefaultView(), whose updateUi() sets their marks.
    updateItems();
    onTabSelected(0);
    showDefaultView();
}

// --- rules

std::vector<Pet*> KivPetColumnsLayer::orderedPets() {
    // Battle team first in list order, then the rest by falling level. With A at level 5, B at 9
    // in the team, C at 12 and D at 5, the result is B, C, A, D.
    std::vector<Pet*> team;
    std::vector<Pet*> others;
    const PetManager* manager = pets();
    const int count = manager ? manager->getMypetCount() : 0;
    for (int i = 0; i < count; ++i) {
        Pet* pet = manager->getPetByIndex(i);
        if (!pet)
            continue;
        if (manager->isPetJoinBattle(static_cast<unsigned>(pet->getWaterId())))
            team.push_back(pet);
        else
            others.push_back(pet);
    }
    // Equal levels keep the list order, so the grid does not reshuffle between rebuilds.
    std::stable_sort(others.begin(), others.end(), [](const Pet* a, const Pet* b) {
        return a->getRoleInfo().getLevel() > b->getRoleInfo().getLevel();
    });
    team.insert(team.end(), others.begin(), others.end());
    return team;
}

int KivPetColumnsLayer::skillSlotCount(const Pet* pet) {
    if (!pet)
        return 0;
    return pet->getSkillSlotCount();
}

PetCageDbInfo KivPetColumnsLayer::nextCageRow() {
    PetCageDbInfo row;
    const PetManager* manager = pets();
    row.cageIndex = manager ? manager->getCageCount() : 0;
    // A cage without a row is treated as free with price 0, so onExpand() and the purchase still
    // have a type to act on.
    if (!PetCageDb::loadPetCageDbInfo(row)) {
        row.buyType = KivPetColumnsItemCtrl::kBuyFree;
        row.buyParam = 0;
    }
    return row;
}

Pet* KivPetColumnsLayer::getSelectedPet() const {
    const PetManager* manager = pets();
    // The pet is looked up on each call and no pointer is kept, so none goes stale when a pet
    // leaves the player.
    return manager && m_selected != 0 ? manager->getPetByWaterId(m_selected) : nullptr;
}

// --- the grid

void KivPetColumnsLayer::updateItems() {
    // The records point at cells that are about to be removed, so they go first.
    m_cells.clear();
    if (!m_gridView || !m_scrollContainer)
        return;
    if (ox::Node* container = m_gridView->getContainer())
        container->removeAllChildren();
    const PetManager* manager = pets();
    const int cages = manager ? manager->getCageCount() : 0;
    // One cell more than there are cages: the extra one offers the next cage.
    const int n = cages + 1;
    const float width = m_scrollContainer->getContentSize().width;
    // The division rounds up to whole rows; if kColumns were 4, n = 9 would give (9 + 3) / 4 = 3
    // rows.
    const float height = static_cast<float>((n + kColumns - 1) / kColumns) * kRowHeight + kContentExtra;
    m_gridView->setContentSize(ox::Size(width, height));
    // Goes back to the offset that scrollViewDidScroll() measures from, so a rebuild loses the
    // scroll position.
    m_gridView->setContentOffset(m_gridView->minContainerOffset(), false);

    const std::vector<Pet*> ordered = orderedPets();
    // Beyond kLastExpandCageCount the extra cell is left out, so i never reaches cages below and
    // nothing is for sale.
    const int cells = cages > kLastExpandCageCount ? cages : n;
    const int w = static_cast<int>(width / kColumns);
    for (int i = 0; i < cells; ++i) {
        KivPetColumnsItemCtrl* cell = KivPetColumnsItemCtrl::layer();
        if (!cell)
            continue;
        // Centre of the column in whole units: if kColumns were 4, a width of 430 would give w =
        // 107, and cell 5 in column 1 would sit at 107 + 53 = 160.
        const float x = static_cast<float>((i % kColumns) * w + w / 2);
        // Later rows get smaller values, as y is counted down from the top of the content.
        const float y = height - kCellTop - static_cast<float>(i / kColumns) * kRowHeight - kContentExtra;
        cell->setPosition(x, y);
        m_gridView->getContainer()->addChild(cell);

        CellRecord record;
        record.cell = cell;
        record.selectButton = cell->getSelectButton();
        record.selectedMark = cell->getSelectedMark();
        // Pets fill the cells from the front in orderedPets() order, so a cell's position can
        // differ from the pet's index in the manager's list.
        const bool hasPet = i < static_cast<int>(ordered.size());
        if (hasPet)
            record.waterId = ordered[i]->getWaterId();
        if (record.selectButton) {
            record.selectButton->setTouchPriority(kCellTouchPriority);
            record.selectButton->addTargetWithActionForControlEvents(this, &KivPetColumnsLayer::onCellSelect,
                                                                     ox::ControlEvent::TouchUpInside);
        }
        // All three views are hidden first, so the cell's look does not depend on what the layout
        // left visible.
        show(cell->getPetView(), false);
        show(cell->getEmptyView(), false);
        show(cell->getExpandView(), false);
        if (hasPet) {
            cell->initialize(ordered[i]);
            show(cell->getPetView(), true);
            if (record.selectButton)
                record.selectButton->setName("pet_cell_" + number(record.waterId));
        } else if (i == cages) {
            show(cell->getExpandView(), true);
            cell->updateExpandLayer();
            if (ox::ControlButton* expand = cell->getExpandButton()) {
                expand->setTouchPriority(kCellTouchPriority);
                expand->addTargetWithActionForControlEvents(this, &KivPetColumnsLayer::onExpand,
                                                            ox::ControlEvent::TouchUpInside);
                expand->setName("expand_cage_btn");
            }
        } else {
            show(cell->getEmptyView(), true);
        }
        m_cells.push_back(record);
    }
    // Sets the scroll flags for the new content height without waiting for the player to scroll.
    scrollViewDidScroll(m_gridView);
}

void KivPetColumnsLayer::onCellSelect(ox::Ref* sender, unsigned int) {
    for (const CellRecord& record : m_cells)
        if (record.selectButton && record.selectButton == sender) {
            selectPet(record.waterId);
            return;
        }
}

void KivPetColumnsLayer::selectPet(int waterId) {
    // Has to be set before updateUi(), which finds both the pet and the cell to mark through it.
    m_selected = waterId;
    report("roster shows pet " + number(waterId));
    updateUi();
}

// --- the selected pet

void KivPetColumnsLayer::showDefaultView() {
    show(m_grayLayer, false);
    show(m_previewLayer, false);
    show(m_detailLayer, false);
    const PetManager* manager = pets();
    // The first pet of the manager's list, which need not be the one in the grid's first cell.
    Pet* first = manager && manager->getMypetCount() > 0 ? manager->getPetByIndex(0) : nullptr;
    if (!first) {
        m_selected = 0;
        show(m_grayLayer, true);
        return;
    }
    m_selected = first->getWaterId();
    // The panels are filled while still hidden and shown afterwards.
    updateUi();
    show(m_previewLayer, true);
    show(m_detailLayer, true);
}

void KivPetColumnsLayer::refreshLevelLabels(const Pet* pet) {
    // The pet must not be null; both callers check it. Experience reads as owned over needed, such
    // as "120/400".
    setText(m_petLevel, number(pet->getRoleInfo().getLevel()));
    setText(m_petDaohang, number(pet->getPower()));
    setText(m_expInfo, number(pet->getRoleInfo().getExp()) + "/" + number(pet->getRoleInfo().getNextLevelExp()));
}

void KivPetColumnsLayer::updateUi() {
    Pet* pet = getSelectedPet();
    if (!pet)
        return;
    const BRoleInfo& role = pet->getRoleInfo();
    const PetBaseDbInfo* row = pet->getPetBaseDbInfo();
    if (m_attrLayer)
        m_attrLayer->updateUi(pet);
    if (m_petBigIcon)
        m_petBigIcon->initRole(role.getId());
    setText(m_petName, pet->getNewName());

    const int level = role.getLevel();
    // For whole levels the two conditions are opposites, so only one of button and label shows:
    // were kMaxLevel 100, level 99 would show the button and level 100 the label.
    show(m_quickUpgradeBtn, level < kMaxLevel);
    show(m_cannotUpgradeLabel, level > kMaxLevel - 1);

    // row may be null, so its uses here have a fallback: battle type 0, reform button shown, jewel
    // button hidden.
    setText(m_fightType, Helper::getBattleTypeText(static_cast<RoleBattleType>(row ? row->battleType : 0)));
    if (m_starLevel)
        m_starLevel->showStarLevel(pet->getStarLevel());
    setText(m_quality, teamui::qualityText(role.getQuality()));

    const int slots = skillSlotCount(pet);
    setText(m_skillColumnCount, number(slots));

    const unsigned caught = pet->getArrestTime();
    // A time of 0 stands for none recorded, so the label is hidden and does not show the epoch.
    show(m_firstMeetTime, caught != 0);
    if (caught != 0) {
        const std::time_t t = static_cast<std::time_t>(caught);
        std::tm local{};
        localtime_r(&t, &local);
        // tm_year counts from 1900 and tm_mon from 0, so both are shifted for display.
        setText(m_firstMeetTime, formatTextString(TextDb::getText("FirstMeetTime").c_str(), local.tm_year + 1900,
                                                  local.tm_mon + 1, local.tm_mday));
    }

    setText(m_evolveCount, number(pet->getReformCount()));
    setText(m_togetherFightCount, number(pet->getBattleCount()));
    refreshLevelLabels(pet);
    if (m_attrLayer)
        m_attrLayer->updateUi(pet);
    setText(m_skillColumnRatio, number(pet->getEquipSkillCount()) + " / " + number(slots));

    show(m_reformBtn, !(row && row->isSprite));
    show(m_jewelBtn, row && row->starLevel > kJewelStarLevel);

    // A record with water id 0 has no pet and stays unmarked even while m_selected is 0.
    for (const CellRecord& record : m_cells)
        show(record.selectedMark, record.waterId != 0 && record.waterId == m_selected);
}

void KivPetColumnsLayer::onTabSelected(int tab) {
    // Both pages are hidden first, so a tab index other than 0 or 1 leaves neither showing.
    show(m_layerAbstract, false);
    show(m_layerAttr, false);
    if (tab == 0)
        show(m_layerAbstract, true);
    else if (tab == 1)
        show(m_layerAttr, true);
}

// --- buttons

void KivPetColumnsLayer::onSkillColumn(ox::Ref*, unsigned int) {
    if (!getSelectedPet())
        return;
    kiv::addToRunningScene(KivPetSkillLayer::layer(this, static_cast<unsigned>(m_selected)), kPopupZOrder);
}

void KivPetColumnsLayer::onPetReform(ox::Ref*, unsigned int) {
    if (!getSelectedPet())
        return;
    kiv::addToRunningScene(KivPetReformLayer::layer(this, static_cast<unsigned>(m_selected)), kPopupZOrder);
}

void KivPetColumnsLayer::onQuickUpgrade(ox::Ref*, unsigned int) {
    if (!getSelectedPet())
        return;
    kiv::addToRunningScene(KivRoleUpgradeLevelLayer::layer(this, UPGRADE_TYPE_PET, static_cast<unsigned>(m_selected)),
                           kPopupZOrder);
}

void KivPetColumnsLayer::onJewel(ox::Ref*, unsigned int) {
    Pet* pet = getSelectedPet();
    if (!pet)
        return;
    const PetManager* manager = pets();
    // The jewel scene is given the pet's index in the manager's list, not its place in the sorted
    // grid. manager cannot be null here, since getSelectedPet() found the pet through it.
    int index = 0;
    for (int i = 0; i < manager->getMypetCount(); ++i)
        if (manager->getPetByIndex(i) == pet)
            index = i;
    TeamLaterLink::pushJewelScene(0, 0, index);
}

void KivPetColumnsLayer::onRename(ox::Ref*, unsigned int) {
    if (!getSelectedPet())
        return;
    KivInputBoxCtrl* box = KivInputBoxCtrl::layer(this, TextDb::getText("TipsNewName").c_str(),
                                                  TextDb::getText("Ensure").c_str());
    if (box)
        addChild(box, kPopupZOrder);
}

void KivPetColumnsLayer::onFreeYourPet(ox::Ref*, unsigned int) {
    // Opens without a selected pet, unlike the other buttons; onKivDescomposePetLayerClose() makes
    // a new selection afterwards.
    kiv::addToRunningScene(KivDescomposeMainLayer::layer(this, KivDescomposeMainLayer::kPetTab), kPopupZOrder);
}

// --- renaming

void KivPetColumnsLayer::onInputBoxOkBtn(KivInputBoxCtrl* box) {
    Pet* pet = getSelectedPet();
    if (!box || !pet)
        return;
    // With any result but Renamed the box stays open, so the player can try another name.
    if (renamePet(pet, box->getInputContent(), m_tipsCtrl) != PetRenameResult::Renamed)
        return;
    // The cells carry no name, so the grid needs no rebuild.
    setText(m_petName, pet->getNewName());
    box->removeFromParent();
}

// --- cages

void KivPetColumnsLayer::closeMessageBox() {
    if (m_messageBox)
        m_messageBox->removeFromParent();
    m_messageBox.reset();
}

void KivPetColumnsLayer::onExpand(ox::Ref*, unsigned int) {
    const PetCageDbInfo row = nextCageRow();
    std::string message;
    if (row.buyType == KivPetColumnsItemCtrl::kBuyCoin || row.buyType == KivPetColumnsItemCtrl::kBuyDiamond)
        message = formatTextString(TextDb::getText("ExpandCageEnsure").c_str(), row.buyParam,
                                   TextDb::getText(row.buyType == KivPetColumnsItemCtrl::kBuyCoin ? "Coin" : "Diamond")
                                       .c_str());
    else
        message = TextDb::getText("FreeOfCharge");
    // An earlier box is taken away first, so a second tap does not stack another confirmation on
    // it.
    closeMessageBox();
    KivMessageBoxLayer* box = KivMessageBoxLayer::layer(this, message.c_str(), TextDb::getText("OK").c_str(),
                                                        TextDb::getText("Cancel").c_str());
    if (box && kiv::addToRunningScene(box, kPopupZOrder))
        m_messageBox = box;
}

void KivPetColumnsLayer::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    PetManager* manager = pets();
    BItemBox* items = BItemBox::getInstance();
    if (!manager || !items) {
        if (box)
            box->removeFromParent();
        return;
    }
    // The price is read again and not carried over from the message, so it fits the cage count at
    // the moment of confirming.
    const PetCageDbInfo row = nextCageRow();
    // Equal is enough: 500 coins pay a price of 500, while 499 lead to the coin popup. That popup
    // reports to onKivLackCoinLayerUse(), which completes the purchase, so this box is closed.
    if (row.buyType == KivPetColumnsItemCtrl::kBuyCoin && items->getCoin() < row.buyParam) {
        if (box)
            box->removeFromParent();
        m_messageBox.reset();
        teamui::playSound(kCoinSound);
        kiv::addToRunningScene(KivLackCoinLayer::layer(row.buyParam, this), kPopupZOrder);
        return;
    }
    if (row.buyType == KivPetColumnsItemCtrl::kBuyDiamond && items->getDiamond() < row.buyParam) {
        // The box stays beneath the quick purchase, so the player can confirm once the diamonds are there.
        kiv::openDiamondQuickBuy(nullptr, row.buyParam);
        return;
    }
    // Checked before anything is spent, so a player at the limit pays nothing.
    if (manager->getCageCount() >= PetManager::kMaxCageCount) {
        if (box)
            box->removeFromParent();
        m_messageBox.reset();
        return;
    }
    if (row.buyType == KivPetColumnsItemCtrl::kBuyCoin)
        items->decCoin(row.buyParam, static_cast<DEC_COIN_TYPE>(kCageCoinReason));
    else if (row.buyType == KivPetColumnsItemCtrl::kBuyDiamond)
        items->decDiamond(row.buyParam, static_cast<DEC_DIAMOND_TYPE>(kCageDiamondReason));
    // The count has to be raised before updateItems(), which lays out the cells and the next price
    // from it.
    manager->setCageCount(manager->getCageCount() + 1);
    report("cage " + number(manager->getCageCount()) + " bought");
    updateItems();
    // The rebuilt cells need their selection marks set again.
    if (manager->getMypetCount() > 0)
        updateUi();
    if (box)
        box->removeFromParent();
    m_messageBox.reset();
}

void KivPetColumnsLayer::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
    m_messageBox.reset();
}

void KivPetColumnsLayer::onKivLackCoinLayerUse(KivLackCoinLayer*) {
    PetManager* manager = pets();
    BItemBox* items = BItemBox::getInstance();
    // The limit is tested before decCoin(), so no coins are taken when no further cage is allowed.
    if (!manager || !items || manager->getCageCount() >= PetManager::kMaxCageCount)
        return;
    const PetCageDbInfo row = nextCageRow();
    // The conversion may fall short of the price (too few diamonds): no cage without its coins.
    if (!items->decCoin(row.buyParam, static_cast<DEC_COIN_TYPE>(kCageCoinReason))) {
        report("cage not bought: " + number(row.buyParam) + " coins missing");
        return;
    }
    manager->setCageCount(manager->getCageCount() + 1);
    report("cage " + number(manager->getCageCount()) + " bought");
    updateItems();
}

// --- what the popups report

void KivPetColumnsLayer::onPetReformLayerReform() {
    // The grid is rebuilt first, so that updateUi() marks the fresh cell and not one already
    // removed.
    updateItems();
    updateUi();
}

void KivPetColumnsLayer::onKivPetSkillLayerEquipSkill() {
    // Skills show in the slot ratio and the attribute bonuses but not in the cells, so the grid
    // stays as it is.
    updateUi();
}

void KivPetColumnsLayer::onKivRoleUpgradeLevelLayerEventUpgrade() {
    Pet* pet = getSelectedPet();
    if (!pet)
        return;
    // The cell is refilled in place: a rebuild would reset the scroll position and could move the
    // pet, since orderedPets() sorts by level.
    for (const CellRecord& record : m_cells)
        if (record.waterId == m_selected && record.cell)
            record.cell->initialize(pet);
    refreshLevelLabels(pet);
}

void KivPetColumnsLayer::onKivDescomposePetLayerClose() {
    // The selected pet may be gone after this popup, so the selection falls back to the first pet
    // or, with none left, to the grey view.
    updateItems();
    showDefaultView();
}

void KivPetColumnsLayer::onKivSpiritAndAssistEquipJewelSceneClose() {
    if (m_attrLayer)
        m_attrLayer->updateUi(getSelectedPet());
}

void KivPetColumnsLayer::scrollViewDidScroll(ox::ScrollView* view) {
    if (!view || view != m_gridView || !m_scrollContainer)
        return;
    // d is the distance from the lowest offset, 0 where updateItems() leaves the grid. The bottom
    // flag shows while more than the margin is left to scroll: with content 1000, container 400
    // and a margin of 20, it is on for d below 580 and off from there.
    const float d = view->getContentOffset().y - view->minContainerOffset().y;
    show(m_topFlag, d >= kTopFlagOffset);
    show(m_bottomFlag,
         d < view->getContentSize().height - m_scrollContainer->getContentSize().height - kBottomFlagMargin);
}
