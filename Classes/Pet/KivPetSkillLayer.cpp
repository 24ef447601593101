/*
 * Runs the popup in which one pet's skills are learned, upgraded, put into slots and taken out
 * again. The layer is bound to a pet first, then the skill list and slot nodes are built once, and
 * after that the handlers change the pet, the coins or the selected skill and let updateUi redraw
 * the whole screen from that state. The selected skill id is what the buttons act on, with 0
 * meaning that nothing is selected. The slots keep their own copy of the equipped ids, which has
 * to follow each equip, unequip and change of pet. Learning and upgrading check the coins first
 * and, when short, go through the coin-shortage popup, whose tag tells the callback which of the
 * two to finish.
 */
#include "Pet/KivPetSkillLayer.h"

#include <string>

#include "BGMManager.h"
#include "BItemBox.h"
#include "Helper.h"
#include "Pet.h"
#include "PetManager.h"
#include "TextDb.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

using teamui::child;
using teamui::setText;
using teamui::show;
using teamui::showImage;

// These tags must match the children of the row layout. kFirstNameTag opens a run of four, since
// initPetSkillItems adds 0 to 3 to it, so 5 to 8 are name labels and the next free tag is 9.
constexpr int kNormalViewTag = 1;
constexpr int kEquippedViewTag = 2;
constexpr int kLockedViewTag = 3;
constexpr int kSpecialMarkTag = 4;
constexpr int kFirstNameTag = 5;
constexpr int kSelectButtonTag = 9;
constexpr int kCanUpgradeTag = 10;
constexpr int kLevelLabelTag = 11;
// Values repeat here because each lookup is made under its own parent: open and locked are
// children of the slot node, while icon, selected and button are children of the open view.
constexpr int kSlotOpenTag = 0;
constexpr int kSlotLockedTag = 1;
constexpr int kSlotIconTag = 0;
constexpr int kSlotSelectedTag = 1;
constexpr int kSlotButtonTag = 2;
// The kind of skill that is never equipped by hand.
constexpr int kNotEquippableShowType = 6;

// The result of the load is not passed on, so a caller cannot tell a missing row from a real one.
// Each call asks the table again; nothing is kept between calls.
SkillConfigDbInfo configOf(unsigned skillId) {
    SkillConfigDbInfo config;
    SkillDb::loadSkillDbInfo(skillId, config);
    return config;
}

std::string lvText(int level) {
    return "lv" + std::to_string(level);
}

}  // namespace

// The names are those of the layout nodes. The numbered ones start at 1 and the arrays at 0, so
// "skill_point1" lands in m_skillPoints[0], which is why updateUi compares n + 1 with its counts.
const std::vector<KivPetSkillLayer::Member> KivPetSkillLayer::kMembers = {
    KIV_MEMBER("pet_name", m_petName),
    KIV_MEMBER("pet_lv", m_petLv),
    KIV_MEMBER("skill_column_ratio", m_skillColumnRatio),
    KIV_MEMBER("battle_type", m_battleType),
    KIV_MEMBER("small_icon", m_smallIcon),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("layer_skill", m_layerSkill),
    KIV_MEMBER("scrollview_container", m_scrollviewContainer),
    KIV_MEMBER("pet_skill_info_layer", m_petSkillInfoLayer),
    KIV_MEMBER("skill_name", m_skillName),
    KIV_MEMBER("skill_lv", m_skillLv),
    KIV_MEMBER("cost_points", m_costPoints),
    KIV_MEMBER("skill_type", m_skillType),
    KIV_MEMBER("skill_desp", m_skillDesp),
    KIV_MEMBER("harm_upgrade", m_harmUpgrade),
    KIV_MEMBER("cost", m_cost),
    KIV_MEMBER("big_skill_layer", m_bigSkillLayer),
    KIV_MEMBER("learn_cost_label", m_learnCostLabel),
    KIV_MEMBER("upgrade_cost_label", m_upgradeCostLabel),
    KIV_MEMBER("layer_lv_not_max", m_layerLvNotMax),
    KIV_MEMBER("layer_lv_max", m_layerLvMax),
    KIV_MEMBER("harm_highest", m_harmHighest),
    KIV_MEMBER("learned_layer", m_learnedLayer),
    KIV_MEMBER("learnable_layer", m_learnableLayer),
    KIV_MEMBER("lock_layer", m_lockLayer),
    KIV_MEMBER("unlock_lv", m_unlockLv),
    KIV_MEMBER("equip_node", m_equipNode),
    KIV_MEMBER("unequip_node", m_unequipNode),
    KIV_MEMBER("equiped_sprite", m_equipedSprite),
    KIV_MEMBER("unequip_label", m_unequipLabel),
    KIV_MEMBER("upgrade_btn", m_upgradeBtn),
    KIV_MEMBER_AT("skill_point1", m_skillPoints, 0),
    KIV_MEMBER_AT("skill_point2", m_skillPoints, 1),
    KIV_MEMBER_AT("skill_point3", m_skillPoints, 2),
    KIV_MEMBER_AT("skill_point4", m_skillPoints, 3),
    KIV_MEMBER_AT("skill_point5", m_skillPoints, 4),
    KIV_MEMBER_AT("skill_point_bg1", m_skillPointBgs, 0),
    KIV_MEMBER_AT("skill_point_bg2", m_skillPointBgs, 1),
    KIV_MEMBER_AT("skill_point_bg3", m_skillPointBgs, 2),
    KIV_MEMBER_AT("skill_point_bg4", m_skillPointBgs, 3),
    KIV_MEMBER_AT("skill_point_bg5", m_skillPointBgs, 4),
    KIV_MEMBER("top_flag", m_topFlag),
    KIV_MEMBER("bottom_flag", m_bottomFlag),
};

const std::vector<KivSelector> KivPetSkillLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_learn", onLearn),
    KIV_SELECTOR("on_upgrade", onUpgrade),
    KIV_SELECTOR("on_equip", onEquip),
    KIV_SELECTOR("on_unequip", onUnequip),
    KIV_SELECTOR("on_last_pet", onLastPetSkill),
    KIV_SELECTOR("on_next_pet", onNextPetSkill),
    KIV_SELECTOR("on_my_skill_select", onMySkillSelect),
};

KivPetSkillLayer::KivPetSkillLayer() = default;

// The list view calls back into this object while scrolling, so the link is cut before the members
// go. The pointer is null when the layout had no scroll container.
KivPetSkillLayer::~KivPetSkillLayer() {
    if (m_listView)
        m_listView->setDelegate(nullptr);
}

// An unknown water id still gives a popup, only with a null m_pet, so every method that can run
// afterwards has to test the pet before using it. The pet must be set before initialize, which
// already reads its skills and slots.
KivPetSkillLayer* KivPetSkillLayer::layer(KivPetSkillLayerEvent* listener, unsigned waterId) {
    KivPetSkillLayer* popup = fromLayout("pet_skil.kivi");
    if (!popup)
        return nullptr;
    popup->m_listener = listener;
    popup->m_tipsCtrl = kiv::ownTipsInPlaceOf(popup->m_tipsCtrl);
    const PetManager* pets = PetManager::getInstance();
    popup->m_pet = pets ? pets->getPetByWaterId(static_cast<int>(waterId)) : nullptr;
    if (!popup->m_pet)
        ox::EventLog::emit("pet", "skills of pet " + std::to_string(waterId) + ": no such pet");
    popup->initialize();
    return popup;
}

// The order matters: the slot nodes are looked up and filled, and the rows built, before updateUi
// draws into them. The selection is made before that too, so the first drawing already shows a
// skill in the detail panel.
void KivPetSkillLayer::initialize() {
    if (m_scrollviewContainer) {
        m_listView = ox::ScrollView::create(m_scrollviewContainer->getContentSize());
        m_listView->setTag(kScrollViewTag);
        m_listView->setDirection(ox::ScrollViewDirection::Vertical);
        m_listView->setDelegate(this);
        m_scrollviewContainer->addChild(m_listView);
    }
    bindSlots();
    reloadSlots();
    initPetSkillItems();
    m_selectedSkillId = getFirstSkillId();
    updateUi();
}

// --- rules

int KivPetSkillLayer::petLevel() const {
    return m_pet ? m_pet->getRoleInfo().getLevel() : 0;
}

// The result is held between 0 and kSlotCount because it is compared with indexes into m_slots and
// the skill point arrays. A negative count from the pet becomes 0, and no pet gives 0 as well,
// which shows every slot as locked.
int KivPetSkillLayer::getSlotCount() const {
    if (!m_pet)
        return 0;
    const int slots = m_pet->getSkillSlotCount();
    return slots < 0 ? 0 : (slots > kSlotCount ? kSlotCount : slots);
}

// 0 means not learned, and also stands for no pet, so callers test for a level above 0 before they
// treat the skill as learned.
int KivPetSkillLayer::learnedLevel(unsigned skillId) const {
    if (!m_pet)
        return 0;
    Pet* pet = m_pet;
    const SkillInfo* skill = pet->getSkillById(static_cast<int>(skillId));
    return skill ? skill->getLevel() : 0;
}

// A skill at level n needs a pet of at least level n * kUpgradeLevelStep + 1. For a skill at level
// 2, a pet at 2 * step + 1 gives 2 * step / step = 2 and passes, while one level less divides down
// to 1 and fails. The skill's own maximum is a second limit, and a skill that is not learned never
// passes.
bool KivPetSkillLayer::canUpgrade(unsigned skillId) const {
    const int level = learnedLevel(skillId);
    if (level <= 0)
        return false;
    return (petLevel() - 1) / kUpgradeLevelStep >= level && level < configOf(skillId).maxLevel;
}

std::vector<unsigned> KivPetSkillLayer::getGroupSkills(int group) const {
    std::vector<unsigned> ids;
    if (m_pet)
        m_pet->getSkillsCanStudy(group, ids);
    return ids;
}

// The skill in the first slot is preferred, then the first one of the first group that has any. 0
// means the pet has nothing to show, and updateUi then leaves the detail panel without a state.
unsigned KivPetSkillLayer::getFirstSkillId() const {
    if (!m_pet)
        return 0;
    if (m_pet->getEquipSkillCount() > 0 && m_pet->getEquipSkillId(0) != 0)
        return m_pet->getEquipSkillId(0);
    for (int group = 0; group < kGroupCount; ++group) {
        const std::vector<unsigned> ids = getGroupSkills(group);
        if (!ids.empty())
            return ids.front();
    }
    return 0;
}

// The level is the one being reached, not the one being left: learning asks for level 1, and going
// from 3 to 4 asks for level 4. A missing row counts as a price of 0.
int KivPetSkillLayer::levelCoin(unsigned skillId, int level) {
    SkillUpgradeDbInfo row;
    return SkillDb::loadSkillUpgradeDbInfo(skillId, level, row) ? row.coin : 0;
}

// --- the list

void KivPetSkillLayer::initPetSkillItems() {
    // The rows hold plain pointers into the nodes below the container, so they are dropped before
    // those nodes are removed. The list is then built in two passes: the first adds up the height,
    // which the second needs because it places the rows from the top downwards.
    m_rows.clear();
    if (!m_listView)
        return;
    ox::Node* content = m_listView->getContainer();
    content->removeAllChildren();
    const float width = m_scrollviewContainer->getContentSize().width;

    std::vector<unsigned> groups[kGroupCount];
    float height = 0;
    bool anyGroup = false;
    for (int group = 0; group < kGroupCount; ++group) {
        groups[group] = getGroupSkills(group);
        if (groups[group].empty())
            continue;
        anyGroup = true;
        // Two groups of 3 and 2 skills come to 5 * kRowHeight + 2 * kGroupExtra, less one
        // kTableTrim for the whole list. Empty groups add nothing and get no header.
        height += kRowHeight * static_cast<float>(groups[group].size()) + kGroupExtra;
    }
    if (anyGroup)
        height -= kTableTrim;
    m_listView->setContentSize(ox::Size(width, height));
    // Starts the list at its top. This has to follow setContentSize, because the minimum offset
    // depends on the content height.
    m_listView->setContentOffset(m_listView->minContainerOffset(), false);

    float y = 0;
    for (int group = 0; group < kGroupCount; ++group) {
        if (groups[group].empty())
            continue;
        // y is still 0 only until the first group with skills has been placed. Later groups carry
        // on from where the one before them ended.
        if (y == 0)
            y = height - kFirstHeaderGap;
        const float headerY = y;
        if (ox::Node* header = m_headerLayout.build()) {
            // One header layout serves every group: it holds a title for each, tagged with the
            // group's index, and only the matching one stays visible.
            for (int t = 0; t < kGroupCount; ++t)
                show(child(header, t), t == group);
            header->setPosition(width / 2, headerY);
            content->addChild(header);
        }
        float rowY = headerY;
        // A row that cannot be built is skipped, but k still counts it, so the rows after it keep
        // the places the height was worked out for.
        for (size_t k = 0; k < groups[group].size(); ++k) {
            ox::Node* node = m_rowLayout.build();
            if (!node)
                continue;
            PetSkillCtrl row;
            row.skillId = groups[group][k];
            row.root = node;
            row.normalView = child(node, kNormalViewTag);
            row.normalIcon = child(row.normalView, 0);
            row.notLearnedMark = child(row.normalView, 2);
            row.normalSelected = child(row.normalView, 3);
            row.equippedView = child(node, kEquippedViewTag);
            row.equippedIcon = child(row.equippedView, 0);
            row.equippedSelected = child(row.equippedView, 1);
            row.lockedView = child(node, kLockedViewTag);
            row.lockedIcon = child(row.lockedView, 0);
            row.unlockLevel = child(row.lockedView, 1);
            row.lockedSelected = child(row.lockedView, 2);
            row.specialMark = child(node, kSpecialMarkTag);
            row.canUpgradeMark = child(node, kCanUpgradeTag);
            row.levelLabel = child(node, kLevelLabelTag);
            for (int n = 0; n < 4; ++n)
                row.names[n] = child(node, kFirstNameTag + n);
            // The cast gives null if the node is missing or is not a button. The row is kept all
            // the same and can be drawn, and onSkillSelect passes over rows without a button.
            row.button = dynamic_cast<ox::ControlButton*>(child(node, kSelectButtonTag));
            if (row.button)
                row.button->addTargetWithActionForControlEvents(this, &KivPetSkillLayer::onSkillSelect,
                                                                ox::ControlEvent::TouchUpInside);
            node->setName("skill_row_" + std::to_string(row.skillId));
            // Each row is measured from the header, not from the row before: the third one, k = 2,
            // sits at headerY - kHeaderToFirstRow - 2 * kRowHeight. The last value of rowY then
            // fixes where the next group begins.
            rowY = headerY - kHeaderToFirstRow - kRowHeight * static_cast<float>(k);
            node->setPosition(width / 2, rowY);
            content->addChild(node);
            m_rows.push_back(row);
        }
        y = rowY - kAfterGroup;
    }
}

// The pointer leads into m_rows and is good only until initPetSkillItems fills that vector again,
// so it should not be kept.
const PetSkillCtrl* KivPetSkillLayer::rowOf(unsigned skillId) const {
    for (const PetSkillCtrl& row : m_rows)
        if (row.skillId == skillId)
            return &row;
    return nullptr;
}

// Draws the existing rows anew from the pet and the selection without creating nodes, so
// initPetSkillItems must have run for the current pet.
void KivPetSkillLayer::updatePetSkillItems() {
    const int level = petLevel();
    for (PetSkillCtrl& row : m_rows) {
        const SkillConfigDbInfo config = configOf(row.skillId);
        const bool selected = row.skillId == m_selectedSkillId;
        const bool learned = m_pet && m_pet->hasStudiedSkill(static_cast<int>(row.skillId));
        const bool equipped = m_pet && m_pet->hasEquipSKill(static_cast<int>(row.skillId));
        show(row.normalView, false);
        show(row.equippedView, false);
        show(row.lockedView, false);
        ox::Node* selectedMark = nullptr;
        // The lock is tested first and wins over everything else. With an unlock level of 20, a
        // pet at 19 sees the locked view with the number 20, and from level 20 on the row is drawn
        // as equipped or normal.
        if (level < config.unlockLevel) {
            show(row.lockedView, true);
            setText(row.unlockLevel, std::to_string(config.unlockLevel));
            showImage(row.lockedIcon, config.icon);
            selectedMark = row.lockedSelected;
        } else if (equipped) {
            show(row.equippedView, true);
            showImage(row.equippedIcon, config.icon);
            selectedMark = row.equippedSelected;
        } else {
            show(row.normalView, true);
            showImage(row.normalIcon, config.icon);
            show(row.notLearnedMark, !learned);
            selectedMark = row.normalSelected;
        }
        // Each view has its own selection mark. All three are cleared first because the row may
        // have moved to another view since the last drawing, and then only the mark of the view
        // now shown is set.
        show(row.normalSelected, false);
        show(row.equippedSelected, false);
        show(row.lockedSelected, false);
        show(selectedMark, selected);
        show(row.specialMark, m_pet && m_pet->isMySpecialSkill(static_cast<int>(row.skillId)));
        show(row.canUpgradeMark, canUpgrade(row.skillId));
        // The four labels carry the same text in different looks, and the conditions below let
        // exactly one through: equipped wins, then selected, and the remaining rows are split into
        // learned and not learned.
        for (ox::Node* name : row.names)
            setText(name, config.name);
        show(row.names[0], !selected && learned && !equipped);
        show(row.names[1], !selected && !learned && !equipped);
        show(row.names[2], selected && !equipped);
        show(row.names[3], equipped);
        const int learnedAt = learnedLevel(row.skillId);
        setText(row.levelLabel, lvText(learnedAt > 0 ? learnedAt : 1));
        show(row.levelLabel, learned);
    }
}

// --- the slots

void KivPetSkillLayer::bindSlots() {
    // The slot nodes are children of the big skill layer tagged from 0 on. They belong to the
    // layout and are not rebuilt when the pet changes, so one lookup is enough.
    for (int i = 0; i < kSlotCount; ++i) {
        SlotCtrl& slot = m_slots[i];
        slot.node = child(m_bigSkillLayer, i);
        slot.openView = child(slot.node, kSlotOpenTag);
        slot.icon = child(slot.openView, kSlotIconTag);
        slot.selected = child(slot.openView, kSlotSelectedTag);
        slot.button = child(slot.openView, kSlotButtonTag);
        slot.lockedView = child(slot.node, kSlotLockedTag);
    }
}

// Copies the equipped ids from the pet, with 0 for all slots when there is none. Needed whenever
// m_pet changes; onEquip and onUnequip adjust the copy themselves.
void KivPetSkillLayer::reloadSlots() {
    for (int i = 0; i < kSlotCount; ++i)
        m_slots[i].skillId = m_pet ? m_pet->getEquipSkillId(i) : 0;
}

std::array<unsigned, KivPetSkillLayer::kSlotCount> KivPetSkillLayer::getSlotSkillIds() const {
    std::array<unsigned, kSlotCount> ids{};
    for (int i = 0; i < kSlotCount; ++i)
        ids[i] = m_slots[i].skillId;
    return ids;
}

ox::Node* KivPetSkillLayer::getSlotNode(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slots[slot].node : nullptr;
}

// With 3 open slots and 2 equipped skills, slots 0 and 1 show their icons, slot 2 is open but
// empty, and the rest are locked. This relies on the ids being packed at the front of m_slots,
// since a slot at or past the equipped count is drawn empty whatever id it holds.
void KivPetSkillLayer::updateBigSkillCtrls() {
    const int open = getSlotCount();
    const int equipped = m_pet ? m_pet->getEquipSkillCount() : 0;
    for (int i = 0; i < kSlotCount; ++i) {
        SlotCtrl& slot = m_slots[i];
        show(slot.openView, false);
        show(slot.lockedView, false);
        show(slot.icon, false);
        show(slot.selected, false);
        show(slot.button, false);
        if (i >= open) {
            show(slot.lockedView, true);
            continue;
        }
        show(slot.openView, true);
        if (i < equipped && slot.skillId != 0) {
            showImage(slot.icon, configOf(slot.skillId).icon);
            show(slot.icon, true);
            show(slot.button, true);
            show(slot.selected, slot.skillId == m_selectedSkillId);
        }
    }
}

// --- the screen

void KivPetSkillLayer::updateUi() {
    // Nothing is remembered from the last drawing, so callers finish their changes to the pet, the
    // slots and the selection before they call this.
    const int open = getSlotCount();
    const int equipped = m_pet ? m_pet->getEquipSkillCount() : 0;
    if (m_pet) {
        setText(m_petName, m_pet->getNewName());
        setText(m_petLv, lvText(petLevel()));
        setText(m_skillColumnRatio, std::to_string(equipped) + "/" + std::to_string(open));
        // The base row can be null, in which case battle type 0 is used for the text.
        const PetBaseDbInfo* row = m_pet->getPetBaseDbInfo();
        setText(m_battleType,
                Helper::getBattleTypeText(static_cast<RoleBattleType>(row ? row->battleType : 0)));
        showImage(m_smallIcon, m_pet->getRoleInfo().getRoleDbInfo().smallIcon);
    }
    for (int n = 0; n < kSlotCount; ++n) {
        show(m_skillPoints[n], n + 1 <= equipped);
        show(m_skillPointBgs[n], n + 1 <= open);
    }
    updateBigSkillCtrls();
    updatePetSkillItems();

    // The detail panel is put back to a neutral state before the branches below switch on what the
    // selected skill needs. Without this, parts of the previous skill's state would stay visible.
    // With no selection the method ends here and the old texts are left in place.
    show(m_petSkillInfoLayer, true);
    show(m_upgradeBtn, true);
    show(m_upgradeCostLabel, true);
    show(m_layerLvMax, false);
    show(m_layerLvNotMax, false);
    show(m_learnedLayer, false);
    show(m_learnableLayer, false);
    show(m_lockLayer, false);
    show(m_learnCostLabel, false);
    if (m_selectedSkillId == 0)
        return;

    const SkillConfigDbInfo config = configOf(m_selectedSkillId);
    const int learnedAt = learnedLevel(m_selectedSkillId);
    // The three states exclude each other and are tested in this order: locked by pet level,
    // learned, and otherwise ready to learn. A skill above the pet's level is therefore shown as
    // locked even if it is learned.
    if (petLevel() < config.unlockLevel) {
        show(m_lockLayer, true);
        setText(m_unlockLv, std::to_string(config.unlockLevel));
    } else if (learnedAt > 0) {
        show(m_learnedLayer, true);
        const bool equippedNow = m_pet && m_pet->hasEquipSKill(static_cast<int>(m_selectedSkillId));
        // For the kind that cannot be equipped by hand all four equip controls stay hidden, so
        // neither button can be reached.
        const bool equippable = config.showType != kNotEquippableShowType;
        show(m_equipNode, !equippedNow && equippable);
        show(m_unequipNode, equippedNow && equippable);
        show(m_equipedSprite, equippedNow && equippable);
        show(m_unequipLabel, !equippedNow && equippable);
        if (learnedAt >= config.maxLevel) {
            show(m_layerLvMax, true);
            show(m_upgradeBtn, false);
        } else {
            show(m_layerLvNotMax, true);
        }
    } else {
        // An unlearned skill shares the layer for skills below the maximum with the learned ones,
        // so the two cost labels are swapped to tell a learning price from an upgrade price.
        show(m_learnableLayer, true);
        show(m_layerLvNotMax, true);
        show(m_learnCostLabel, true);
        show(m_upgradeCostLabel, false);
    }

    // A skill that is not learned yet is described as it would be at level 1.
    const int shownLevel = learnedAt > 0 ? learnedAt : 1;
    SkillUpgradeDbInfo levelRow;
    SkillDb::loadSkillUpgradeDbInfo(m_selectedSkillId, shownLevel, levelRow);
    setText(m_skillName, config.name);
    setText(m_skillType, config.typeDesc);
    setText(m_skillLv, lvText(shownLevel));
    setText(m_costPoints, std::to_string(levelRow.usePoint));
    setText(m_skillDesp, levelRow.curLevelDesc);
    setText(m_harmHighest, levelRow.upgradeDesc);
    setText(m_harmUpgrade, levelRow.upgradeDesc);
    // The price belongs to the level that comes next: a skill learned at 3 shows the price of
    // level 4, one not learned that of level 1. At the maximum there is no next level and the
    // label is left as it was.
    if (shownLevel < config.maxLevel)
        setText(m_cost, std::to_string(levelCoin(m_selectedSkillId, learnedAt > 0 ? learnedAt + 1 : 1)));
}

void KivPetSkillLayer::selectSkill(unsigned skillId) {
    m_selectedSkillId = skillId;
    updateUi();
}

// --- handlers

void KivPetSkillLayer::onClose(ox::Ref*, unsigned int) {
    // The listener is told while the popup is still in place. Removing it may destroy this object,
    // so that has to be the last step.
    if (m_listener)
        m_listener->onKivPetSKillLayerBack();
    removeFromParent();
}

// The pressed row is found by comparing button pointers. Selecting a skill redraws the rows but
// does not rebuild them, so the row being looked at stays valid during the call.
void KivPetSkillLayer::onSkillSelect(ox::Ref* sender, unsigned int) {
    for (const PetSkillCtrl& row : m_rows)
        if (row.button && row.button == sender) {
            selectSkill(row.skillId);
            return;
        }
}

void KivPetSkillLayer::onMySkillSelect(ox::Ref* sender, unsigned int) {
    for (const SlotCtrl& slot : m_slots)
        if (slot.button && slot.button == sender) {
            // A press on an empty slot is taken but leaves the selection alone, because selecting
            // 0 would clear the detail panel.
            if (slot.skillId != 0)
                selectSkill(slot.skillId);
            return;
        }
}

// This only asks. The coins are checked and the skill is learned in onMessageBoxOkBtn, once the
// player agrees.
void KivPetSkillLayer::onLearn(ox::Ref*, unsigned int) {
    if (!m_pet || m_selectedSkillId == 0)
        return;
    const std::string text = formatTextString(TextDb::getText("SkillLearnEnsure").c_str(),
                                              m_pet->getRoleInfo().getRoleDbInfo().name,
                                              configOf(m_selectedSkillId).name);
    const std::string ok = TextDb::getText("OK");
    const std::string cancel = TextDb::getText("Cancel");
    KivMessageBoxLayer* box = KivMessageBoxLayer::layer(this, text.c_str(), ok.c_str(), cancel.c_str());
    kiv::addToRunningScene(box, kPopupZOrder);
}

// The balance is not compared here; onMessageBoxOkBtn and onUpgrade do that before they get this
// far. False means there was no item box and nothing was taken.
bool KivPetSkillLayer::spendCoins(int coins, int reason) {
    BItemBox* items = BItemBox::getInstance();
    if (!items)
        return false;
    items->decCoin(coins, static_cast<DEC_COIN_TYPE>(reason));
    return true;
}

void KivPetSkillLayer::openLackCoin(int coins, int tag) {
    if (BGMManager* sound = BGMManager::getInstance())
        sound->playSound(kCoinSound);
    if (KivLackCoinLayer* shortage = KivLackCoinLayer::layer(coins, this)) {
        // The tag is the only record of what the player was about to do. onKivLackCoinLayerUse
        // reads it back to choose between learning and upgrading.
        shortage->setCustomData(tag);
        kiv::addToRunningScene(shortage, kPopupZOrder);
    }
}

// Callers must have made sure that there is a pet, that a skill is selected and that it is not
// learned yet; none of this is tested here, and a second call would charge again.
void KivPetSkillLayer::learnSelected() {
    m_pet->studySkill(static_cast<int>(m_selectedSkillId));
    spendCoins(levelCoin(m_selectedSkillId, 1), DEC_COIN_PET_SKILL_LEARN);
    ox::EventLog::emit("pet", "pet " + std::to_string(m_pet->getWaterId()) + " learns skill " +
                                  std::to_string(m_selectedSkillId));
}

// Needs a pet, which the callers check. A skill the pet does not have ends the call before any
// coins are spent. The level limits are the business of canUpgrade, which onUpgrade asks
// beforehand.
void KivPetSkillLayer::upgradeSelected() {
    SkillInfo* skill = m_pet->getSkillById(static_cast<int>(m_selectedSkillId));
    if (!skill)
        return;
    // Both the price and the new level come from this one value, so a skill at 3 pays for level 4
    // and becomes 4.
    const int next = skill->getLevel() + 1;
    spendCoins(levelCoin(m_selectedSkillId, next), DEC_COIN_PET_SKILL_UPGRADE);
    skill->setLevel(next);
    ox::EventLog::emit("pet", "pet " + std::to_string(m_pet->getWaterId()) + " skill " +
                                  std::to_string(m_selectedSkillId) + " to level " + std::to_string(next));
}

void KivPetSkillLayer::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
    // The box does not carry the skill it asked about, so the current selection is used and
    // checked again. The test for a learned skill keeps a repeated confirmation from charging
    // twice.
    if (!m_pet || m_selectedSkillId == 0 || m_pet->hasStudiedSkill(static_cast<int>(m_selectedSkillId)))
        return;
    const int cost = levelCoin(m_selectedSkillId, 1);
    const BItemBox* items = BItemBox::getInstance();
    // A missing item box is treated like a lack of coins.
    if (!items || items->getCoin() < cost) {
        openLackCoin(cost, kLackCoinLearn);
        return;
    }
    learnSelected();
    updateUi();
}

void KivPetSkillLayer::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
}

void KivPetSkillLayer::onUpgrade(ox::Ref*, unsigned int) {
    if (!m_pet)
        return;
    const int level = learnedLevel(m_selectedSkillId);
    if (level <= 0)
        return;
    // The level rule comes before the coins, so a pet that is too low gets the tip and not the
    // shortage popup. The number in the tip is the lowest pet level that canUpgrade accepts for
    // this skill level.
    if (!canUpgrade(m_selectedSkillId)) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(
                formatTextString(TextDb::getText("PetSkillCannotUpgrade").c_str(), level * kUpgradeLevelStep + 1)
                    .c_str());
        return;
    }
    const int cost = levelCoin(m_selectedSkillId, level + 1);
    const BItemBox* items = BItemBox::getInstance();
    if (!items || items->getCoin() < cost) {
        openLackCoin(cost, kLackCoinUpgrade);
        return;
    }
    upgradeSelected();
    updateUi();
}

void KivPetSkillLayer::onKivLackCoinLayerUse(KivLackCoinLayer* layer) {
    if (!m_pet || !layer || m_selectedSkillId == 0)
        return;
    // The skill's state is looked at again because it may have changed since the shortage popup
    // opened: learning goes ahead only if the skill is still unlearned, upgrading only if it is
    // learned. The skill is the one selected now.
    if (layer->getCustomData() == kLackCoinLearn) {
        if (!m_pet->hasStudiedSkill(static_cast<int>(m_selectedSkillId)))
            learnSelected();
    } else if (layer->getCustomData() == kLackCoinUpgrade) {
        if (learnedLevel(m_selectedSkillId) > 0)
            upgradeSelected();
    }
    updateUi();
}

void KivPetSkillLayer::onEquip(ox::Ref*, unsigned int) {
    if (!m_pet || m_selectedSkillId == 0)
        return;
    const int equipped = m_pet->getEquipSkillCount();
    // With no pet slots open the count is 0, so this also stops equipping then and shows the same
    // tip.
    if (equipped >= getSlotCount()) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("PetSkillCageFull").c_str());
        return;
    }
    m_pet->equipSkill(static_cast<int>(m_selectedSkillId));
    ox::EventLog::emit("pet", "pet " + std::to_string(m_pet->getWaterId()) + " equips skill " +
                                  std::to_string(m_selectedSkillId));
    // The newly equipped skill is taken to be the last one: if the count goes from 2 to 3, it
    // belongs in slot 2. Writing just that entry keeps m_slots in step with the pet without a
    // reload.
    const int filled = m_pet->getEquipSkillCount() - 1;
    if (filled >= 0 && filled < kSlotCount)
        m_slots[filled].skillId = m_selectedSkillId;
    flyToSlot(filled);
    updateUi();
    if (m_listener)
        m_listener->onKivPetSkillLayerEquipSkill();
}

void KivPetSkillLayer::onUnequip(ox::Ref*, unsigned int) {
    if (!m_pet || m_selectedSkillId == 0)
        return;
    m_pet->unEquipSkill(static_cast<int>(m_selectedSkillId));
    ox::EventLog::emit("pet", "pet " + std::to_string(m_pet->getWaterId()) + " takes off skill " +
                                  std::to_string(m_selectedSkillId));
    // Closes the gap in the copy so that the ids stay packed: 11, 12, 13 without 12 becomes 11,
    // 13, 0. If the hole were left, updateBigSkillCtrls would hide the last skill, since it draws
    // only as many slots as there are equipped skills.
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_slots[i].skillId != m_selectedSkillId)
            continue;
        for (int j = i; j + 1 < kSlotCount; ++j)
            m_slots[j].skillId = m_slots[j + 1].skillId;
        m_slots[kSlotCount - 1].skillId = 0;
        break;
    }
    updateUi();
    if (m_listener)
        m_listener->onKivPetSkillLayerEquipSkill();
}

// Only an effect: when the row, the icon or the sprite is missing it is left out, and the
// equipping itself is not touched.
void KivPetSkillLayer::flyToSlot(int slot) {
    const PetSkillCtrl* row = rowOf(m_selectedSkillId);
    if (!row || slot < 0 || slot >= kSlotCount || !m_slots[slot].icon)
        return;
    ox::Node* from = row->normalIcon ? row->normalIcon : row->root;
    ox::Sprite* fly = ox::Sprite::create(configOf(m_selectedSkillId).icon);
    if (!fly || !from || !from->getParent())
        return;
    ox::Node* to = m_slots[slot].icon;
    fly->setName("skill_fly");
    // The row and the slot sit under different parents, and the list may be scrolled, so both
    // positions go through world space into this layer's own space, where the flying sprite is
    // added.
    fly->setPosition(convertToNodeSpace(from->getParent()->convertToWorldSpace(from->getPosition())));
    addChild(fly);
    const ox::Vec2 target = to->getParent() ? convertToNodeSpace(to->getParent()->convertToWorldSpace(to->getPosition()))
                                            : to->getPosition();
    // The sprite removes itself at the end of the move, so no pointer to it has to be kept.
    fly->runAction(ox::Sequence::create(ox::MoveTo::create(kFlySeconds, target), ox::RemoveSelf::create()));
}

void KivPetSkillLayer::changePet(int step) {
    const PetManager* pets = PetManager::getInstance();
    const int count = pets ? pets->getMypetCount() : 0;
    if (count == 0)
        return;
    // If the shown pet is not in the list, the index stays 0 and the step is counted from the
    // first pet.
    int index = 0;
    for (int i = 0; i < count; ++i)
        if (pets->getPetByIndex(i) == m_pet)
            index = i;
    // The remainder of a negative number is negative in C++, hence the added count. With 3 pets,
    // going back from index 0 gives -1 % 3 = -1, then -1 + 3 = 2, the last pet. Going forward from
    // 2 gives 0.
    index = ((index + step) % count + count) % count;
    m_pet = pets->getPetByIndex(index);
    ox::EventLog::emit("pet", "skills of pet " + std::to_string(m_pet->getWaterId()) + " shown");
    // Everything that depends on the pet is renewed in order: slots, selection and rows, and only
    // then the drawing. Drawing earlier would show the new pet's state on the rows of the old one.
    reloadSlots();
    m_selectedSkillId = getFirstSkillId();
    initPetSkillItems();
    updateUi();
}

// "Last" is the pet before this one in the list, not the final one.
void KivPetSkillLayer::onLastPetSkill(ox::Ref*, unsigned int) {
    changePet(-1);
}

void KivPetSkillLayer::onNextPetSkill(ox::Ref*, unsigned int) {
    changePet(1);
}

void KivPetSkillLayer::scrollViewDidScroll(ox::ScrollView* view) {
    if (!view || !m_scrollviewContainer)
        return;
    // d is the distance scrolled down from the top, so it is 0 at the start and grows to the
    // content height less the visible height. For a content of 1000 in a view of 400 that is 600,
    // and the bottom flag goes out once d reaches 600 - kBottomFlagMargin.
    const float d = view->getContentOffset().y - view->minContainerOffset().y;
    show(m_topFlag, d >= kTopFlagOffset);
    show(m_bottomFlag, d < view->getContentSize().height - m_scrollviewContainer->getContentSize().height -
                               kBottomFlagMargin);
}
