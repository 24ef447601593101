/*
 * Runs the bar on which the player picks a skill, the common attack or hold for the current
 * attacker. layer() binds the layout's nodes into cells and records their resting places;
 * updateUI() later fills, marks and slides them in, and hideSkills() slides them out. The selected
 * skill and the points live in BattlePhaseDataCenter, so the button handlers write the choice
 * there, and the marks and target flags are then redrawn from it. A cell with skillId 0 is empty
 * and ignored by input, and m_enabled gates the skill cells' handler.
 */
#include "battle/KivBattleSkillSelectionLayer.h"

#include <string>

#include "PetManager.h"
#include "TextDb.h"
#include "actions/ActionInterval.h"
#include "base/EventLog.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightRoleType.h"
#include "battle/FightingHero.h"
#include "battle/FightingMonster.h"
#include "battle/KivBattleScene.h"
#include "controls/Control.h"
#include "controls/ControlButton.h"
#include "GameTutorial/TutorailManager.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "skill/KivSkillCommentCtrl.h"
#include "skill/SkillInfo.h"
#include "skill/UseSkillHelper.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

// The key is logged even when no battle scene exists to show the tip.
void showTip(const char* key) {
    ox::EventLog::emit("battle", std::string("skill bar tip ") + key);
    if (KivBattleScene* battle = KivBattleScene::getInstance())
        battle->showTips(TextDb::getText(key).c_str());
}

void moveTo(ox::Node* node, const ox::Vec2& to) {
    if (!node)
        return;
    // Ends a slide still in progress, so two moves never pull the node to different places. It
    // stops the node's other actions too.
    node->stopAllActions();
    node->runAction(ox::MoveTo::create(KivBattleSkillSelectionLayer::kMoveSeconds, to));
}

void showImage(ox::Sprite* sprite, const char* path) {
    // A null or empty path hands showWhole a null texture instead of leaving the previous icon
    // alone.
    if (sprite)
        kiv::showWhole(sprite, path && *path ? ox::TextureCache::getInstance()->addImage(path) : nullptr);
}

}  // namespace

const std::vector<KivBattleSkillSelectionLayer::Member> KivBattleSkillSelectionLayer::kMembers = {
    KIV_MEMBER_AT("item_0", m_itemNodes, 0),
    KIV_MEMBER_AT("item_1", m_itemNodes, 1),
    KIV_MEMBER_AT("item_2", m_itemNodes, 2),
    KIV_MEMBER_AT("item_3", m_itemNodes, 3),
    KIV_MEMBER_AT("item_4", m_itemNodes, 4),
    KIV_MEMBER_AT("auxiliaryItem_0", m_auxiliaryNodes, 0),
    KIV_MEMBER_AT("auxiliaryItem_1", m_auxiliaryNodes, 1),
    KIV_MEMBER("auxiliaryNode", m_auxiliaryNode),
    KIV_MEMBER("points", m_points),
    KIV_MEMBER("common_attack", m_commonAttack),
    KIV_MEMBER("hold", m_hold),
    KIV_MEMBER("common_attack_selected", m_commonAttackSelected),
};

const std::vector<KivSelector> KivBattleSkillSelectionLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_commonAttack", onCommonAttack),
    KIV_SELECTOR("on_hold", onHold),
};

KivBattleSkillSelectionLayer* KivBattleSkillSelectionLayer::layer() {
    KivBattleSkillSelectionLayer* bar = fromLayout("battle_skill_selection.kivi");
    if (bar)
        bar->initilize();
    return bar;
}

void KivBattleSkillSelectionLayer::setupCell(Cell& cell, ox::Node* node) {
    cell = Cell();
    cell.node = node;
    if (!node)
        return;
    cell.active = node->getChildByTag(Cell::kActiveTag);
    // The selected mark is a child of the active look, so it goes out of sight with that look when
    // the cell holds a passive skill.
    cell.selected = kiv::childByTags<ox::Node>(node, {Cell::kActiveTag, Cell::kSelectedTag});
    cell.activeIcon = kiv::childByTags<ox::Sprite>(node, {Cell::kActiveTag, Cell::kIconTag});
    for (int i = 0; i < Cell::kMarkCount; ++i) {
        cell.payable[i] = kiv::childByTags<ox::Node>(node, {Cell::kActiveTag, Cell::kPayableMarksTag, i});
        cell.cost[i] = kiv::childByTags<ox::Node>(node, {Cell::kActiveTag, Cell::kCostMarksTag, i});
    }
    cell.passive = node->getChildByTag(Cell::kPassiveTag);
    cell.passiveIcon = kiv::childByTags<ox::Sprite>(node, {Cell::kPassiveTag, Cell::kIconTag});
    cell.button = kiv::childByTags<ox::ControlButton>(node, {Cell::kButtonTag});
    cell.level = kiv::childByTags<ox::LabelTTF>(node, {Cell::kLevelTag});
    // The layout's position is the base for each later slide. It has to be taken before anything
    // moves the node, or the shifts would start from a displaced place.
    cell.position = node->getPosition();
    node->setVisible(false);
}

void KivBattleSkillSelectionLayer::initilize() {
    // The pips are found by tags 0 to 15 under the points node; a missing one stays null and
    // updatePoints() passes over it.
    for (int i = 0; i < kPipCount; ++i)
        m_pips[i] = m_points ? dynamic_cast<ox::Sprite*>(m_points->getChildByTag(i)) : nullptr;
    for (int i = 0; i < kAttackCellCount; ++i)
        setupCell(m_items[i], m_itemNodes[i]);
    for (int i = 0; i < kAuxiliaryCellCount; ++i)
        setupCell(m_auxiliaryItems[i], m_auxiliaryNodes[i]);
    // Resting places of the two buttons, read while they are still where the layout put them;
    // updateSkills() slides them back here.
    if (m_commonAttack)
        m_commonAttackPosition = m_commonAttack->getPosition();
    if (m_hold)
        m_holdPosition = m_hold->getPosition();
    m_comment = KivSkillCommentCtrl::layer();
    if (m_comment) {
        m_comment->setVisible(false);
        // The comment popup is hung beside the cells' parent rather than inside it, one level
        // further up, at z-order 100. showSkillComment() therefore adds the parent's position to
        // the cell's. If there is no such ancestor, the bar itself is the host.
        ox::Node* cellParent = m_items[0].node ? m_items[0].node->getParent() : nullptr;
        ox::Node* host = cellParent && cellParent->getParent() ? cellParent->getParent() : this;
        host->addChild(m_comment, 100);
    }
    setVisible(false);
}

// --- showing the attacker's skills

void KivBattleSkillSelectionLayer::updateUI() {
    m_enabled = true;
    setVisible(true);
    // The cells get their skill ids here, and updateSkillState() compares those ids with the
    // selected one, so the two calls cannot change places.
    updateSkills();
    updateSkillState();
    showTargetFlags();
    updatePoints();
}

// Fills one cell for a skill; with no skill or no node it leaves the cell as it was. It does not
// place the cell: updateSkills() follows up with placeCell().
void KivBattleSkillSelectionLayer::setSkill(Cell& cell, SkillInfo* skill, bool auxiliary) {
    if (!skill || !cell.node)
        return;
    const bool passive = skill->isPassiveSkill();
    if (cell.active)
        cell.active->setVisible(!passive);
    if (cell.passive)
        cell.passive->setVisible(passive);
    cell.skillId = skill->getId();
    cell.node->setVisible(true);
    showImage(cell.activeIcon, skill->getDbInfo().icon);
    showImage(cell.passiveIcon, skill->getDbInfo().icon);
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    // The attacker's own level for the skill comes first; the level held by the skill info is used
    // when there is no attacker.
    if (cell.level)
        cell.level->setString(std::to_string(attacker ? attacker->getSkillLevel(skill->getId()) : skill->getLevel()));
    const int cost = skill->getUpgradeInfo().usePoint;
    // Auxiliary skills are measured against the yellow points, attack skills against the blue
    // ones.
    const int pool = center ? (auxiliary ? center->getYellowPoint() : center->getBluePoint()) : 0;
    // Cost marks show the price, and payable marks show how much of it the pool covers. With cost
    // 3 and pool 2, cost marks 0 to 2 and payable marks 0 and 1 are visible. A cost above 5 shows
    // five marks.
    for (int i = 0; i < Cell::kMarkCount; ++i) {
        if (cell.cost[i])
            cell.cost[i]->setVisible(i < cost);
        if (cell.payable[i])
            cell.payable[i]->setVisible(i < cost && i < pool);
    }
}

// A skill on cooldown has its cell put at the shifted place at once, while a ready one slides to
// its resting place. The caller picks the direction: attack cells are shifted by -110, auxiliary
// cells by +110, the same offsets hideSkills() uses.
void KivBattleSkillSelectionLayer::placeCell(Cell& cell, bool inCd, float shift) {
    if (!cell.node)
        return;
    if (inCd) {
        cell.node->stopAllActions();
        cell.node->setPosition(cell.position.x, cell.position.y + shift);
    } else {
        moveTo(cell.node, cell.position);
    }
}

void KivBattleSkillSelectionLayer::updateSkills() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    int filled = 0;
    for (int i = 0; attacker && i < attacker->getFightSkillCount() && filled < kAttackCellCount; ++i) {
        SkillInfo* skill = attacker->getFightSkillByIndex(i);
        // Skipped skills take no cell, because filled advances only for accepted ones: if skill 0
        // is skipped and skill 1 passes, skill 1 lands in cell 0. So a cell's index is not the
        // skill's index, and handlers must go by skillId.
        if (!skill || skill->getDbInfo().targetType == 5 || skill->getLevel() < 1)
            continue;
        Cell& cell = m_items[filled++];
        setSkill(cell, skill, false);
        placeCell(cell, attacker->isInCd(skill->getId()), -kCellShift);
    }
    // Cells left over from a previous attacker lose their id as well as their visibility;
    // onSelect() and updateSkillState() rely on the 0 to pass them by.
    for (int i = filled; i < kAttackCellCount; ++i) {
        m_items[i].skillId = 0;
        if (m_items[i].node)
            m_items[i].node->setVisible(false);
    }
    filled = 0;
    // An attacker that is not the hero leaves hero null, so the loop below does not run and both
    // auxiliary cells are emptied.
    auto* hero = attacker && attacker->getRoleType() == FIGHT_ROLE_TYPE_HERO ? dynamic_cast<FightingHero*>(attacker)
                                                                           : nullptr;
    for (int i = 0; hero && i < hero->getAuxiliarySkillCount() && filled < kAuxiliaryCellCount; ++i) {
        SkillInfo* skill = hero->getAuxiliarySkillByIndex(i);
        if (!skill)
            continue;
        Cell& cell = m_auxiliaryItems[filled++];
        setSkill(cell, skill, true);
        placeCell(cell, hero->isInCd(skill->getId()), kCellShift);
    }
    for (int i = filled; i < kAuxiliaryCellCount; ++i) {
        m_auxiliaryItems[i].skillId = 0;
        if (m_auxiliaryItems[i].node)
            m_auxiliaryItems[i].node->setVisible(false);
    }
    moveTo(m_commonAttack, m_commonAttackPosition);
    moveTo(m_commonAttackSelected, m_commonAttackPosition);
    moveTo(m_hold, m_holdPosition);
}

// Slides the bar out without emptying it: the cells keep their skill ids and stay visible. Targets
// are computed from the stored resting places, so calling it twice does not push anything further.
// Clearing m_enabled makes onSelect() ignore events until the next updateUI().
void KivBattleSkillSelectionLayer::hideSkills() {
    for (Cell& cell : m_items) {
        moveTo(cell.node, ox::Vec2(cell.position.x, cell.position.y - kCellShift));
        if (cell.selected)
            cell.selected->setVisible(false);
    }
    for (Cell& cell : m_auxiliaryItems) {
        moveTo(cell.node, ox::Vec2(cell.position.x, cell.position.y + kCellShift));
        if (cell.selected)
            cell.selected->setVisible(false);
    }
    const ox::Vec2 out(m_commonAttackPosition.x, m_commonAttackPosition.y - kButtonsShift);
    moveTo(m_commonAttack, out);
    moveTo(m_commonAttackSelected, out);
    moveTo(m_hold, out);
    hideComment();
    m_enabled = false;
}

void KivBattleSkillSelectionLayer::updateSkillState() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    // Without a data center this is 0, which matches no filled cell, so their selected marks go
    // dark.
    const unsigned selected = center ? center->getSelectedSkillId() : 0;
    for (int i = 0; i < kAttackCellCount + kAuxiliaryCellCount; ++i) {
        Cell& cell = getCell(i);
        if (cell.skillId != 0 && cell.selected)
            cell.selected->setVisible(cell.skillId == selected);
    }
    // The plain and the selected button share one place, and exactly one of the two conditions
    // holds, so they swap rather than overlap.
    if (m_commonAttack)
        m_commonAttack->setVisible(selected != SkillConfigDbInfo::kNormalAttackId);
    if (m_commonAttackSelected)
        m_commonAttackSelected->setVisible(selected == SkillConfigDbInfo::kNormalAttackId);
}

// Yellow pips come first, then blue, then unlit ones. With 2 yellow and 3 blue points, pips 0 and
// 1 are yellow, 2 to 4 blue, and from 5 on the result is null.
const char* KivBattleSkillSelectionLayer::pipImage(int i, int yellow, int blue) {
    if (i < yellow)
        return kYellowPip;
    return i < yellow + blue ? kBluePip : nullptr;
}

void KivBattleSkillSelectionLayer::updatePoints() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const int yellow = center ? center->getYellowPoint() : 0;
    const int blue = center ? center->getBluePoint() : 0;
    // There are 16 pips, so points past a total of 16 have no pip, and blue is the colour cut off
    // first.
    for (int i = 0; i < kPipCount; ++i) {
        ox::Sprite* pip = m_pips[i];
        if (!pip)
            continue;
        const char* image = pipImage(i, yellow, blue);
        pip->setVisible(image != nullptr);
        if (image)
            showImage(pip, image);
    }
}

// Tests run from the plainest to the most specific: a living monster and a skill, target type 1 or
// 3, the extra rules for catch and steal, and last the position rule.
bool KivBattleSkillSelectionLayer::isMonsterTarget(const FightingRole* attacker, const FightingRole* monster,
                                                   const SkillInfo* skill) {
    if (!monster || monster->isDead() || !skill)
        return false;
    const SkillConfigDbInfo& row = skill->getDbInfo();
    if (row.targetType != 1 && row.targetType != 3)
        return false;
    const auto* wild = dynamic_cast<const FightingMonster*>(monster);
    // Both special effects need a real FightingMonster, so a failed cast refuses the target.
    if (row.effectType == kCatchEffect && (!wild || !wild->canBeArrested()))
        return false;
    // Stealing stays possible while either the coins or the item is left; a monster is refused
    // once both are gone.
    if (row.effectType == kStealEffect && (!wild || (wild->isCoinStealed() && wild->isItemStealed())))
        return false;
    return UseSkillHelper::canUseSkillByPos(attacker, monster, row.posType);
}

// Flags the fighters that the chosen skill can be aimed at and dims the others. The data center's
// target type and skill decide, so it has to run after setSelectedSkillId().
void KivBattleSkillSelectionLayer::showTargetFlags() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!center)
        return;
    const int type = center->getTargetType();
    for (FightingRole* fighter : center->getPlayers()) {
        if (!fighter)
            continue;
        bool target = false;
        // Types 2 and 4 aim at living allies and type 6 at dead ones; for the remaining types no
        // ally is flagged.
        if (type == 2 || type == 4)
            target = !fighter->isDead();
        else if (type == 6)
            target = fighter->isDead();
        else {
            fighter->showTargetFlag(false);
            continue;
        }
        fighter->showTargetFlag(target);
        fighter->setArmatureOpacity(target ? 255 : 50);
    }
    const SkillInfo* skill = center->getSkillInfo();
    for (FightingRole* monster : center->getMonsters()) {
        // Dead monsters are passed over before their flag or opacity is touched.
        if (!monster || monster->isDead())
            continue;
        const bool target = isMonsterTarget(center->getAttacker(), monster, skill);
        monster->showTargetFlag(target);
        monster->setArmatureOpacity(target ? 255 : 50);
    }
}

// --- buttons

void KivBattleSkillSelectionLayer::onCommonAttack(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The selection is stored first, since the flags and button looks below are both computed from
    // it. The cell index becomes -1 because no skill cell holds the common attack.
    if (BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
        center->setSelectedSkillId(SkillConfigDbInfo::kNormalAttackId);
    m_selectedCell = -1;
    showTargetFlags();
    updateSkillState();
}

void KivBattleSkillSelectionLayer::onHold(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!center)
        return;
    center->setSelectedSkillId(SkillConfigDbInfo::kHoldId);
    // Hold is aimed at the attacker itself, so its target is handed over together with the skill.
    TargetSelectionInfo choice;
    choice.ally = center->getAttacker();
    center->setTargetSelectionInfo(choice);
    ox::EventLog::emit("battle", "hold chosen");
}

// Checks, in this order, for cage room, a living monster with a pet to give, and a living monster
// that can be caught. The first failure shows its own tip and ends the check, so at most one tip
// appears.
bool KivBattleSkillSelectionLayer::canSelectCatch() const {
    const PetManager* pets = PetManager::getInstance();
    // Room means strictly more cages than pets: 5 cages with 4 pets pass, 5 with 5 do not. A
    // missing pet manager counts as full.
    if (!pets || pets->getCageCount() <= pets->getMypetCount()) {
        showTip("CageFull");
        return false;
    }
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    bool givesPet = false;
    bool catchable = false;
    // With no data center the list is empty, both flags stay false, and the check ends at the
    // first tip below the loop.
    for (FightingRole* fighter : center ? center->getMonsters() : BattleFighters{}) {
        const auto* monster = dynamic_cast<const FightingMonster*>(fighter);
        if (!monster || monster->isDead())
            continue;
        givesPet = givesPet || monster->getMonsterDbInfo().arrestPetId != 0;
        catchable = catchable || monster->canBeArrested();
    }
    if (!givesPet) {
        showTip("TipsCantPurchase");
        return false;
    }
    if (!catchable) {
        showTip("PetCardNotActive");
        return false;
    }
    return true;
}

// One handler serves the whole touch. Pressing down shows the skill's comment, releasing inside
// the button selects the skill and hides the comment, and other events just hide it.
void KivBattleSkillSelectionLayer::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    if (!m_enabled)
        return;
    if (controlEvent == ox::ControlEvent::TouchDown) {
        for (int i = 0; i < kAttackCellCount + kAuxiliaryCellCount; ++i) {
            const Cell& cell = getCell(i);
            // Cooldown and passive state are not tested here, so such skills can still be read
            // about even though the release will not select them.
            if (cell.button == sender && cell.skillId != 0)
                showSkillComment(cell, i >= kAttackCellCount);
        }
        return;
    }
    if (controlEvent != ox::ControlEvent::TouchUpInside) {
        hideComment();
        return;
    }
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    for (int i = 0; center && attacker && i < kAttackCellCount + kAuxiliaryCellCount; ++i) {
        Cell& cell = getCell(i);
        // A tap on the skill already selected, or on one still on cooldown, matches no cell and
        // leaves the choice as it is.
        if (cell.button != sender || cell.skillId == 0 || cell.skillId == center->getSelectedSkillId() ||
            attacker->isInCd(cell.skillId))
            continue;
        const SkillInfo* skill = attacker->getFightSkillById(static_cast<int>(cell.skillId));
        if (!skill || skill->isPassiveSkill())
            continue;
        // The catch skill is tested before anything is stored, so a refusal keeps the earlier
        // selection and its flags.
        if (i >= kAttackCellCount && skill->getDbInfo().effectType == kCatchEffect && !canSelectCatch())
            break;
        m_selectedCell = i;
        center->setSelectedSkillId(cell.skillId);
        ox::EventLog::emit("battle", "skill bar selects " + std::to_string(cell.skillId));
        updateSkillState();
        showTargetFlags();
        break;
    }
    hideComment();
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

void KivBattleSkillSelectionLayer::hideComment() {
    if (m_comment)
        m_comment->setVisible(false);
}

// Places the popup centred on the cell, above it for attack cells and below it for auxiliary ones,
// then keeps it inside one edge: the right for attack cells, the left for auxiliary cells.
void KivBattleSkillSelectionLayer::showSkillComment(const Cell& cell, bool below) {
    if (!m_comment || !cell.node)
        return;
    m_comment->setSkillId(cell.skillId);
    m_comment->setVisible(true);
    const ox::Size popup = m_comment->getContentSize();
    const ox::Size size = cell.node->getContentSize();
    const ox::Vec2 at = cell.node->getPosition();
    // Centres the popup: a cell at x 400, 100 wide, with a popup 300 wide gives 400 + 50 - 150 =
    // 300. In a parent 560 wide that would end at 600, so the attack branch moves it to 560 - 300
    // - 2 = 258.
    float x = at.x + size.width / 2 - popup.width / 2;
    const float y = below ? at.y - size.height : at.y + size.height;
    ox::Node* parent = cell.node->getParent();
    if (!below) {
        const float right = parent ? parent->getContentSize().width : 0;
        if (parent && x + popup.width > right)
            x = right - popup.width - 2;
    } else if (x < 0) {
        x = 2;
    }
    // The popup is not a child of the cells' parent, so that parent's position is added to turn
    // cell coordinates into the popup's own.
    const ox::Vec2 offset = parent ? parent->getPosition() : ox::Vec2();
    m_comment->setPosition(x + offset.x, y + offset.y);
}
