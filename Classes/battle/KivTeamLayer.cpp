/*
 * Draws the battle-team page and turns its buttons into changes of BattleTeam. The screen works in
 * positions 0 to 5 while BattleTeam writes by slot index, so the handlers look a slot up by
 * position and pass its index on. onSelect records the position in m_selected, and the change,
 * put-down, swap and picker handlers act on it later. A change of the line-up is followed by
 * updatePos for the positions concerned and then updateUiInfo, which also settles which assister
 * lends the hero a skill.
 */
#include "battle/KivTeamLayer.h"

#include <cstdio>
#include <string>

#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "GameTutorial/TutorailManager.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/EventLog.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/BattleTeam.h"
#include "battle/TeamUi.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "skeleton/SkeletonAnimation.h"
#include "skill/SkillDb.h"
#include "sprite/Sprite.h"

namespace {

// Compared with the armatureType of a role row, so the numbers must agree with the data. A role
// with another value gets no figure.
enum ArmatureType { ARMATURE_TYPE_ARMATURE = 0, ARMATURE_TYPE_SKELETON = 1 };

// The children of node_upgrade0, node_upgrade1 and node_skill_info.
constexpr int kSkillIconTag = 1;
// A tag has meaning only together with its parent: 1 is the icon under an upgrade node but the
// name under node_skill_info.
constexpr int kSkillLevelTag = 0;
constexpr int kSkillNameTag = 1;
constexpr int kLenderNameTag = 2;

bool atTutorialStep() {
    const StoryManager* story = StoryManager::getInstance();
    return story && story->getCurrentStoryId() == static_cast<unsigned>(KivTeamLayer::kTutorialStoryId);
}

void report(const std::string& text) {
    ox::EventLog::emit("team", text);
}

// The hero must not be null. Skill 0 takes the lent skill back, and setHeroAssistantSkill reads 0
// as nothing lent.
void lendHeroSkill(HeroDataCenter* hero, unsigned skillId) {
    hero->setAssistSkillId(skillId);
    report("the hero is lent skill " + std::to_string(skillId));
}

void tutorialNextStep() {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

}  // namespace

// The number in a location name becomes the array index and so the battle position: "location_4"
// is the hero's, kHeroPosition.
const std::vector<KivTeamLayer::Member> KivTeamLayer::kMembers = {
    KIV_MEMBER_AT("location_0", m_locationNodes, 0),
    KIV_MEMBER_AT("location_1", m_locationNodes, 1),
    KIV_MEMBER_AT("location_2", m_locationNodes, 2),
    KIV_MEMBER_AT("location_3", m_locationNodes, 3),
    KIV_MEMBER_AT("location_4", m_locationNodes, 4),
    KIV_MEMBER_AT("location_5", m_locationNodes, 5),
    KIV_MEMBER("power", m_power),
    KIV_MEMBER("node_change_people", m_nodeChangePeople),
    KIV_MEMBER("node_put_down", m_nodePutDown),
    KIV_MEMBER("node_upgrade0", m_nodeUpgrade0),
    KIV_MEMBER("node_upgrade1", m_nodeUpgrade1),
    KIV_MEMBER("skill_change0", m_skillChange0),
    KIV_MEMBER("node_skill_info", m_nodeSkillInfo),
    KIV_MEMBER("node_empty", m_nodeEmpty),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

// The select and swap buttons of all positions share one handler each, which finds its position by
// comparing the sender with the nodes kept in m_locations.
const std::vector<KivSelector> KivTeamLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_change", onChangeSeat),
    KIV_SELECTOR("on_change_people", onChangePeople),
    KIV_SELECTOR("on_put_down", onPutDownPeople),
    KIV_SELECTOR("on_tactics", onChangeTactics),
    KIV_SELECTOR("on_select_skill", onSelectSkill),
    KIV_SELECTOR("on_change_skill", onChangeSkill),
    KIV_SELECTOR("on_remove", onRemove),
};

KivTeamLayer* KivTeamLayer::layer(KivTeamLayerEvent* listener) {
    KivTeamLayer* page = fromLayout("team_layer.kivi");
    if (!page)
        return nullptr;
    // The control bound from the layout gives way to the one returned here, so tips must be shown
    // through this field.
    page->m_tipsCtrl = kiv::ownTipsInPlaceOf(page->m_tipsCtrl);
    page->m_listener = listener;
    page->initialize();
    return page;
}

// Has to run before anything is drawn, since the drawing and the button handlers go through
// m_locations. The swap button is looked up under the swap panel and not under the location, where
// the same tag 0 is the select button.
void KivTeamLayer::findLocationChildren() {
    for (int p = 0; p < kPositionCount; ++p) {
        Location& location = m_locations[p];
        location.node = m_locationNodes[p];
        location.select = teamui::child(location.node, kSelectTag);
        location.state = teamui::child(location.node, kStateTag);
        location.namePanel = teamui::child(location.node, kNamePanelTag);
        location.swapPanel = teamui::child(location.node, kSwapPanelTag);
        location.swapButton = teamui::child(location.swapPanel, kSwapButtonTag);
        location.hint = teamui::child(location.node, kHintTag);
        // showFigure adds the figure to the same location later; the raised order keeps the panel
        // in front of it.
        if (location.swapPanel)
            location.swapPanel->setZOrder(1);
    }
}

void KivTeamLayer::initialize() {
    findLocationChildren();
    teamui::show(m_nodeUpgrade1, false);
    hideGroups();
    for (int p = 0; p < kPositionCount; ++p)
        updatePos(p);
    updateUiInfo();
}

// Takes -1 as well, the selected position before the first selection, and gives null for it.
ox::Node* KivTeamLayer::getLocation(int p) const {
    return p >= 0 && p < kPositionCount ? m_locations[p].node : nullptr;
}

ox::Node* KivTeamLayer::getFigure(int p) const {
    return p >= 0 && p < kPositionCount ? m_locations[p].figure : nullptr;
}

// --- drawing the positions

void KivTeamLayer::updatePos(int p) {
    using namespace teamui;
    if (p < 0 || p >= kPositionCount)
        return;
    Location& location = m_locations[p];
    // Everything is first put back to a neutral look, so each early return below has to switch on
    // only what its own case needs. Without this, marks of the previous member or lock would stay.
    for (int tag : {kLockMarkTag, kEmptyMarkTag, kEmptyAssisterMarkTag, kEmptyPetMarkTag})
        show(child(location.state, tag), false);
    show(location.namePanel, false);
    show(location.state, true);
    show(location.hint, false);
    // The pointer is cleared together with the removal, because the location node was what held
    // the figure and getFigure must not hand out a removed one.
    if (location.figure) {
        location.figure->removeFromParent();
        location.figure = nullptr;
    }
    BattleTeam* team = BattleTeam::getInstance();
    TeamPosInfo* slot = team ? team->getPosInfoByPos(p) : nullptr;
    if (!slot)
        return;
    // The lock follows the position, which a swap may just have changed.
    if (const AssisterManager* assisters = AssisterManager::getInstance())
        assisters->updateLock(slot);
    // The lock is tested before the member, so a locked position shows its lock whatever the slot
    // holds.
    if (!slot->unlocked) {
        show(child(location.state, kLockMarkTag), true);
        return;
    }
    // Member 0 means empty. The general mark is joined by one for the kind of member the slot
    // takes; a slot of another type shows the general mark alone.
    if (slot->memberId == 0) {
        show(child(location.state, kEmptyMarkTag), true);
        if (slot->roleType == FIGHT_ROLE_TYPE_ASSISTER)
            show(child(location.state, kEmptyAssisterMarkTag), true);
        else if (slot->roleType == FIGHT_ROLE_TYPE_PET)
            show(child(location.state, kEmptyPetMarkTag), true);
        return;
    }
    show(location.namePanel, true);
    show(location.state, false);
    ox::Node* name = child(location.namePanel, kNameTag);
    ox::Node* level = child(location.namePanel, kLevelTag);
    // A member that is gone (a pet given away) leaves the panel empty rather than showing the last one's
    // name.
    setText(name, "");
    setText(level, "");
    RoleDbInfo role;
    // The role type decides how memberId is read: a role id for an assister, a water id for a pet,
    // and a role id again for the remaining case, the hero.
    if (slot->roleType == FIGHT_ROLE_TYPE_ASSISTER) {
        const AssisterManager* assisters = AssisterManager::getInstance();
        const Assister* assister = assisters ? assisters->getAssister(slot->memberId) : nullptr;
        if (!assister)
            return;
        role = roleRow(slot->memberId);
        setText(name, role.name);
        setText(level, levelText(assister->getLevel()));
    } else if (slot->roleType == FIGHT_ROLE_TYPE_PET) {
        const PetManager* pets = PetManager::getInstance();
        const Pet* pet = pets ? pets->getPetByWaterId(static_cast<int>(slot->memberId)) : nullptr;
        if (!pet)
            return;
        // The water id names one particular pet, not a role, so the row with the figure is found
        // through the pet's role info.
        role = roleRow(pet->getRoleInfo().getId());
        setText(name, pet->getNewName());
        setText(level, levelText(pet->getRoleInfo().getLevel()));
    } else {
        role = roleRow(slot->memberId);
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        setText(name, role.name);
        setText(level, levelText(hero ? hero->getRoleInfo().getLevel() : 1));
    }
    // Reached only when the member was found, as the branches above return for a missing assister
    // or pet. Such a position keeps an empty name panel and no figure.
    showFigure(location, role);
}

// Builds the figure by the role's armature type and stores it in the location only after it has
// become a child. If nothing can be created, location.figure stays null as updatePos left it, and
// the name panel is shown alone.
void KivTeamLayer::showFigure(Location& location, const RoleDbInfo& role) {
    if (!location.node)
        return;
    // The name forms both the file paths and the armature's key: "wolf" gives
    // armature/wolf.ExportJson, or spine/wolf.json with spine/wolf.atlas.
    const std::string name = role.armature;
    ox::Node* figure = nullptr;
    if (role.armatureType == ARMATURE_TYPE_ARMATURE) {
        // The data must be registered before Armature::create, which finds the armature by its
        // name.
        ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + name + ".ExportJson");
        if (ox::Armature* armature = ox::Armature::create(name)) {
            armature->getAnimation()->play("idle");
            figure = armature;
        }
    } else if (role.armatureType == ARMATURE_TYPE_SKELETON) {
        if (ox::SkeletonAnimation* skeleton = ox::SkeletonAnimation::createWithFile(
                "spine/" + name + ".json", "spine/" + name + ".atlas", 1)) {
            skeleton->setAnimation(0, "idle", true);
            figure = skeleton;
        }
    }
    if (!figure)
        return;
    // Half the location's width centres the figure: a location 120 wide puts it at x 60.
    figure->setPosition(location.node->getContentSize().width / 2, kFigureY);
    location.node->addChild(figure);
    // One step of the animation gives the figure its bounds.
    figure->update(0);
    // Read before the scale is set, because the panel's height below multiplies by kFigureScale
    // itself; read afterwards, the scale would count twice. A figure 200 high puts the panel at 20
    // * 0.6 + 200 * 0.6 + 20 = 152.
    const float height = figure->getBoundingBox().size.height;
    figure->setScaleX(-kFigureScale);
    figure->setScaleY(kFigureScale);
    if (location.namePanel)
        location.namePanel->setPositionY(kFigureY * kFigureScale + height * kFigureScale + 20);
    location.figure = figure;
}

// --- the line-up's assisters and the lent skill

std::vector<Assister*> KivTeamLayer::lineUpAssisters() const {
    std::vector<Assister*> out;
    BattleTeam* team = BattleTeam::getInstance();
    const AssisterManager* assisters = AssisterManager::getInstance();
    if (!team || !assisters)
        return out;
    // Walking by position and not by slot index fixes the order of the result.
    // setHeroAssistantSkill relies on it when it takes the first assister as the default lender,
    // so a swap of positions can change who that is.
    for (int p = 0; p < kPositionCount; ++p) {
        const TeamPosInfo* slot = team->getPosInfoByPos(p);
        if (!slot || slot->roleType != FIGHT_ROLE_TYPE_ASSISTER || slot->memberId == 0)
            continue;
        if (Assister* assister = assisters->getAssister(slot->memberId))
            out.push_back(assister);
    }
    return out;
}

// Keeps the hero's lent skill as long as some assister in the line-up still has it, otherwise
// lends the first assister's. With skills 31 and 45 in the line-up, a current 45 stays, while 0 or
// 60 becomes 31. An empty line-up leaves the current skill alone, so a caller that empties it must
// clear the skill itself.
void KivTeamLayer::setHeroAssistantSkill(const std::vector<Assister*>& assisters) {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return;
    const unsigned current = hero->getAssistSkillId();
    for (const Assister* assister : assisters)
        if (current != 0 && assister->getAssisterBaseDbInfo().skillForHero == current)
            return;
    if (!assisters.empty())
        lendHeroSkill(hero, assisters.front()->getAssisterBaseDbInfo().skillForHero);
}

void KivTeamLayer::updateUiInfo() {
    using namespace teamui;
    const std::vector<Assister*> assisters = lineUpAssisters();
    const BattleTeam* team = BattleTeam::getInstance();
    setText(m_power, numberText(team ? team->getTeamPower() : 0));
    ox::Node* lentIcon = child(m_nodeUpgrade0, kSkillIconTag);
    show(m_nodeUpgrade1, false);
    show(m_nodeEmpty, false);
    show(m_nodeSkillInfo, false);
    show(lentIcon, false);
    show(m_skillChange0, false);
    // With a single assister there is no other skill to change to.
    show(m_skillChange0, assisters.size() >= 2);
    show(m_nodeEmpty, assisters.empty());
    // Must come before getAssistSkill below, so that the panel shows the skill that has just been
    // settled.
    setHeroAssistantSkill(assisters);
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const SkillInfo* lent = hero ? hero->getAssistSkill() : nullptr;
    // Looks for the lender, to show its name beside the skill. If two assisters have the same
    // skill, the one at the lower position is named; if none matches, the skill info stays hidden
    // as set above.
    for (const Assister* assister : assisters) {
        if (!lent || assister->getAssisterBaseDbInfo().skillForHero != lent->getId())
            continue;
        show(m_nodeSkillInfo, true);
        show(lentIcon, true);
        showImage(lentIcon, lent->getDbInfo().icon);
        setText(child(m_nodeSkillInfo, kSkillNameTag), lent->getDbInfo().name);
        setText(child(m_nodeSkillInfo, kLenderNameTag), assister->getRoleInfo().getRoleDbInfo().name);
        setText(child(m_nodeSkillInfo, kSkillLevelTag), levelText(lent->getLevel()));
        break;
    }
    updateHint();
}

void KivTeamLayer::updateHint() {
    // The slots' hint flags and locks are worked out by the assister manager; refreshed here so the marks
    // never show an earlier line-up's.
    if (const AssisterManager* assisters = AssisterManager::getInstance())
        assisters->isTeamShowHint();
    BattleTeam* team = BattleTeam::getInstance();
    for (int p = 0; p < kPositionCount; ++p) {
        const TeamPosInfo* slot = team ? team->getPosInfoByPos(p) : nullptr;
        // The slot's own flag is not enough: a filled or locked position never shows the hint.
        teamui::show(m_locations[p].hint, slot && slot->memberId == 0 && slot->unlocked && slot->hint);
    }
}

void KivTeamLayer::showAlternativeHeroSkill(const std::vector<Assister*>& assisters) {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (assisters.size() < 2 || !hero)
        return;
    // Offers the first assister's skill, or the second's when the hero already has the first. With
    // skills 31 and 45, a current 31 offers 45 and a current 45 offers 31. This only draws the
    // offer; onSelectSkill does the lending.
    unsigned skillId = assisters[0]->getAssisterBaseDbInfo().skillForHero;
    if (skillId == hero->getAssistSkillId())
        skillId = assisters[1]->getAssisterBaseDbInfo().skillForHero;
    // The offered skill is not the one the hero holds, so its icon comes from the skill table and
    // not from the hero's data.
    SkillConfigDbInfo row;
    SkillDb::loadSkillDbInfo(skillId, row);
    ox::Node* icon = teamui::child(m_nodeUpgrade1, kSkillIconTag);
    teamui::showImage(icon, row.icon);
    teamui::show(m_nodeUpgrade1, true);
}

void KivTeamLayer::resetTeam() {
    hideGroups();
    teamui::show(m_nodeUpgrade1, false);
}

// Leaves m_selected as it is. The picker is still open when onChangePeople hides the groups, and
// its answer in onTeamAssistantSelected needs the position.
void KivTeamLayer::hideGroups() {
    teamui::show(m_nodeChangePeople, false);
    teamui::show(m_nodePutDown, false);
    for (Location& location : m_locations)
        teamui::show(location.swapPanel, false);
}

// --- the buttons

void KivTeamLayer::openPicker(TeamPosInfo* slot, ox::Node* parent) {
    if (!slot || !parent)
        return;
    // The slot's role type decides which kind of candidate is listed. The page passes itself as
    // the listener, so the choice comes back through onTeamAssistantSelected.
    if (KivTeamAssistantLayer* picker =
            KivTeamAssistantLayer::layer(static_cast<FightRoleType>(slot->roleType), this))
        parent->addChild(picker);
}

// A press on a locked position shows how to unlock it, on an empty one opens the picker at once,
// and on a filled one shows the buttons for its member. The hero's position is skipped in the
// search, so p stays -1 and nothing happens.
void KivTeamLayer::onSelect(ox::Ref* sender, unsigned int /*controlEvent*/) {
    int p = -1;
    for (int i = 0; i < kPositionCount && p < 0; ++i)
        if (i != kHeroPosition && m_locations[i].select && m_locations[i].select == sender)
            p = i;
    BattleTeam* team = BattleTeam::getInstance();
    TeamPosInfo* slot = team && p >= 0 ? team->getPosInfoByPos(p) : nullptr;
    if (!slot)
        return;
    if (!slot->unlocked) {
        char lock[16];
        // The unlock text is keyed by position, not slot index: position 2 asks for "Team2".
        std::snprintf(lock, sizeof lock, "Team%d", p);
        const LockUiManager* locks = LockUiManager::getInstance();
        if (m_tipsCtrl && locks)
            m_tipsCtrl->showTips(locks->getUnlockString(lock).c_str());
        return;
    }
    teamui::show(m_nodeChangePeople, false);
    teamui::show(m_nodePutDown, false);
    // Set after the lock test, so a locked position never becomes the selected one, and before the
    // picker opens, whose answer is applied to it.
    m_selected = p;
    if (slot->memberId == 0) {
        openPicker(slot, getParent());
        // The picker has been added by now, and its tutorial is begun on the same parent node.
        if (atTutorialStep()) {
            tutorialNextStep();
            if (TutorailManager* tutorials = TutorailManager::getInstance())
                tutorials->beginTutorail(getParent(), kPickerTutorial);
        }
        return;
    }
    // The two button groups go to the location's right edge, one above the other. A location at
    // (100, 200) and 120 wide puts them at (220, 250) and (220, 195).
    const ox::Node* node = m_locations[p].node;
    const float right = node ? node->getPositionX() + node->getContentSize().width : 0;
    const float y = node ? node->getPositionY() : 0;
    if (m_nodeChangePeople) {
        m_nodeChangePeople->setPosition(right, y + 50);
        m_nodeChangePeople->setVisible(true);
    }
    if (m_nodePutDown) {
        m_nodePutDown->setPosition(right, y - 5);
        m_nodePutDown->setVisible(true);
    }
    // Empty positions get a swap panel too, so a member can be moved to a free place. With
    // position 1 selected and 5 locked, panels show at 0, 2 and 3.
    for (int q = 0; q < kPositionCount; ++q) {
        const TeamPosInfo* other = team->getPosInfoByPos(q);
        teamui::show(m_locations[q].swapPanel, q != p && q != kHeroPosition && other && other->unlocked);
    }
}

void KivTeamLayer::onRemove(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    hideGroups();
}

void KivTeamLayer::onChangePeople(ox::Ref* sender, unsigned int controlEvent) {
    BattleTeam* team = BattleTeam::getInstance();
    // The picker is opened before the groups are hidden; the selected position outlasts both.
    if (team && m_selected >= 0)
        openPicker(team->getPosInfoByPos(m_selected), this);
    onRemove(sender, controlEvent);
}

void KivTeamLayer::onPutDownPeople(ox::Ref* sender, unsigned int controlEvent) {
    BattleTeam* team = BattleTeam::getInstance();
    TeamPosInfo* slot = team && m_selected >= 0 ? team->getPosInfoByPos(m_selected) : nullptr;
    // The hero is recognised by slot index here, which stays the same wherever a slot stands.
    if (!slot || slot->index == BattleTeam::kHeroSlot)
        return;
    teamui::show(m_nodeChangePeople, false);
    teamui::show(m_nodePutDown, false);
    team->placeMember(slot->index, 0);
    report("slot " + std::to_string(slot->index) + " put down");
    // Cleared before afterMemberChange, whose updateUiInfo then lends the skill of the first
    // assister left. Without this, putting down the last assister would leave its skill with the
    // hero.
    if (HeroDataCenter* hero = HeroDataCenter::getInstance())
        lendHeroSkill(hero, 0);
    onRemove(sender, controlEvent);
    afterMemberChange();
}

void KivTeamLayer::onChangeSeat(ox::Ref* sender, unsigned int /*controlEvent*/) {
    // Closed before any test, so a press that leads to no swap closes the panels as well.
    for (Location& location : m_locations)
        teamui::show(location.swapPanel, false);
    int q = -1;
    for (int i = 0; i < kPositionCount && q < 0; ++i)
        if (i != kHeroPosition && m_locations[i].swapButton && m_locations[i].swapButton == sender)
            q = i;
    BattleTeam* team = BattleTeam::getInstance();
    TeamPosInfo* selected = team && m_selected >= 0 ? team->getPosInfoByPos(m_selected) : nullptr;
    TeamPosInfo* target = team && q >= 0 ? team->getPosInfoByPos(q) : nullptr;
    if (!selected || !target || q == m_selected || m_selected == kHeroPosition)
        return;
    // Both slots were looked up by position before the first setPosInfo changes one. Each slot
    // keeps its index and member, and only the positions cross over: slot 1 at position 0 and slot
    // 3 at position 5 end as slot 1 at 5 and slot 3 at 0.
    const int selectedIndex = selected->index;
    const int targetIndex = target->index;
    team->setPosInfo(selectedIndex, selected->memberId, q);
    team->setPosInfo(targetIndex, target->memberId, m_selected);
    report("slots " + std::to_string(selectedIndex) + " and " + std::to_string(targetIndex) +
           " swap positions " + std::to_string(m_selected) + " and " + std::to_string(q));
    teamui::show(m_nodeChangePeople, false);
    teamui::show(m_nodePutDown, false);
    // No member came or went, so two positions are enough to redraw and the listener is not told.
    updatePos(m_selected);
    updatePos(q);
    updateUiInfo();
}

// The picker's answer. The id is a water id or a role id, depending on the slot's role type, and
// goes to the slot now standing at the selected position.
void KivTeamLayer::onTeamAssistantSelected(unsigned id) {
    BattleTeam* team = BattleTeam::getInstance();
    TeamPosInfo* slot = team && m_selected >= 0 ? team->getPosInfoByPos(m_selected) : nullptr;
    if (!slot)
        return;
    team->placeMember(slot->index, id);
    report("slot " + std::to_string(slot->index) + " takes " + std::to_string(id));
    afterMemberChange();
    if (atTutorialStep())
        tutorialNextStep();
}

// The listener first (it refreshes the locks and hints), then every position: a member chosen again has left
// its old slot, which changes too.
void KivTeamLayer::afterMemberChange() {
    if (m_listener)
        m_listener->onTeamLayerOk();
    for (int p = 0; p < kPositionCount; ++p)
        updatePos(p);
    // The member replaced may have been the lender; this settles the lent skill again for the new
    // line-up.
    updateUiInfo();
}

// Stays because kSelectors binds "on_tactics" to it.
void KivTeamLayer::onChangeTactics(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {}

void KivTeamLayer::onSelectSkill(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    teamui::show(m_nodeUpgrade1, false);
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return;
    // Takes the first assister whose skill differs from the current one, so with two different
    // skills repeated use alternates: 31, 45, 31. If all have the current skill, nothing is lent
    // anew.
    for (const Assister* assister : lineUpAssisters()) {
        const unsigned skillId = assister->getAssisterBaseDbInfo().skillForHero;
        if (skillId != hero->getAssistSkillId()) {
            lendHeroSkill(hero, skillId);
            break;
        }
    }
    updateUiInfo();
}

void KivTeamLayer::onChangeSkill(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const std::vector<Assister*> assisters = lineUpAssisters();
    if (assisters.size() < 2)
        return;
    // The button works as a toggle: a second press closes the offer without lending anything.
    if (m_nodeUpgrade1 && m_nodeUpgrade1->isVisible())
        m_nodeUpgrade1->setVisible(false);
    else
        showAlternativeHeroSkill(assisters);
}
