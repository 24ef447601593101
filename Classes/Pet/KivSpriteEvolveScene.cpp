/*
 * Runs the screen where the player turns an owned pet into a chosen spirit, paying a ticket item,
 * coins and optional stones that raise the chance. Creation binds the layout, builds one list cell
 * per spirit and picks a starting selection; the selected spirit id, each cell's source pet and
 * the number of added stones are the state the handlers share. Handlers change that state and then
 * redraw, either everything through updateUi or just the cost and chance through
 * updateEvolveCondition. An attempt runs from onEvolve over a confirmation to the spin animation,
 * whose end calls finishEvolve, and only there is the result rolled, the price taken and the pet
 * replaced. Pets are kept as water ids and looked up again on use, so one that has left the roster
 * turns up as null.
 */
#include "Pet/KivSpriteEvolveScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "BItemBox.h"
#include "GameTutorial/TutorailManager.h"
#include "Helper.h"
#include "Pet.h"
#include "Pet/KivPetAbleToSpriteLayer.h"
#include "Pet/KivPetColumnsLayer.h"
#include "Pet/KivStarLevelCtrl.h"
#include "Pet/PetUi.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "actions/ActionInterval.h"
#include "actions/ActionInstant.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "layout/AnimationManager.h"
#include "layout/NodeReader.h"
#include "scene/Scene.h"
#include "shop/KivFortuneBuyCoinLayer.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/TrackEntry.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;
using teamui::showImage;

// Text keys in the order of the battle types, which count from 1: type 1 reads entry 0 and type 5
// reads entry 4. A new type needs an entry here and a wider range check in battleTypeText.
const char* const kBattleTypeTexts[] = {"BattleTypeBalance", "BattleTypeAd", "BattleTypeAp",
                                        "BattleTypeAuxiliary", "BattleTypeDefense"};

// The game's own formatter has no precision, so the decimals go through the C library.
std::string oneDecimal(float value) {
    char text[32];
    // One digit after the point, rounded by the library: 12.34 gives "12.3". snprintf cuts off
    // what does not fit, so the buffer is not overrun.
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}

std::string battleTypeText(int battleType) {
    // Types outside 1 to 5 give an empty text, which also keeps the index below inside the table.
    if (battleType < 1 || battleType > 5)
        return std::string();
    return TextDb::getText(kBattleTypeTexts[battleType - 1]);
}

bool holdsSkill(const PetBaseDbInfo& row, unsigned skillId) {
    for (unsigned id : row.specilSkill1)
        if (id == skillId)
            return true;
    return false;
}

// Without an item box the count is 0, so callers treat that case just like owning none.
int ownedCount(unsigned itemId) {
    const BItemBox* box = BItemBox::getInstance();
    return box ? box->getItemCount(itemId) : 0;
}

}  // namespace

// Ties node names in the layout to fields, so a name here has to match the layout file. The six
// material nodes share one array, whose index is also the index into usePetId when updateUi fills
// them.
const std::vector<KivSpriteEvolveScene::Member> KivSpriteEvolveScene::kMembers = {
    KIV_MEMBER("scrollview_container", m_scrollviewContainer),
    KIV_MEMBER("pet_able_sprite", m_petAbleSprite),
    KIV_MEMBER("change_action", m_changeAction),
    KIV_MEMBER("evolve_ticket", m_evolveTicket),
    KIV_MEMBER("ticket_name", m_ticketName),
    KIV_MEMBER("sprite_small_icon", m_spriteSmallIcon),
    KIV_MEMBER("screen_btn", m_screenBtn),
    KIV_MEMBER("monster_ctrl", m_monsterCtrl),
    KIV_MEMBER("stamina", m_stamina),
    KIV_MEMBER("strength", m_strength),
    KIV_MEMBER("magic", m_magic),
    KIV_MEMBER("defence", m_defence),
    KIV_MEMBER("dexterity", m_dexterity),
    KIV_MEMBER("quality", m_quality),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER("pet_add_item", m_petAddItem),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("top_flag", m_topFlag),
    KIV_MEMBER("bottom_flag", m_bottomFlag),
    KIV_MEMBER("add_ticket_layer", m_addTicketLayer),
    KIV_MEMBER("ticket_guide", m_ticketGuide),
    KIV_MEMBER("ticket_ctrl", m_ticketCtrl),
    KIV_MEMBER("armature_node", m_armatureNode),
    KIV_MEMBER("none_evolvable_node", m_noneEvolvableNode),
    KIV_MEMBER("none_evolvable_layer", m_noneEvolvableLayer),
    KIV_MEMBER("evolvable_node", m_evolvableNode),
    KIV_MEMBER("no_lingshi_layer", m_noLingshiLayer),
    KIV_MEMBER("lingshi_layer", m_lingshiLayer),
    KIV_MEMBER("gray_lingshi_icon", m_grayLingshiIcon),
    KIV_MEMBER("lingshi_icon", m_lingshiIcon),
    KIV_MEMBER("lingshi_count", m_lingshiCount),
    KIV_MEMBER("has_lingshi_count", m_hasLingshiCount),
    KIV_MEMBER("evolve_success_rate", m_evolveSuccessRate),
    KIV_MEMBER("cost_coin", m_costCoin),
    KIV_MEMBER_AT("material_pet0", m_materialPets, 0),
    KIV_MEMBER_AT("material_pet1", m_materialPets, 1),
    KIV_MEMBER_AT("material_pet2", m_materialPets, 2),
    KIV_MEMBER_AT("material_pet3", m_materialPets, 3),
    KIV_MEMBER_AT("material_pet4", m_materialPets, 4),
    KIV_MEMBER_AT("material_pet5", m_materialPets, 5),
    KIV_MEMBER("learnable_skills_content", m_learnableSkillsContent),
};

// Ties the handler names used in the layout to methods; renaming one side alone breaks the link.
const std::vector<KivSelector> KivSpriteEvolveScene::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_evolve", onEvolve),
    KIV_SELECTOR("on_change_action", onChangeAction),
    KIV_SELECTOR("on_add", onAdd),
    KIV_SELECTOR("on_add_all", onAddAll),
    KIV_SELECTOR("on_sub", onSub),
    KIV_SELECTOR("on_go_to_tujian", onGoToTujian),
    KIV_SELECTOR("on_get_lingshi", onGetLingshi),
    KIV_SELECTOR("on_exchange_pet", onExchangePet),
    KIV_SELECTOR("on_add_ticket_guide", onAddTicketGuide),
};

KivSpriteEvolveScene::KivSpriteEvolveScene() = default;

// Takes back the callbacks that hold a raw pointer to this screen: the armature and the list view
// are reference counted and may outlive it. The item box is left only if initialize got as far as
// registering there.
KivSpriteEvolveScene::~KivSpriteEvolveScene() {
    if (m_armature)
        m_armature->getAnimation()->setMovementEventCallFunc(nullptr);
    if (m_listView)
        m_listView->setDelegate(nullptr);
    if (m_listening)
        if (BItemBox* box = BItemBox::getInstance())
            box->removeEventHandler(this);
}

ox::Scene* KivSpriteEvolveScene::scene(unsigned spiritId) {
    return kiv::sceneWith(layer(spiritId));
}

// Returns false and leaves the scene stack alone when no scene could be made.
bool KivSpriteEvolveScene::pushScene(unsigned spiritId) {
    ox::Scene* evolve = scene(spiritId);
    if (!evolve)
        return false;
    ox::Director::getInstance()->pushScene(evolve);
    return true;
}

KivSpriteEvolveScene* KivSpriteEvolveScene::layer(unsigned spiritId) {
    ox::RefPtr<ox::NodeReader> reader;
    KivSpriteEvolveScene* screen = fromLayout("sprite_evolve.kivi", reader);
    if (!screen)
        return nullptr;
    // The reader is kept because onExchangePet later asks it for the animation manager.
    screen->m_reader = reader;
    // Has to be set before initialize, which picks the starting spirit from it.
    screen->m_preselectedId = spiritId;
    screen->initialize();
    ox::EventLog::emit("pets", "spirit evolution scene, spirit " + std::to_string(spiritId));
    return screen;
}

// Builds in a fixed order: cells first, then the default selection that needs them, then the
// cached material nodes and the skill view that updateUi fills, and the first full draw at the
// end.
void KivSpriteEvolveScene::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (m_armatureNode) {
        ox::ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
        m_armature = ox::Armature::create(kArmatureName);
        if (m_armature) {
            m_armature->getAnimation()->play("idle");
            m_armature->getAnimation()->setMovementEventCallFunc(this, &KivSpriteEvolveScene::onAnimationEvent);
            m_armatureNode->addChild(m_armature);
        }
        // Puts the monster one step in front of the armature, so the armature's effects play
        // behind it.
        if (m_monsterCtrl)
            m_monsterCtrl->setZOrder(m_armatureNode->getZOrder() + 1);
    }
    show(m_screenBtn, false);

    std::vector<unsigned> spirits;
    PetManager* pets = PetManager::getInstance();
    if (pets)
        pets->getAllSpiritPets(spirits);
    // Also covers a missing pet manager, since the list then stays empty; that is why the loop
    // below can use pets without a check. Nothing after this point is set up in that case, so
    // other methods have to cope with no cells, no list view and no skill view.
    if (spirits.empty())
        return;

    if (BItemBox* box = BItemBox::getInstance()) {
        // Registration is remembered in m_listening so that the destructor undoes exactly what was
        // done.
        box->addEventHandler(this);
        m_listening = true;
    }
    if (m_scrollviewContainer) {
        const ox::Size viewSize = m_scrollviewContainer->getContentSize();
        m_listView = ox::ScrollView::create(viewSize);
        m_listView->setDirection(ox::ScrollViewDirection::Vertical);
        m_listView->setTag(kListTag);
        m_listView->setDelegate(this);
        m_listView->setContentSize(ox::Size(viewSize.width, kCellHeight * static_cast<float>(spirits.size())));
        m_scrollviewContainer->addChild(m_listView);
    }
    const float width = m_listView ? m_listView->getContentSize().width : 0;
    const float height = m_listView ? m_listView->getContentSize().height : 0;
    for (size_t i = 0; i < spirits.size(); ++i) {
        SpriteCtrl ctrl;
        ctrl.spiritId = spirits[i];
        ctrl.node = m_cellLayout.build();
        if (ctrl.node) {
            // A part's tag in the cell layout is its index in parts, so the CELL_ constants and
            // the layout must keep the same numbering.
            for (int tag = 0; tag < CELL_PART_COUNT; ++tag)
                ctrl.parts[static_cast<size_t>(tag)] = ctrl.node->getChildByTag(tag);
            if (const PetDbInfo* info = pets->getPetDbInfo(ctrl.spiritId)) {
                showImage(ctrl.parts[CELL_ICON], info->roleDbInfo.smallIcon);
                setText(ctrl.parts[CELL_NAME], info->roleDbInfo.name);
                if (auto* stars = dynamic_cast<KivStarLevelCtrl*>(ctrl.parts[CELL_STAR_LEVEL]))
                    stars->showStarLevel(info->petBaseDbInfo.starLevel);
                setText(ctrl.parts[CELL_QUALITY], oneDecimal(info->roleBaseAttrDbInfo.quality));
                setText(ctrl.parts[CELL_BATTLE_TYPE], battleTypeText(info->petBaseDbInfo.battleType));
            }
            if (auto* select = dynamic_cast<ox::ControlButton*>(ctrl.parts[CELL_SELECT]))
                select->addTargetWithActionForControlEvents(this, &KivSpriteEvolveScene::onSelect,
                                                            ox::ControlEvent::TouchUpInside);
            const ox::Vec2 at = ctrl.node->getPosition();
            // Heights grow upwards, so cells are placed down from the top of the content: the
            // first spirit is highest and each next one sits kCellHeight lower. The position from
            // the layout is kept as an added offset.
            ctrl.node->setPosition(at.x + width * 0.5f,
                                   at.y + height - kCellTop - static_cast<float>(i) * kCellHeight - kCellShift);
            if (m_listView)
                m_listView->getContainer()->addChild(ctrl.node);
        }
        std::vector<unsigned> candidates;
        getMyPetToSpriteWaterIds(candidates, ctrl.spiritId);
        // The first fitting pet in roster order becomes the default source; -1 means that the
        // player owns none for this spirit.
        ctrl.sourceWaterId = candidates.empty() ? -1 : static_cast<int>(candidates.front());
        m_ctrls.push_back(ctrl);
    }
    if (m_listView)
        m_listView->setContentOffset(m_listView->minContainerOffset());
    // Needs the filled m_ctrls, the placed cells and the list at its top, because it moves the
    // list relative to that offset.
    setDefaultSelectSpirit();

    for (size_t i = 0; i < m_materialPets.size(); ++i) {
        if (!m_materialPets[i])
            continue;
        // Looked up once here, as updateUi refills the same icon and name for each new selection.
        // A child of another type leaves a null entry.
        m_materialIcons[i] = dynamic_cast<ox::Sprite*>(m_materialPets[i]->getChildByTag(0));
        m_materialNames[i] = dynamic_cast<ox::LabelTTF*>(m_materialPets[i]->getChildByTag(1));
    }
    if (m_learnableSkillsContent) {
        m_skillView = ox::ScrollView::create(m_learnableSkillsContent->getContentSize());
        m_skillView->setDirection(ox::ScrollViewDirection::Vertical);
        m_learnableSkillsContent->addChild(m_skillView);
    }
    if (StoryManager::currentStoryId() == kTutorialStoryId)
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kTutorial);
    updateAddPetLayer();
    updateUi();
}

// Chooses in rising priority: the first spirit in the list, the first one that can evolve now,
// then the id the scene was opened with.
void KivSpriteEvolveScene::setDefaultSelectSpirit() {
    if (m_ctrls.empty())
        return;
    m_selectedSpiritId = m_ctrls.front().spiritId;
    for (const SpriteCtrl& ctrl : m_ctrls) {
        if (isSpiritCanEvolve(ctrl.spiritId)) {
            m_selectedSpiritId = ctrl.spiritId;
            break;
        }
    }
    // A preselected id that is not in the list keeps the screen's own choice, so a cell stays selected.
    if (m_preselectedId != 0)
        for (const SpriteCtrl& ctrl : m_ctrls)
            if (ctrl.spiritId == m_preselectedId)
                m_selectedSpiritId = m_preselectedId;
    const SpriteCtrl* selected = selectedCtrl();
    if (!m_listView || !selected || !selected->node || !m_ctrls.front().node)
        return;
    ox::Vec2 offset = m_listView->getContentOffset();
    // Moves the content up by the distance between the first cell and the selected one. With the
    // third spirit selected that is two cell heights, which brings its cell to where the first one
    // stood.
    offset.y += m_ctrls.front().node->getPosition().y - selected->node->getPosition().y;
    m_listView->setContentOffset(offset);
}

// Null when no cell has the selected id, as on a screen without spirits. The pointer leads into
// m_ctrls, which grows only in initialize, so handlers may hold it while they work.
KivSpriteEvolveScene::SpriteCtrl* KivSpriteEvolveScene::selectedCtrl() {
    for (SpriteCtrl& ctrl : m_ctrls)
        if (ctrl.spiritId == m_selectedSpiritId)
            return &ctrl;
    return nullptr;
}

const KivSpriteEvolveScene::SpriteCtrl* KivSpriteEvolveScene::selectedCtrl() const {
    for (const SpriteCtrl& ctrl : m_ctrls)
        if (ctrl.spiritId == m_selectedSpiritId)
            return &ctrl;
    return nullptr;
}

// The row is both key and result: it is cleared, given the spirit's id and then filled by the
// manager. A true result also proves that the pet manager exists, which updateUi relies on.
bool KivSpriteEvolveScene::selectedRow(PetEvolveDbInfo& row) const {
    const PetManager* pets = PetManager::getInstance();
    row = PetEvolveDbInfo();
    row.spiritPetId = static_cast<int>(m_selectedSpiritId);
    return m_selectedSpiritId != 0 && pets && pets->getPetEvolveInfo(row);
}

// Resolves the selected cell's water id anew on each call, so a pet that was removed in the
// meantime gives null and not a stale pointer.
Pet* KivSpriteEvolveScene::sourcePet() const {
    const SpriteCtrl* ctrl = selectedCtrl();
    const PetManager* pets = PetManager::getInstance();
    if (!ctrl || ctrl->sourceWaterId < 0 || !pets)
        return nullptr;
    return pets->getPetByWaterId(ctrl->sourceWaterId);
}

// Gives a percentage from 0 to 100, with 0 when there is no source pet. The pet's share is its
// level plus 5 times quality to the power 3.5: level 30 with quality 1.0 gives 35, level 20 with
// quality 2.0 about 76.6, both before the cap.
float KivSpriteEvolveScene::getEvolveSuccessRate() const {
    const Pet* pet = sourcePet();
    if (!pet)
        return 0;
    const float level = static_cast<float>(pet->getRoleInfo().getLevel());
    float base = level + 5.0f * std::pow(pet->getRoleInfo().getQuality(), 3.5f);
    if (base >= kBaseRateCap)
        base = kBaseRateCap;
    // The cap above limits only the pet's own share; each added stone then counts on top of it, up
    // to 100.
    float rate = base + kStoneRate * static_cast<float>(m_addedStones);
    if (rate >= 100.0f)
        rate = 100.0f;
    return rate;
}

bool KivSpriteEvolveScene::getEvolveResult() const {
    // Scales the 31-bit random number to the range 0 to 1. Rounding to float can give exactly 1,
    // so the comparison below includes equality and a rate of 100 succeeds for every roll; a rate
    // of 75 succeeds up to 0.75.
    const float r = static_cast<float>(ox::Random::lrand48()) * (1.0f / 2147483648.0f);
    return r >= 0 && r <= getEvolveSuccessRate() / 100.0f;
}

// Appends the water ids of the owned pets whose kind the spirit's row accepts, in roster order.
// The vector is not cleared, so callers pass an empty one; it stays unchanged when the spirit has
// no row.
void KivSpriteEvolveScene::getMyPetToSpriteWaterIds(std::vector<unsigned>& waterIds, unsigned spiritId) const {
    const PetManager* pets = PetManager::getInstance();
    PetEvolveDbInfo row;
    row.spiritPetId = static_cast<int>(spiritId);
    if (!pets || !pets->getPetEvolveInfo(row))
        return;
    for (int i = 0; i < pets->getMypetCount(); ++i) {
        const Pet* pet = pets->getPetByIndex(i);
        if (!pet)
            continue;
        const int petId = static_cast<int>(pet->getRoleInfo().getId());
        for (int source : row.usePetId) {
            // Zero marks an unused entry in the row. Leaving the loop at the first match keeps a
            // pet from being listed twice if the row repeats its kind.
            if (source != 0 && source == petId) {
                waterIds.push_back(static_cast<unsigned>(pet->getWaterId()));
                break;
            }
        }
    }
}

// Asks for at least one ticket item and one fitting pet. Coins are not part of the answer;
// onEvolve checks them separately so that it can offer the coin popup.
bool KivSpriteEvolveScene::isSpiritCanEvolve(unsigned spiritId) const {
    const PetManager* pets = PetManager::getInstance();
    PetEvolveDbInfo row;
    row.spiritPetId = static_cast<int>(spiritId);
    if (!pets || !pets->getPetEvolveInfo(row) || ownedCount(static_cast<unsigned>(row.useItemID)) < 1)
        return false;
    std::vector<unsigned> candidates;
    getMyPetToSpriteWaterIds(candidates, spiritId);
    return !candidates.empty();
}

// Steps through the fitting pets in a circle. With candidates 4, 9 and 12, 9 leads to 12 and 12
// back to 4; an id that is no longer among them also leads to 4. A single candidate leads to
// itself, and -1 means there is none.
int KivSpriteEvolveScene::getNextPetWaterId(unsigned waterId) const {
    std::vector<unsigned> candidates;
    getMyPetToSpriteWaterIds(candidates, m_selectedSpiritId);
    if (candidates.empty())
        return -1;
    const auto at = std::find(candidates.begin(), candidates.end(), waterId);
    if (at == candidates.end() || at + 1 == candidates.end())
        return static_cast<int>(candidates.front());
    return static_cast<int>(*(at + 1));
}

int KivSpriteEvolveScene::getLearnableSkillCount() const {
    const PetManager* pets = PetManager::getInstance();
    const PetBaseDbInfo* row = pets ? pets->getPetBasDbInfo(m_selectedSpiritId) : nullptr;
    if (!row)
        return 0;
    return static_cast<int>(std::count_if(std::begin(row->specilSkill1), std::end(row->specilSkill1),
                                          [](unsigned id) { return id != 0; }));
}

// A skill counts as inheritable when the pet's own row does not already list it. A pet without a
// row has nothing to clash with, so any nonzero skill passes.
bool KivSpriteEvolveScene::canSpecialSkillInherit(unsigned skillId, const Pet* pet) {
    if (skillId == 0 || !pet)
        return false;
    const PetBaseDbInfo* row = pet->getPetBaseDbInfo();
    return !row || !holdsSkill(*row, skillId);
}

// Counts the kinds of pet the selected spirit's row names, not the pets the player owns.
int KivSpriteEvolveScene::getAbleToSpriteCount() const {
    PetEvolveDbInfo row;
    if (!selectedRow(row))
        return 0;
    return static_cast<int>(
        std::count_if(std::begin(row.usePetId), std::end(row.usePetId), [](int id) { return id != 0; }));
}

void KivSpriteEvolveScene::updateUi() {
    for (const SpriteCtrl& ctrl : m_ctrls)
        show(ctrl.parts[CELL_SELECTED_MARK], ctrl.spiritId == m_selectedSpiritId);
    if (m_monsterCtrl && m_selectedSpiritId != 0)
        m_monsterCtrl->initRole(m_selectedSpiritId);
    updateEvolveCondition();

    PetManager* pets = PetManager::getInstance();
    const PetDbInfo* info = pets && m_selectedSpiritId != 0 ? pets->getPetDbInfo(m_selectedSpiritId) : nullptr;
    if (info) {
        const RoleBaseAttrDbInfo& attr = info->roleBaseAttrDbInfo;
        const float q = attr.quality;
        const float sum = static_cast<float>(attr.staminaGrowRatio + attr.strengthGrowRatio + attr.magicGrowRatio +
                                             attr.defenceGrowRatio + attr.dexterityGrowRatio);
        // Splits a weighted quality by each attribute's part of the growth total. With quality 2
        // and ratios 10, 20, 10, 5 and 5, the sum is 50: strength shows 50 * 2 * 20 / 50 = 40 and
        // stamina 25 * 2 * 10 / 50 = 10. A zero sum shows 0 and avoids the division.
        const auto share = [q, sum](float weight, unsigned ratio) {
            return sum > 0 ? weight * q * static_cast<float>(ratio) / sum : 0.0f;
        };
        setText(m_stamina, oneDecimal(share(25, attr.staminaGrowRatio)));
        setText(m_strength, oneDecimal(share(50, attr.strengthGrowRatio)));
        setText(m_magic, oneDecimal(share(50, attr.magicGrowRatio)));
        setText(m_defence, oneDecimal(share(25, attr.defenceGrowRatio)));
        setText(m_dexterity, oneDecimal(share(25, attr.dexterityGrowRatio)));
        setText(m_quality, oneDecimal(q));
        if (m_starLevel)
            m_starLevel->showStarLevel(info->petBaseDbInfo.starLevel);
    }

    PetEvolveDbInfo row;
    const bool hasRow = selectedRow(row);
    for (size_t i = 0; i < m_materialPets.size(); ++i) {
        // Without a row every id becomes 0 and every slot is hidden. A nonzero id therefore means
        // that selectedRow succeeded, so pets is not null further down.
        const unsigned petId = hasRow ? static_cast<unsigned>(row.usePetId[i]) : 0;
        show(m_materialPets[i], petId != 0);
        if (petId == 0)
            continue;
        const PetDbInfo* source = pets->getPetDbInfo(petId);
        showImage(m_materialIcons[i], source ? source->roleDbInfo.smallIcon : "");
        setText(m_materialNames[i], source ? source->roleDbInfo.name : "");
    }

    if (!m_skillView)
        return;
    // The cells are built anew for each selection, so the old ones have to go first or they would
    // pile up.
    m_skillView->getContainer()->removeAllChildren();
    const int count = getLearnableSkillCount();
    const float width = m_skillView->getViewSize().width;
    // Two skills share a row and an odd one gets a row of its own: 5 skills make (5 + 1) / 2 = 3
    // rows.
    const float height = kSkillRowHeight * static_cast<float>((count + 1) / 2);
    m_skillView->setContentSize(ox::Size(width, height));
    const PetBaseDbInfo* base = pets ? pets->getPetBasDbInfo(m_selectedSpiritId) : nullptr;
    for (int i = 0; base && i < PetBaseDbInfo::kSpecialSkillCount; ++i) {
        const unsigned skillId = base->specilSkill1[i];
        if (skillId == 0)
            continue;
        ox::Node* cell = m_skillLayout.build();
        if (!cell)
            break;
        SkillConfigDbInfo skill;
        if (SkillDb::loadSkillDbInfo(skillId, skill)) {
            showImage(cell->getChildByTag(0), skill.icon);
            setText(cell->getChildByTag(1), skill.name);
        }
        // Even slots go left and odd ones right, so slot 3 stands in the right column of the
        // second row.
        cell->setPosition(i % 2 == 0 ? kSkillLeftX : kSkillRightX,
                          height - kSkillTop - static_cast<float>(i / 2) * kSkillRowHeight);
        m_skillView->getContainer()->addChild(cell);
    }
    // Has to follow the new content size, from which the lowest offset is worked out; it shows the
    // list from its top.
    m_skillView->setContentOffset(m_skillView->minContainerOffset());
}

// Redraws what depends on the ticket, the source pet, the coins and the stones. The added stones
// are corrected first because the rate and both stone counters below are computed from them.
void KivSpriteEvolveScene::updateEvolveCondition() {
    PetEvolveDbInfo row;
    const bool hasRow = selectedRow(row);
    const unsigned itemId = hasRow ? static_cast<unsigned>(row.useItemID) : 0;
    const int owned = itemId != 0 ? ownedCount(itemId) : 0;
    const int stones = ownedCount(kStoneItem);
    // Stones spent elsewhere while the screen is open leave no more added than are owned.
    if (m_addedStones > stones)
        m_addedStones = stones;

    show(m_ticketGuide, owned < 1);
    show(m_ticketCtrl, owned > 0);
    if (m_ticketCtrl && owned > 0)
        m_ticketCtrl->initialize(itemId, 1);
    const BItemDbInfo item = kiv::itemRow(itemId);
    setText(m_evolveTicket, item.name);
    setText(m_ticketName, item.name);

    // Must run before the next line, which reads the panel's visibility as the answer to whether
    // there is a source pet. It can also change that pet during the tutorial, and the rate shown
    // below has to match it.
    updateAddPetLayer();
    const bool petShown = m_petAddItem && m_petAddItem->isVisible();
    show(m_noneEvolvableNode, owned < 1 || !petShown);
    show(m_evolvableNode, owned > 0 && petShown);
    show(m_noneEvolvableLayer, !petShown);

    setText(m_evolveSuccessRate, oneDecimal(getEvolveSuccessRate()) + "%");
    setText(m_costCoin, formatTextString("%d", hasRow ? row.coin : 0));

    const bool evolvable = m_evolvableNode && m_evolvableNode->isVisible();
    // The two stone layers are exact opposites: the first needs both owned stones and an evolvable
    // spirit. Inside the other, child 0 stands for owning no stones and child 1 shows the count
    // when stones exist but the spirit cannot evolve yet.
    show(m_lingshiLayer, stones > 0 && evolvable);
    show(m_noLingshiLayer, !(stones > 0 && evolvable));
    if (m_noLingshiLayer) {
        show(m_noLingshiLayer->getChildByTag(0), stones == 0);
        ox::Node* withStones = m_noLingshiLayer->getChildByTag(1);
        show(withStones, stones > 0);
        if (withStones)
            setText(withStones->getChildByTag(0), formatTextString("%d", stones));
    }
    const BItemDbInfo stone = kiv::itemRow(kStoneItem);
    showImage(m_grayLingshiIcon, stone.icon);
    showImage(m_lingshiIcon, stone.icon);
    setText(m_lingshiCount, formatTextString("%d", m_addedStones));
    // Shows what is left after the added stones; with 12 owned and 5 added that is 7. The
    // correction at the top keeps it from going below zero.
    setText(m_hasLingshiCount, formatTextString("%d", stones - m_addedStones));

    PetManager* pets = PetManager::getInstance();
    const PetDbInfo* spirit = pets && m_selectedSpiritId != 0 ? pets->getPetDbInfo(m_selectedSpiritId) : nullptr;
    showImage(m_spriteSmallIcon, spirit ? spirit->roleDbInfo.smallIcon : "");
}

// Shows the source pet's panel, or hides it when the selected cell has no water id or its pet is
// no longer in the roster. The visibility it leaves behind steers updateEvolveCondition.
void KivSpriteEvolveScene::updateAddPetLayer() {
    show(m_petAddItem, true);
    SpriteCtrl* ctrl = selectedCtrl();
    if (!ctrl || ctrl->sourceWaterId < 0) {
        show(m_petAddItem, false);
        return;
    }
    PetManager* pets = PetManager::getInstance();
    const TutorailManager* tutorials = TutorailManager::getInstance();
    // While the tutorial guides, a level 1 pet of the tutorial's kind replaces the chosen source.
    // This happens on each redraw, so it also overrides a pet just picked with onExchangePet.
    if (pets && tutorials && tutorials->isGuiding()) {
        for (int i = 0; i < pets->getMypetCount(); ++i) {
            const Pet* pet = pets->getPetByIndex(i);
            if (pet && pet->getRoleInfo().getId() == kTutorialPetId && pet->getRoleInfo().getLevel() == 1) {
                ctrl->sourceWaterId = pet->getWaterId();
                break;
            }
        }
    }
    const Pet* pet = sourcePet();
    if (!pet) {
        show(m_petAddItem, false);
        return;
    }
    if (!m_petAddItem)
        return;
    showImage(m_petAddItem->getChildByTag(0), pet->getRoleInfo().getRoleDbInfo().smallIcon);
    setText(m_petAddItem->getChildByTag(1), formatTextString("lv%d", pet->getRoleInfo().getLevel()));
    setText(m_petAddItem->getChildByTag(2), oneDecimal(pet->getRoleInfo().getQuality()));
    setText(m_petAddItem->getChildByTag(3), pet->getNewName());
}

// Needed after an evolution, because the pet that was used up may have been the source of several
// cells. It puts every cell back to its first fitting pet, so earlier exchanges are dropped too.
void KivSpriteEvolveScene::resetSourcePets() {
    for (SpriteCtrl& ctrl : m_ctrls) {
        std::vector<unsigned> candidates;
        getMyPetToSpriteWaterIds(candidates, ctrl.spiritId);
        ctrl.sourceWaterId = candidates.empty() ? -1 : static_cast<int>(candidates.front());
    }
}

void KivSpriteEvolveScene::onSelect(ox::Ref* sender, unsigned int) {
    for (const SpriteCtrl& ctrl : m_ctrls) {
        // The null check matters because a cell without a select button has a null part, which
        // would equal a null sender.
        if (!sender || ctrl.parts[CELL_SELECT] != sender)
            continue;
        // Pressing the current spirit again changes nothing and so keeps the stones already added.
        if (ctrl.spiritId == m_selectedSpiritId)
            return;
        m_selectedSpiritId = ctrl.spiritId;
        // Stones are added for one spirit at a time, so a new selection starts from its plain
        // rate.
        m_addedStones = 0;
        playArmature("zhankai");
        updateUi();
        return;
    }
}

// Adds one step of stones, or just the rest when fewer than a step are left. Nothing is added once
// the rate is 100, though the last step may hold more stones than were needed to get there.
void KivSpriteEvolveScene::onAdd(ox::Ref*, unsigned int) {
    const int owned = ownedCount(kStoneItem);
    if (m_addedStones < owned && getEvolveSuccessRate() < 100.0f)
        m_addedStones += std::min(owned - m_addedStones, kStoneStep);
    updateEvolveCondition();
}

void KivSpriteEvolveScene::onSub(ox::Ref*, unsigned int) {
    if (m_addedStones > 0)
        m_addedStones -= std::min(m_addedStones, kStoneStep);
    updateEvolveCondition();
}

void KivSpriteEvolveScene::onAddAll(ox::Ref*, unsigned int) {
    const int owned = ownedCount(kStoneItem);
    // The cast drops the fraction, so need can be one stone short. If a stone gave 2 percent and
    // the rate stood at 70.5, 29.5 / 2 would give 14 and a rate of 98.5, and the check below would
    // add the 15th.
    const int need = static_cast<int>((100.0f - getEvolveSuccessRate()) / kStoneRate);
    // The comparison is strict so that one stone remains for that extra step; otherwise all owned
    // stones are added.
    if (owned - m_addedStones > need) {
        m_addedStones += need;
        if (getEvolveSuccessRate() < 100.0f)
            m_addedStones += 1;
    } else {
        m_addedStones = owned;
    }
    updateEvolveCondition();
    if (StoryManager::currentStoryId() == kTutorialStoryId)
        nextTutorialStep();
}

void KivSpriteEvolveScene::onExchangePet(ox::Ref*, unsigned int) {
    std::vector<unsigned> candidates;
    getMyPetToSpriteWaterIds(candidates, m_selectedSpiritId);
    if (candidates.empty()) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("NoAblePet").c_str());
        return;
    }
    SpriteCtrl* ctrl = selectedCtrl();
    if (!ctrl || ctrl->sourceWaterId < 0)
        return;
    // The cell remembers the new choice, so it is still there after the player has looked at
    // another spirit.
    ctrl->sourceWaterId = getNextPetWaterId(static_cast<unsigned>(ctrl->sourceWaterId));
    updateEvolveCondition();
    ox::AnimationManager* timelines = m_reader ? m_reader->getAnimationManager() : nullptr;
    if (timelines && timelines->hasSequence("exchange_pet"))
        timelines->runAnimationsForSequenceNamed("exchange_pet");
}

void KivSpriteEvolveScene::onEvolve(ox::Ref*, unsigned int) {
    PetEvolveDbInfo row;
    BItemBox* box = BItemBox::getInstance();
    // The button stands only on the evolvable panel; a press that reaches it otherwise starts nothing.
    if (m_evolving || !box || !selectedRow(row) || !isSpiritCanEvolve(m_selectedSpiritId) || !sourcePet())
        return;
    // Only a check: coins, ticket and stones are taken in finishEvolve, so cancelling the question
    // costs nothing.
    if (box->getCoin() < row.coin) {
        teamui::playSound(kCoinSound);
        kiv::addToRunningScene(KivFortuneBuyCoinLayer::layer(), kPopupZOrder);
        return;
    }
    if (StoryManager::currentStoryId() == kTutorialStoryId) {
        // The tutorial skips the question and starts as if it had been confirmed; the null
        // argument tells the handler that there is no box to remove.
        onMessageBoxOkBtn(nullptr);
        nextTutorialStep();
        return;
    }
    kiv::addToRunningScene(KivMessageBoxLayer::layer(this, TextDb::getText("EvolveEnsure").c_str(),
                                                     TextDb::getText("OK").c_str(),
                                                     TextDb::getText("Cancel").c_str()),
                           kPopupZOrder);
}

// Starts the attempt. From here m_evolving stays set and the screen button stays shown until
// finishEvolve resets both.
void KivSpriteEvolveScene::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
    if (m_evolving)
        return;
    m_evolving = true;
    show(m_screenBtn, true);
    playArmature("xuanzhuan");
    // Counts attempts, not successes, as the result is not rolled yet.
    PrizeMissionManager::getInstance()->addSpiritGrowUpTimes();
    // Without the armature there is no spin to wait for.
    if (!m_armature)
        finishEvolve();
}

void KivSpriteEvolveScene::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
}

void KivSpriteEvolveScene::playArmature(const char* movement) {
    if (m_armature)
        m_armature->getAnimation()->play(movement);
}

// Leads each one-off movement back to "idle". The end of "xuanzhuan" is also what completes an
// evolution, so renaming that movement here or in onMessageBoxOkBtn alone would leave the attempt
// hanging.
void KivSpriteEvolveScene::onAnimationEvent(ox::Armature*, ox::MovementEventType type,
                                            const std::string& movementId) {
    if (type != ox::MovementEventType::Complete)
        return;
    if (movementId == "zhankai") {
        playArmature("idle");
    } else if (movementId == "xuanzhuan") {
        playArmature("idle");
        if (m_evolving)
            finishEvolve();
    }
}

void KivSpriteEvolveScene::finishEvolve() {
    // Cleared before any return, so that an attempt which breaks off below does not block the next
    // one.
    m_evolving = false;
    PetEvolveDbInfo row;
    BItemBox* box = BItemBox::getInstance();
    SpriteCtrl* ctrl = selectedCtrl();
    // Checked again because time has passed since the press and the pet may have left the roster
    // during the spin. Breaking off here takes no price.
    if (!box || !selectedRow(row) || !ctrl || !sourcePet()) {
        ox::EventLog::emit("pets", "spirit evolution for " + std::to_string(m_selectedSpiritId) +
                                       ": the source pet is gone");
        show(m_screenBtn, false);
        updateEvolveCondition();
        return;
    }
    // The roll must come before the stones are deleted and reset, since the rate is computed from
    // m_addedStones. Everything below is paid on failure as well as on success.
    const bool success = getEvolveResult();
    box->deleteItem(static_cast<unsigned>(row.useItemID), 1);
    box->decCoin(row.coin, DEC_COIN_SPIRIT_EVOLVE);
    if (m_addedStones > 0)
        box->deleteItem(kStoneItem, m_addedStones);
    m_addedStones = 0;
    std::map<std::string, std::string> values = {
        {"Sprite_Id", formatTextString("%u", m_selectedSpiritId)},
        {"result", success ? "1" : "0"},
    };
    UmengWrapper::event("sprite_evolve", &values);
    ox::EventLog::emit("pets", "spirit evolution for " + std::to_string(m_selectedSpiritId) + ": " +
                                   (success ? "success" : "failure"));

    if (!success) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("EvolveFail").c_str());
    } else {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("EvolveSuccess").c_str());
        replaceSourcePet(*ctrl);
        // Follows the replacement, which leaves this cell at -1 and changes the roster the
        // candidates are drawn from. The panel and the roster view are then redrawn from the new
        // state.
        resetSourcePets();
        updateAddPetLayer();
        if (KivPetColumnsLayer* roster = KivPetColumnsLayer::getInstance()) {
            roster->updateItems();
            roster->showDefaultView();
        }
    }
    updateEvolveCondition();
    show(m_screenBtn, false);
    // Asked for after both outcomes, because a failure has used up items and coins too.
    petui::requestSave();
    nextTutorialStep();
}

// Swaps the source pet for a new spirit and carries over its experience, skills and jewels. It
// works from a copy of the old pet, as the original no longer exists when the spirit is filled.
void KivSpriteEvolveScene::replaceSourcePet(SpriteCtrl& ctrl) {
    PetManager* pets = PetManager::getInstance();
    Pet* source = pets ? pets->getPetByWaterId(ctrl.sourceWaterId) : nullptr;
    if (!source)
        return;
    Pet old = *source;  // the manager deletes the source pet
    pets->removePet(ctrl.sourceWaterId);
    // The old water id no longer names a pet; -1 holds the place until resetSourcePets picks a new
    // source.
    ctrl.sourceWaterId = -1;
    pets->setPetCardActive(ctrl.spiritId);
    Pet* spirit = pets->addPet(ctrl.spiritId, false);
    if (!spirit)
        return;
    spirit->getRoleInfo().addExp(old.getRoleInfo().getTotalExp());
    if (const PetBaseDbInfo* oldRow = old.getPetBaseDbInfo()) {
        for (unsigned skillId : oldRow->specilSkill1) {
            if (skillId == 0)
                continue;
            // Inheriting and studying are separate: a skill missing from the spirit's own row is
            // inherited even if the old pet had not studied it. Only skills from the old pet's row
            // are looked at.
            if (canSpecialSkillInherit(skillId, spirit))
                spirit->addInheritSpecailSkill(static_cast<int>(skillId));
            const int id = static_cast<int>(skillId);
            // Skips what the old pet had not learnt and what the spirit already knows, so a known
            // skill keeps its level.
            if (!old.hasStudiedSkill(id) || spirit->hasStudiedSkill(id))
                continue;
            spirit->studySkill(id);
            const SkillInfo* learnt = old.getSkillById(id);
            // Fetched after studySkill, because before that the spirit has no such skill to give
            // the old level to.
            if (SkillInfo* copy = spirit->getSkillById(id); copy && learnt)
                copy->setLevel(learnt->getLevel());
        }
    }
    // Each jewel keeps its hole; an id of 0 marks an empty hole and is passed over.
    for (int hole = 0; hole < Pet::kJewelHoleCount; ++hole)
        if (const unsigned jewel = old.getJewel(hole).id; jewel != 0)
            spirit->setJewel(hole, jewel);
    ox::EventLog::emit("pets", "pet " + std::to_string(old.getWaterId()) + " became spirit " +
                                   std::to_string(ctrl.spiritId) + " as pet " +
                                   std::to_string(spirit->getWaterId()));
}

void KivSpriteEvolveScene::onChangeAction(ox::Ref*, unsigned int) {
    // Presses are ignored until showIdleAction sets the flag again, so an action is not cut off by
    // the next one.
    if (!m_idle)
        return;
    m_idle = false;
    if (m_actions.empty())
        m_actions = {{"attack", false}, {"magic", false}, {"run", true}};
    // Goes round the list: after "run" at index 2, (2 + 1) % 3 leads back to "attack".
    m_actionIndex = (m_actionIndex + 1) % static_cast<int>(m_actions.size());
    const RoleAction& action = m_actions[static_cast<size_t>(m_actionIndex)];
    ox::SkeletonAnimation* skeleton = m_monsterCtrl ? m_monsterCtrl->getSkeletonAnimation() : nullptr;
    float duration = 0;
    if (skeleton && skeleton->hasAnimation(action.name))
        if (ox::TrackEntry* entry = skeleton->setAnimation(0, action.name, action.loop))
            duration = entry->getDuration();
    // Waits for one run of the animation. If the skeleton or the animation is missing, the
    // duration stays 0 and the button is freed almost at once.
    runAction(ox::Sequence::create(ox::DelayTime::create(duration),
                                   ox::CallFunc::create(this, &KivSpriteEvolveScene::showIdleAction)));
}

void KivSpriteEvolveScene::showIdleAction() {
    // Set before the loop check, so it means that the button works again, not that the idle
    // animation plays. A looping action such as "run" goes on until the next press.
    m_idle = true;
    if (m_actions.empty() || m_actions[static_cast<size_t>(m_actionIndex)].loop)
        return;
    ox::SkeletonAnimation* skeleton = m_monsterCtrl ? m_monsterCtrl->getSkeletonAnimation() : nullptr;
    if (skeleton && skeleton->hasAnimation("idle"))
        skeleton->setAnimation(0, "idle", true);
}

void KivSpriteEvolveScene::scrollViewDidScroll(ox::ScrollView* view) {
    if (!view || view != m_listView || !m_scrollviewContainer)
        return;
    // Distance scrolled away from the top: 0 while the first cells are in view, growing as the
    // list moves down.
    const float d = view->getContentOffset().y - view->minContainerOffset().y;
    show(m_topFlag, d >= kTopFlagDistance);
    // Content height less view height is the whole scroll range. With content 1000, view 400 and
    // cells of 100, the flag shows while d is below 500 and goes out for the last cell height.
    show(m_bottomFlag, d < view->getContentSize().height - m_scrollviewContainer->getContentSize().height -
                               kCellHeight);
}

void KivSpriteEvolveScene::onGetLingshi(ox::Ref*, unsigned int) {
    // The guide is kept in a member as well as added to the screen; onAddTicketGuide uses the same
    // member, so the newer guide takes the place of the older one there.
    m_itemGuide = KivItemGuideLayer::layer(kStoneItem, this, false);
    if (m_itemGuide)
        addChild(m_itemGuide.get(), kPopupZOrder);
}

void KivSpriteEvolveScene::onAddTicketGuide(ox::Ref*, unsigned int) {
    PetEvolveDbInfo row;
    if (!selectedRow(row))
        return;
    m_itemGuide = KivItemGuideLayer::layer(static_cast<unsigned>(row.useItemID), this, true);
    kiv::addToRunningScene(m_itemGuide.get(), kPopupZOrder);
}

void KivSpriteEvolveScene::onGoToTujian(ox::Ref*, unsigned int) {
    if (KivPetAbleToSpriteLayer* popup = KivPetAbleToSpriteLayer::layer(m_selectedSpiritId))
        addChild(popup, kPopupZOrder);
}

void KivSpriteEvolveScene::nextTutorialStep() {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

void KivSpriteEvolveScene::onClose(ox::Ref*, unsigned int) {
    // Closing counts as a tutorial step, and it is reported before the scene leaves the stack.
    nextTutorialStep();
    teamui::playSound("sound/sys_close.mp3");
    ox::Director::getInstance()->popScene();
}
