/*
 * Shows the details of one pet card next to a wheel of cards, where a fixed set of cells serves a
 * list of whatever length. Choosing a tab fills m_cards, picks a card, binds cells to cards and
 * fills the detail panel. Drags, taps and page jumps end in homeToCenterFlag(), which makes the
 * card nearest the centre line current, puts the wheel back to its resting offset and binds the
 * cells anew around that card. m_cellCards records which card each cell holds, with -1 for none.
 */
#include "Pet/KivMonsterHandbookLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "BItemBox.h"
#include "GameTutorial/TutorailManager.h"
#include "Pet/KivPetArrestGuideLayer.h"
#include "Pet/KivPetCellItemCtrl.h"
#include "Pet/KivSpecialSpiritGuideLayer.h"
#include "Pet/KivStarLevelCtrl.h"
#include "Pet/PetUi.h"
#include "PetManager.h"
#include "PetReformDb.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "User.h"
#include "base/EventLog.h"
#include "base/Data.h"
#include "battle/TeamUi.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "controls/ControlButton.h"
#include "event/Touch.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivRadarChartCtrl.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "skill/SkillDb.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

constexpr const char* kCellLayout = "pet_cell_item.kivi";
constexpr const char* kSkillLayout = "spirit_learnable_skills.kivi";
constexpr const char* kRecentreKey = "handbook_recentre";
constexpr const char* kPagingKey = "handbook_paging";
constexpr float kSwipeRise = 20;
constexpr float kDragRise = 3;
constexpr unsigned char kActiveFigureOpacity = 255;
constexpr unsigned char kInactiveFigureOpacity = 50;

// The point lies inside the rectangle of that size at the node's origin.
bool contains(const ox::Node* node, const ox::Size& size, const ox::Vec2& world) {
    if (!node)
        return false;
    // The size is passed apart from the node because the wheel is tested against its view size,
    // not its own content size.
    const ox::Vec2 at = node->convertToNodeSpace(world);
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

bool contains(const ox::Node* node, const ox::Vec2& world) {
    return node && contains(node, node->getContentSize(), world);
}

// Shown, with every parent.
bool isShown(const ox::Node* node) {
    // A node's own flag says nothing about a hidden parent, so the whole chain is walked. A null
    // node counts as not shown.
    for (const ox::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return node != nullptr;
}

std::string ratioText(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

float share(int a, int b) {
    // Bars scale by this, so it is capped: 5 of 20 gives 0.25 and 30 of 20 gives 1. A need of zero
    // counts as fulfilled and is never divided by.
    return b > 0 ? std::min(static_cast<float>(a) / static_cast<float>(b), 1.0f) : 1.0f;
}

std::string formatQuality(const char* format, double a, double b = 0) {
    char text[64];
    // A format with a single placeholder works too, since snprintf ignores surplus arguments. Text
    // beyond 63 characters is cut off.
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

const char* battleTypeKey(int battleType) {
    switch (battleType) {
        case 1:
            return "BattleTypeBalance";
        case 2:
            return "BattleTypeAd";
        case 3:
            return "BattleTypeAp";
        case 4:
            return "BattleTypeAuxiliary";
        case 5:
            return "BattleTypeDefense";
        default:
            // The caller leaves the type label as it was when it gets null.
            return nullptr;
    }
}

}  // namespace

const std::vector<KivMonsterHandbookLayer::Member> KivMonsterHandbookLayer::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("layer_center_flag", m_layerCenterFlag),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("serial_number", m_serialNumber),
    KIV_MEMBER("type", m_type),
    KIV_MEMBER("difficult", m_difficult),
    KIV_MEMBER("difficult_label", m_difficultLabel),
    KIV_MEMBER("metal", m_metal),
    KIV_MEMBER("wood", m_wood),
    KIV_MEMBER("water", m_water),
    KIV_MEMBER("fire", m_fire),
    KIV_MEMBER("earth", m_earth),
    KIV_MEMBER("rare_normal", m_rareNormal),
    KIV_MEMBER("rare_silver", m_rareSilver),
    KIV_MEMBER("rare_gold", m_rareGold),
    KIV_MEMBER("rare_platinum", m_rarePlatinum),
    KIV_MEMBER("radar_chart", m_radarChart),
    KIV_MEMBER("wuwei_node", m_wuweiNode),
    KIV_MEMBER("pet_skills_layer", m_petSkillsLayer),
    KIV_MEMBER("gesture_layer", m_gestureLayer),
    KIV_MEMBER("pet_skills_content", m_petSkillsContent),
    KIV_MEMBER("big_icon", m_bigIcon),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER_AT("wuxing0", m_wuxing, 0),
    KIV_MEMBER_AT("wuxing1", m_wuxing, 1),
    KIV_MEMBER_AT("wuxing2", m_wuxing, 2),
    KIV_MEMBER_AT("wuxing3", m_wuxing, 3),
    KIV_MEMBER_AT("wuxing4", m_wuxing, 4),
    KIV_MEMBER_AT("wuxing5", m_wuxing, 5),
    KIV_MEMBER_AT("wuxing6", m_wuxing, 6),
    KIV_MEMBER("quality_label", m_qualityLabel),
    KIV_MEMBER("arrest_button", m_arrestButton),
    KIV_MEMBER("evolve_button", m_evolveButton),
    KIV_MEMBER("detail_button", m_detailButton),
    KIV_MEMBER("last_page", m_lastPage),
    KIV_MEMBER("next_page", m_nextPage),
    KIV_MEMBER("collect_degree", m_collectDegree),
    KIV_MEMBER("collect_degree_complete", m_collectDegreeComplete),
    KIV_MEMBER("collect_degree_label", m_collectDegreeLabel),
    KIV_MEMBER("piece_ratio", m_pieceRatio),
    KIV_MEMBER("piece_bar", m_pieceBar),
    KIV_MEMBER("piece_full_bar", m_pieceFullBar),
    KIV_MEMBER("piece_bar_layer", m_pieceBarLayer),
    KIV_MEMBER("lock_layer", m_lockLayer),
    KIV_MEMBER("sprite_lock_layer", m_spriteLockLayer),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("piece_guide_btn", m_pieceGuideBtn),
    KIV_MEMBER("activable_layer", m_activableLayer),
    KIV_MEMBER("piece_guide_spt", m_pieceGuideSpt),
    KIV_MEMBER("piece_icon", m_pieceIcon),
    KIV_MEMBER("cloth_bg", m_clothBg),
};

const std::vector<KivSelector> KivMonsterHandbookLayer::kSelectors = {
    KIV_SELECTOR("on_arrest", onArrest),
    KIV_SELECTOR("on_evolve", onEvolve),
    KIV_SELECTOR("on_detail", onDetail),
    KIV_SELECTOR("on_last_page", onLastPage),
    KIV_SELECTOR("on_next_page", onNextPage),
    KIV_SELECTOR("on_piece_guide", onPieceGuide),
    KIV_SELECTOR("on_activate", onActivate),
    KIV_SELECTOR("on_wuwei", onWuWei),
    KIV_SELECTOR("on_pet_skills", onPetSkills),
};

KivMonsterHandbookLayer::KivMonsterHandbookLayer() {
    // Zero is a valid card index, so unbound cells need -1 from the start.
    m_cellCards.fill(-1);
}

KivMonsterHandbookLayer::~KivMonsterHandbookLayer() {
    // The wheel holds plain pointers to this page and could outlive it if something else retains
    // it, so both links are cut first.
    if (m_wheel) {
        m_wheel->setDelegate(nullptr);
        m_wheel->setEvent(nullptr);
    }
    // The handler is removed only if it was added, and the item box is asked for again because it
    // may be gone by now.
    if (m_listening)
        if (BItemBox* box = BItemBox::getInstance())
            box->removeEventHandler(this);
}

KivMonsterHandbookLayer* KivMonsterHandbookLayer::layer(unsigned petId) {
    KivMonsterHandbookLayer* page = fromLayout("monster_handbook.kivi");
    if (!page)
        return nullptr;
    // The id has to be set before initialize(), which already selects a card in its last step.
    page->m_openingPetId = petId;
    page->initialize();
    return page;
}

void KivMonsterHandbookLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (m_tabController)
        m_tabController->setEventHandler(this);
    if (BItemBox* box = BItemBox::getInstance()) {
        box->addEventHandler(this);
        m_listening = true;
    }

    if (m_content && (m_wheel = KivScrollView::create())) {
        const ox::Size area = m_content->getContentSize();
        m_wheel->setDelegate(this);
        m_wheel->setEvent(this);
        m_wheel->setViewSize(area);
        m_wheel->setTouchPriority(1);
        m_wheel->setDirection(ox::ScrollViewDirection::Vertical);
        m_content->addChild(m_wheel);
        m_wheel->setContentSize(ox::Size(area.width, kWheelHeight));
    }
    if (m_petSkillsContent && (m_skillsView = ox::ScrollView::create())) {
        m_skillsView->setViewSize(m_petSkillsContent->getContentSize());
        m_skillsView->setDirection(ox::ScrollViewDirection::Vertical);
        m_petSkillsContent->addChild(m_skillsView);
    }
    if (m_wuweiNode && (m_radar = KivRadarChartCtrl::create())) {
        m_radar->setRadius(kRadarRadius);
        m_wuweiNode->addChild(m_radar);
    }

    if (m_wheel) {
        ox::Node* container = m_wheel->getContainer();
        container->removeAllChildren();
        // The centring offset is measured further down from the cells' positions at offset 0, so
        // the wheel must rest there first.
        m_wheel->setContentOffset(ox::Vec2());
        if (ox::Data* data = KivLoaderFactory::getLayoutData(kCellLayout)) {
            for (int k = 0; k < kCellCount; ++k) {
                auto* cell = dynamic_cast<KivPetCellItemCtrl*>(KivLoaderFactory::loadNodeFromData(data));
                if (!cell)
                    continue;
                // Cell 0 sits at the top edge and each further cell one step lower, so a higher
                // cell number means a later card.
                cell->setPosition(container->getContentSize().width / 2, kWheelHeight - kCellStep * k);
                container->addChild(cell);
                m_cells[static_cast<size_t>(k)] = cell;
            }
            // One copy of the layout data serves all the cells and is given back after the last.
            data->release();
        }
        // The container offset that brings the middle cell onto the centre line, measured from offset 0.
        if (KivPetCellItemCtrl* middle = m_cells[kCentreCell])
            m_centringOffset = static_cast<float>(static_cast<int>(teamui::worldY(m_layerCenterFlag)) -
                                                  static_cast<int>(teamui::worldY(middle)));
    }
    // This comes last because filling the page uses the cells, the centring offset, the skill list
    // and the radar chart created above.
    onTabSelected(0);
}

void KivMonsterHandbookLayer::onEnter() {
    KivScreen::onEnter();
    setTouchMode(ox::TouchMode::OneByOne);
    setTouchPriority(1);
    // The page only watches touches here: unswallowed, they also reach the wheel and the buttons
    // beneath.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    // Cards may have become ready to activate while the page was off the stage, so the hints are
    // worked out again at each entry.
    updateTabControlHint();
}

void KivMonsterHandbookLayer::onExit() {
    setTouchEnabled(false);
    unschedule(kRecentreKey);
    unschedule(kPagingKey);
    // The timer that would allow paging again has just been cancelled. Without this line, leaving
    // in the middle of a page jump would block paging for good.
    m_pagingAllowed = true;
    KivScreen::onExit();
}

std::vector<PetDbInfo> KivMonsterHandbookLayer::initPetIds(int tab) {
    std::vector<PetDbInfo> cards;
    PetManager* pets = PetManager::getInstance();
    if (!pets)
        return cards;
    std::vector<unsigned> ids;
    pets->getAllPetCards(ids);
    for (unsigned id : ids) {
        const PetDbInfo* pet = pets->getPetDbInfo(id);
        // Tab 0 takes pets of every type; any other tab takes those whose type equals its number.
        // The rows are copied, so the list holds no pointers into the manager.
        if (pet && (tab == 0 || pet->petBaseDbInfo.petType == tab))
            cards.push_back(*pet);
    }
    return cards;
}

int KivMonsterHandbookLayer::cardIndexOfCell(int cell, int current, int count) {
    if (count <= 0)
        return -1;
    // With card 0 current, the cell just above the centre gets index -1. A list of 20 that is long
    // enough to wrap turns that into 19; a shorter list leaves the cell empty. The count is added
    // before the second remainder because C++ keeps the sign of a negative dividend.
    const int index = current + cell - kCentreCell;
    if (count > kWrapAbove)
        return ((index % count) + count) % count;
    return index >= 0 && index < count ? index : -1;
}

std::array<float, 5> KivMonsterHandbookLayer::radarAbilities(const RoleBaseAttrDbInfo& attributes) {
    const unsigned ratios[5] = {attributes.strengthGrowRatio, attributes.staminaGrowRatio,
                                attributes.defenceGrowRatio, attributes.dexterityGrowRatio,
                                attributes.magicGrowRatio};
    const unsigned largest = *std::max_element(std::begin(ratios), std::end(ratios));
    const bool allEqual = std::all_of(std::begin(ratios), std::end(ratios), [&](unsigned r) { return r == ratios[0]; });
    // Ratios 10, 8, 6, 4 and 2 are divided by 12, which gives about 0.83, 0.67, 0.5, 0.33 and
    // 0.17. Five equal ratios of 10 are divided by 22 and give 0.45 each, a smaller even shape.
    // Five zeros are divided by 12, so there is no division by zero.
    const float divisor = static_cast<float>(largest) + (allEqual ? 12.0f : 2.0f);
    std::array<float, 5> axes{};
    for (size_t i = 0; i < axes.size(); ++i)
        axes[i] = static_cast<float>(ratios[i]) / divisor;
    return axes;
}

float KivMonsterHandbookLayer::cellScale(int distance) {
    // A cell on the centre line is drawn at 1.2, one 135 away at 1.0 and one 270 away at 0.8.
    return 1.2f - static_cast<float>(distance) * 0.0014814816f;
}

unsigned char KivMonsterHandbookLayer::cellOpacity(int distance) {
    // Opacity is 255 at the centre and 177 at a distance of 135. At 500 the formula gives -32,
    // which the cast alone would turn into 224, nearly opaque; the clamp makes it 0.
    const int opacity = static_cast<int>(255.0f - static_cast<float>(distance) * 0.5740741f);
    return static_cast<unsigned char>(std::clamp(opacity, 0, 255));
}

void KivMonsterHandbookLayer::onTabSelected(int tab) {
    // The tab is stored first because both the card list and the choice of the first card read it.
    m_tab = tab;
    updateMonsterHandBook();
}

unsigned KivMonsterHandbookLayer::getFirstSelectPetId() const {
    const PetManager* pets = PetManager::getInstance();
    // A card ready to be activated comes before the remembered choice, and that comes before the
    // first card in the list. The remembered pet counts on tab 0 only, as another tab's list need
    // not contain it.
    for (const PetDbInfo& card : m_cards)
        if (pets && pets->isPetActivable(static_cast<unsigned>(card.petBaseDbInfo.id)))
            return static_cast<unsigned>(card.petBaseDbInfo.id);
    const User* user = User::getInstance();
    if (user && user->getSelectPetIdOfMonsterHandbook() != 0 && m_tab == 0)
        return user->getSelectPetIdOfMonsterHandbook();
    return m_cards.empty() ? 0 : static_cast<unsigned>(m_cards.front().petBaseDbInfo.id);
}

void KivMonsterHandbookLayer::updateMonsterHandBook() {
    m_cards = initPetIds(m_tab);
    if (m_cards.empty()) {
        // With no cards the cells are hidden and unbound, while the selected pet and the detail
        // panel stay as they were.
        for (KivPetCellItemCtrl* cell : m_cells)
            show(cell, false);
        m_cellCards.fill(-1);
        return;
    }
    m_selectedPetId = m_openingPetId != 0 ? m_openingPetId : getFirstSelectPetId();
    // Index 0 stands if no card matches the selected id; the list is not empty here, so it is
    // always valid.
    m_currentIndex = 0;
    for (size_t i = 0; i < m_cards.size(); ++i)
        if (static_cast<unsigned>(m_cards[i].petBaseDbInfo.id) == m_selectedPetId)
            m_currentIndex = static_cast<int>(i);
    // The wheel goes to its resting offset before the cells are bound, because binding ends by
    // scaling them according to where they are.
    if (m_wheel)
        m_wheel->setContentOffset(ox::Vec2(0, m_centringOffset));
    updateScrollViewItems();
    updateTabControlHint();
    showPetInfoById(m_selectedPetId);
}

void KivMonsterHandbookLayer::updateScrollViewItems() {
    const int count = static_cast<int>(m_cards.size());
    for (int k = 0; k < kCellCount; ++k) {
        const int index = cardIndexOfCell(k, m_currentIndex, count);
        // The binding is recorded even where a cell failed to load, so m_cellCards keeps one entry
        // for each cell number.
        m_cellCards[static_cast<size_t>(k)] = index;
        KivPetCellItemCtrl* cell = m_cells[static_cast<size_t>(k)];
        if (!cell)
            continue;
        cell->setVisible(index >= 0);
        if (index >= 0)
            cell->setPetDbInfo(m_cards[static_cast<size_t>(index)]);
    }
    scaleCells();
}

void KivMonsterHandbookLayer::updateTabControlHint() {
    if (!m_tabController)
        return;
    const PetManager* pets = PetManager::getInstance();
    for (int tab = 0; tab < kTabCount; ++tab) {
        bool activable = false;
        // The open tab gets no hint; another tab gets one as soon as a single card in its list can
        // be activated. Each call builds the lists of all the other tabs, so it should not run
        // every frame.
        if (tab != m_tab && pets)
            for (const PetDbInfo& card : initPetIds(tab))
                activable = activable || pets->isPetActivable(static_cast<unsigned>(card.petBaseDbInfo.id));
        m_tabController->setHint(tab, activable);
    }
}

const PetDbInfo* KivMonsterHandbookLayer::selectedPet() {
    PetManager* pets = PetManager::getInstance();
    return pets ? pets->getPetDbInfo(m_selectedPetId) : nullptr;
}

void KivMonsterHandbookLayer::showPetInfoById(unsigned petId) {
    PetManager* pets = PetManager::getInstance();
    const PetDbInfo* pet = pets ? pets->getPetDbInfo(petId) : nullptr;
    // Everything that depends on the pet is hidden first, and the branches below show only what
    // applies. An unknown id therefore leaves no buttons or locks on display.
    for (ox::Node* node : std::initializer_list<ox::Node*>{m_rareNormal, m_rareSilver, m_rareGold, m_rarePlatinum,
                                                           m_arrestButton, m_evolveButton, m_detailButton,
                                                           m_lockLayer, m_spriteLockLayer, m_clothBg})
        show(node, false);
    show(m_difficult, true);
    show(m_difficultLabel, true);
    if (!pet)
        return;
    const PetBaseDbInfo& row = pet->petBaseDbInfo;
    const RoleBaseAttrDbInfo& attributes = pet->roleBaseAttrDbInfo;
    const bool active = pets->isPetCardActive(petId);

    setText(m_name, pet->roleDbInfo.name);
    setText(m_serialNumber, std::to_string(row.petIndex));
    setText(m_difficult, std::to_string(row.arrestDifficulty));
    if (const char* key = battleTypeKey(row.battleType))
        setText(m_type, TextDb::getText(key));
    // At most one of these icons shows; a value outside the array hides them all.
    for (size_t i = 0; i < m_wuxing.size(); ++i)
        show(m_wuxing[i], i == attributes.wuxing);
    // The rare type is used as the index, so the order here has to follow the enumeration, and the
    // range check keeps other values out.
    ox::Sprite* const rarities[] = {m_rareNormal, m_rareSilver, m_rareGold, m_rarePlatinum};
    if (row.rareType >= RARE_TYPE_NORMAL && row.rareType <= RARE_TYPE_PLATINUM)
        show(rarities[row.rareType], true);
    if (m_bigIcon) {
        m_bigIcon->initRole(static_cast<unsigned>(row.id));
        // The opacity has to cascade for the fading of an inactive card to reach the parts of the
        // figure.
        m_bigIcon->setCascadeOpacityEnabled(true);
        m_bigIcon->setOpacity(active ? kActiveFigureOpacity : kInactiveFigureOpacity);
    }

    if (!active) {
        // A locked sprite shows one of two notes, chosen by whether it is special. Any other
        // locked pet shows how many of its activation items the player has.
        if (row.isSprite) {
            show(m_spriteLockLayer, true);
            show(teamui::child(m_spriteLockLayer, 0), !row.isSpecialSprite);
            show(teamui::child(m_spriteLockLayer, 1), row.isSpecialSprite);
        } else {
            show(m_lockLayer, true);
            const BItemBox* box = BItemBox::getInstance();
            const int have = box ? box->getItemCount(static_cast<unsigned>(row.activeItemId)) : 0;
            const int need = row.activeItemCount;
            // With 12 of 20 items the text is "12/20", the bar is at 0.6 and the guide to more
            // items shows. From 20 on, the full bar and the activation layer take their place.
            setText(m_pieceRatio, ratioText(have, need));
            if (m_pieceBar)
                m_pieceBar->setScaleX(share(have, need));
            show(m_pieceFullBar, have >= need);
            show(m_activableLayer, have >= need);
            for (ox::Node* node : std::initializer_list<ox::Node*>{m_pieceBarLayer, m_pieceGuideBtn, m_pieceGuideSpt,
                                                                   m_pieceIcon})
                show(node, have < need);
            kiv::showWhole(m_pieceIcon, kiv::itemIcon(kiv::itemRow(static_cast<unsigned>(row.activeItemId))));
        }
        show(m_clothBg, true);
    }

    if (m_starLevel)
        m_starLevel->showStarLevel(row.starLevel);
    if (row.isSprite) {
        setText(m_qualityLabel, formatQuality("%0.1f", attributes.quality));
    } else {
        PetReformDbInfo reform;
        // The star level is the key that getReformInfo() reads from the same structure it fills
        // with the quality range. If the lookup fails, the label keeps its text.
        reform.starLevel = row.starLevel;
        if (pets->getReformInfo(reform))
            setText(m_qualityLabel, formatQuality("(%0.1f-%0.1f)", reform.minQulity, reform.maxQulity));
    }

    showSkills(row);
    if (m_radar) {
        const std::array<float, 5> axes = radarAbilities(attributes);
        m_radar->setAbilities(axes.data());
    }

    // A special sprite gets the detail button and any other sprite the evolve button, which also
    // hides the arrest difficulty. The remaining pets get the arrest button only when their card
    // is active.
    if (row.isSprite && row.isSpecialSprite) {
        show(m_detailButton, true);
    } else if (row.isSprite) {
        show(m_evolveButton, true);
        show(m_difficult, false);
        show(m_difficultLabel, false);
    } else if (active) {
        show(m_arrestButton, true);
    }
    showCollection();
}

void KivMonsterHandbookLayer::showSkills(const PetBaseDbInfo& row) {
    if (!m_skillsView)
        return;
    std::vector<unsigned> skills;
    // A zero id marks an empty slot and must not take up a cell.
    for (unsigned id : row.specilSkill1)
        if (id != 0)
            skills.push_back(id);
    ox::Node* container = m_skillsView->getContainer();
    container->removeAllChildren();
    const float width = m_skillsView->getViewSize().width;
    // Two skills share a row and an odd one still needs its own: five skills give (5 + 1) / 2 = 3
    // rows.
    const float height = static_cast<float>((skills.size() + 1) / 2) * kSkillRowHeight;
    m_skillsView->setContentSize(ox::Size(width, height));
    m_skillsView->setContentOffset(m_skillsView->minContainerOffset());
    // The old cells are already gone at this point, so a pet without skills is left with an empty
    // list and no layout is loaded.
    ox::Data* data = skills.empty() ? nullptr : KivLoaderFactory::getLayoutData(kSkillLayout);
    if (!data)
        return;
    for (size_t k = 0; k < skills.size(); ++k) {
        ox::Node* cell = KivLoaderFactory::loadNodeFromData(data);
        if (!cell)
            continue;
        // A fresh record for each skill keeps the name and icon of the previous one from carrying
        // over.
        SkillConfigDbInfo config;
        SkillDb::loadSkillDbInfo(skills[k], config);
        teamui::showImage(cell->getChildByTag(0), config.icon);
        setText(cell->getChildByTag(1), config.name);
        // The fourth skill, k = 3, lands in the second column of the second row: 1.5 column widths
        // from the left and 1.5 row heights from the top.
        cell->setPosition(static_cast<float>(k % 2) * kSkillColumnWidth + kSkillColumnWidth / 2,
                          height - kSkillRowHeight / 2 - static_cast<float>(k / 2) * kSkillRowHeight);
        container->addChild(cell);
    }
    data->release();
}

void KivMonsterHandbookLayer::showCollection() {
    const PetManager* pets = PetManager::getInstance();
    std::vector<unsigned> all;
    if (pets)
        pets->getAllPetCards(all);
    const int active = pets ? pets->getPetActiveCount() : 0;
    const int total = static_cast<int>(all.size());
    setText(m_collectDegreeLabel, ratioText(active, total));
    if (m_collectDegree)
        m_collectDegree->setScaleX(share(active, total));
    // Without the test on the total, an empty collection would count as complete, as 0 >= 0 holds.
    show(m_collectDegreeComplete, total > 0 && active >= total);
}

void KivMonsterHandbookLayer::selectPet(unsigned petId) {
    // Choices made by the player are also remembered in the user, where getFirstSelectPetId()
    // finds them next time. The automatic choice in updateMonsterHandBook() does not pass through
    // here and is not remembered.
    m_selectedPetId = petId;
    if (User* user = User::getInstance())
        user->setSelectPetIdOfMonsterHandbook(petId);
}

void KivMonsterHandbookLayer::recentre() {
    // The offset is set at once, without animation, so that the jump falls together with the new
    // binding of the cells.
    if (m_wheel)
        m_wheel->setContentOffset(ox::Vec2(0, m_centringOffset));
}

void KivMonsterHandbookLayer::homeToCenterFlag() {
    if (m_cards.empty())
        return;
    std::vector<ox::Node*> shownCells;
    // Hidden and missing cells go in as null instead of being left out, so the index returned is
    // still a cell number.
    for (KivPetCellItemCtrl* cell : m_cells)
        shownCells.push_back(cell && cell->isVisible() ? cell : nullptr);
    const int nearest = teamui::nearestCard(shownCells, teamui::worldY(m_layerCenterFlag));
    if (nearest < 0 || m_cellCards[static_cast<size_t>(nearest)] < 0)
        return;
    // If card 5 was current and the cell two below the middle is nearest, that cell holds card 7.
    // The wheel jumps back two steps while card 7 moves to the middle cell, so the picture hardly
    // changes and scrolling can go on. The index must be read before updateScrollViewItems()
    // overwrites the bindings.
    m_currentIndex = m_cellCards[static_cast<size_t>(nearest)];
    recentre();
    updateScrollViewItems();
    selectPet(static_cast<unsigned>(m_cards[static_cast<size_t>(m_currentIndex)].petBaseDbInfo.id));
    showPetInfoById(m_selectedPetId);
}

void KivMonsterHandbookLayer::scaleCells() {
    const float centre = teamui::worldY(m_layerCenterFlag);
    for (KivPetCellItemCtrl* cell : m_cells) {
        if (!cell)
            continue;
        const int distance = std::abs(static_cast<int>(centre - teamui::worldY(cell)));
        if (ox::Node* area = cell->getTouchArea())
            area->setScale(cellScale(distance));
        cell->setOpacity(cellOpacity(distance));
        // This has to follow setOpacity(), which would otherwise overwrite what it sets. A cell
        // with id 0 has no pet to judge by.
        if (cell->getId() != 0)
            cell->setOpacityByActiveState();
    }
}

void KivMonsterHandbookLayer::scrollViewDidScroll(ox::ScrollView*) {
    // Cells change size and opacity during the scroll itself, not just when it comes to rest.
    scaleCells();
}

void KivMonsterHandbookLayer::onScollViewTouchEnd() {
    // A touch without movement is a tap and is left to onTouchEnded(). During a page jump the
    // timer does the homing, and doing it here as well would cut the animation short.
    if (m_moved && isShown(this) && m_pagingAllowed)
        homeToCenterFlag();
}

void KivMonsterHandbookLayer::onItemBoxItemChanged() {
    // The list of cards is kept, because a change of items affects the piece counts and hints, not
    // which cards there are.
    updateScrollViewItems();
    updateTabControlHint();
    showPetInfoById(m_selectedPetId);
}

bool KivMonsterHandbookLayer::onTouchBegan(ox::Touch* touch) {
    m_touchInGesture = contains(m_gestureLayer, touch->getLocation());
    if (m_touchInGesture)
        m_touchStart = touch->getLocation();
    m_moved = false;
    // The touch is claimed wherever it starts, because the later events are needed to tell a drag
    // from a tap.
    return true;
}

void KivMonsterHandbookLayer::onTouchMoved(ox::Touch* touch) {
    // This is the step since the last move event, not the distance from the start. Once set, the
    // flag stays until the next touch begins.
    const float dy = touch->getDelta().y;
    if (dy > kDragRise || dy < -kDragRise)
        m_moved = true;
}

void KivMonsterHandbookLayer::onTouchEnded(ox::Touch* touch) {
    const ox::Vec2 end = touch->getLocation();
    if (m_touchInGesture && contains(m_gestureLayer, end)) {
        // A swipe must start and end inside the gesture layer and rise by less than 20. From (100,
        // 50) to (160, 60) it rises 10 and goes right, so the skills show; the same way back shows
        // the radar chart.
        const float rise = std::fabs(end.y - m_touchStart.y);
        if (end.x > m_touchStart.x && rise < kSwipeRise)
            onPetSkills(nullptr, 0);
        else if (end.x < m_touchStart.x && rise < kSwipeRise)
            onWuWei(nullptr, 0);
    }
    // Only a tap within the visible window counts; cells scrolled out of it still exist and could
    // otherwise be hit.
    if (m_moved || !isShown(this) || !m_wheel || !contains(m_wheel, m_wheel->getViewSize(), end))
        return;
    const float centre = teamui::worldY(m_layerCenterFlag);
    for (size_t k = 0; k < m_cells.size(); ++k) {
        KivPetCellItemCtrl* cell = m_cells[k];
        ox::Node* area = cell && cell->isVisible() ? cell->getTouchArea() : nullptr;
        // The touch area's bounding box is given in the cell's coordinates, so the point is
        // converted to those and not to the area's own.
        if (!area || m_cellCards[k] < 0 || !area->getBoundingBox().containsPoint(cell->convertToNodeSpace(end)))
            continue;
        // The choice is stored at once, but the detail panel follows only when the wheel has
        // arrived and homes.
        selectPet(cell->getId());
        ox::Vec2 offset = m_wheel->getContentOffset();
        // With the centre at 300 and the tapped cell at 200, the container moves up by 100.
        offset.y += centre - teamui::worldY(cell);
        m_wheel->setContentOffsetInDuration(offset, kPageSeconds);
        // A second tap restarts the wait; the timer of the first would otherwise home in the
        // middle of the new scroll.
        unschedule(kRecentreKey);
        scheduleOnce([this](float) { homeToCenterFlag(); }, kRecentreKey, kPageSeconds + kRecentreDelay);
    }
}

void KivMonsterHandbookLayer::onArrest(ox::Ref*, unsigned int) {
    kiv::addToRunningScene(KivPetArrestGuideLayer::layer(m_selectedPetId), kPopupZOrder);
}

void KivMonsterHandbookLayer::onDetail(ox::Ref*, unsigned int) {
    kiv::addToRunningScene(KivSpecialSpiritGuideLayer::layer(m_selectedPetId), kPopupZOrder);
}

void KivMonsterHandbookLayer::onEvolve(ox::Ref*, unsigned int) {
    KivSpriteEvolveScene::pushScene(m_selectedPetId);
}

void KivMonsterHandbookLayer::onPieceGuide(ox::Ref*, unsigned int) {
    const PetDbInfo* pet = selectedPet();
    if (!pet)
        return;
    KivItemGuideLayer* guide =
        KivItemGuideLayer::layer(static_cast<unsigned>(pet->petBaseDbInfo.activeItemId), this, true);
    kiv::addToRunningScene(guide, kPopupZOrder);
}

void KivMonsterHandbookLayer::onActivate(ox::Ref*, unsigned int) {
    PetManager* pets = PetManager::getInstance();
    BItemBox* box = BItemBox::getInstance();
    const PetDbInfo* pet = selectedPet();
    // Whether the card can be activated is checked again at the press, before any items are taken.
    if (!pets || !box || !pet || !pets->isPetActivable(m_selectedPetId))
        return;
    // A copy keeps the item id and count at hand whatever the calls below set off.
    const PetBaseDbInfo row = pet->petBaseDbInfo;
    // The card becomes active before its items go, because this page listens to the item box and a
    // redraw set off by the removal should already find it active.
    pets->setPetCardActive(m_selectedPetId);
    box->deleteItem(static_cast<unsigned>(row.activeItemId), row.activeItemCount);
    showPetInfoById(m_selectedPetId);
    updateTabControlHint();
    for (KivPetCellItemCtrl* cell : m_cells) {
        // Only cells that hold this card need new data; the list and the position of the wheel do
        // not change.
        if (!cell || cell->getId() != m_selectedPetId)
            continue;
        cell->setPetDbInfo(*pet);
        cell->setNewFlag(true);
    }
    petui::requestSave();
    ox::EventLog::emit("pets", "card of pet " + std::to_string(m_selectedPetId) + " activated");
    // The tutorial advances only while its own story is current, and only after the card is active
    // and a save has been requested.
    if (StoryManager::currentStoryId() == kTutorialStoryId)
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->nextStep();
}

void KivMonsterHandbookLayer::onWuWei(ox::Ref*, unsigned int) {
    // The chart and the skill list take turns in the same part of the page. Swipes call these
    // handlers with a null sender, so neither may use it.
    show(m_radarChart, true);
    show(m_petSkillsLayer, false);
}

void KivMonsterHandbookLayer::onPetSkills(ox::Ref*, unsigned int) {
    show(m_radarChart, false);
    show(m_petSkillsLayer, true);
}

void KivMonsterHandbookLayer::jumpPage(float direction) {
    if (!m_pagingAllowed || !m_wheel || !m_content)
        return;
    // Further jumps are ignored until the timer below fires, or until onExit() cancels it and
    // lifts the block itself.
    m_pagingAllowed = false;
    ox::Vec2 offset = m_wheel->getContentOffset();
    // A direction of 1 moves the container up by one visible height, which brings in the later
    // cards: with a height of 400, offset 100 becomes 500.
    offset.y += direction * m_content->getContentSize().height;
    m_wheel->setContentOffsetInDuration(offset, kPageSeconds);
    // Homing waits for the scroll to finish, since it selects whichever card is nearest the centre
    // line at that moment.
    scheduleOnce(
        [this](float) {
            m_pagingAllowed = true;
            homeToCenterFlag();
        },
        kPagingKey, kPageSeconds);
}

void KivMonsterHandbookLayer::onNextPage(ox::Ref*, unsigned int) {
    jumpPage(1);
}

void KivMonsterHandbookLayer::onLastPage(ox::Ref*, unsigned int) {
    jumpPage(-1);
}
