/*
 * Runs the hero's skill screen: scene() loads the layout, fixes the tab and calls initialize,
 * which binds the cells, gives them skill ids and draws them. From then on the tab and the
 * selected index are the state that taps change, and updateUiInfo redraws the screen from them and
 * from the hero's data. Equipping, taking off and upgrading act on the skill that getSelectedSkill
 * finds, change the game data and then call updateUiInfo. A lack of coins opens a popup whose
 * callback runs the upgrade again.
 */
#include "skill/KivSkillLayer.h"

#include <algorithm>
#include <string>

#include "BItemBox.h"
#include "GameEventCenter.h"
#include "GameTutorial/TutorailManager.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "cutscenes/Cutscenes.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "skill/SkillInfo.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

// These tags must match the children of each skill holder in the layout, since bindCells finds the
// parts of a cell by them alone.
constexpr int kButtonTag = 0;
constexpr int kIconTag = 1;
constexpr int kLockTag = 2;
constexpr int kHintTag = 3;
constexpr int kSelectedTag = 4;
constexpr int kGrayIconTag = 5;
constexpr int kLevelTag = 6;
constexpr int kEquippedTag = 7;
constexpr int kUnlockEffectZOrder = 100;
constexpr float kUnlockEffectSeconds = 1;

std::string lvText(int level) {
    return "lv" + std::to_string(level);
}

// Two equipped skills in four slots give " 2 / 4", with the leading space included.
std::string pickupText(size_t equipped, int slots) {
    return " " + std::to_string(equipped) + " / " + std::to_string(slots);
}

bool contains(const std::vector<unsigned>& ids, unsigned id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Raised by scene() and lowered by the destructor, so it follows the life of the screen object and
// not whether its scene is the one running.
bool KivSkillLayer::s_exists = false;

const std::vector<KivSkillLayer::Member> KivSkillLayer::kMembers = {
    KIV_MEMBER_AT("skill_0", m_attackHolders, 0),
    KIV_MEMBER_AT("skill_1", m_attackHolders, 1),
    KIV_MEMBER_AT("skill_2", m_attackHolders, 2),
    KIV_MEMBER_AT("skill_3", m_attackHolders, 3),
    KIV_MEMBER_AT("skill_4", m_attackHolders, 4),
    KIV_MEMBER_AT("skill_5", m_attackHolders, 5),
    KIV_MEMBER_AT("skill_6", m_attackHolders, 6),
    KIV_MEMBER_AT("skill_7", m_attackHolders, 7),
    KIV_MEMBER_AT("skill_8", m_attackHolders, 8),
    KIV_MEMBER_AT("skill_9", m_attackHolders, 9),
    KIV_MEMBER_AT("assist_skill_0", m_assistHolders, 0),
    KIV_MEMBER_AT("assist_skill_1", m_assistHolders, 1),
    KIV_MEMBER_AT("assist_skill_2", m_assistHolders, 2),
    KIV_MEMBER_AT("assist_skill_3", m_assistHolders, 3),
    KIV_MEMBER_AT("assist_skill_4", m_assistHolders, 4),
    KIV_MEMBER_AT("assist_skill_5", m_assistHolders, 5),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("tab_lock_node", m_tabLockNode),
    KIV_MEMBER("btn_back", m_btnBack),
    KIV_MEMBER("btn_attack", m_btnAttack),
    KIV_MEMBER("btn_assist", m_btnAssist),
    KIV_MEMBER("node_attack", m_nodeAttack),
    KIV_MEMBER("node_assist", m_nodeAssist),
    KIV_MEMBER("pickup_node", m_pickupNode),
    KIV_MEMBER("ttf_pickup", m_ttfPickup),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("level", m_level),
    KIV_MEMBER("magic_used", m_magicUsed),
    KIV_MEMBER("desc", m_desc),
    KIV_MEMBER("type_desc", m_typeDesc),
    KIV_MEMBER("ttf_update_tips", m_ttfUpdateTips),
    KIV_MEMBER("attack_value", m_attackValue),
    KIV_MEMBER("node_consume", m_nodeConsume),
    KIV_MEMBER("ttf_consume", m_ttfConsume),
    KIV_MEMBER("lv_max", m_lvMax),
    KIV_MEMBER("node_update", m_nodeUpdate),
    KIV_MEMBER("lock_node", m_lockNode),
    KIV_MEMBER("ttf_unlock", m_ttfUnlock),
    KIV_MEMBER("equiped_node", m_equipedNode),
    KIV_MEMBER("btn_equiped", m_btnEquiped),
    KIV_MEMBER("ttf_equiped", m_ttfEquiped),
    KIV_MEMBER("btn_unequip", m_btnUnequip),
    KIV_MEMBER("ttf_unequip", m_ttfUnequip),
    KIV_MEMBER("current_upgrade_btn", m_currentUpgradeBtn),
    KIV_MEMBER("passive_skill", m_passiveSkill),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("power_ctrl", m_powerCtrl),
};

const std::vector<KivSelector> KivSkillLayer::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_assist_select", onAssistSelect),
    KIV_SELECTOR("on_upgrade", onUpgrade),
    KIV_SELECTOR("on_equiped", onEquiped),
    KIV_SELECTOR("on_unequip", onUnequip),
};

KivSkillLayer::~KivSkillLayer() {
    s_exists = false;
}

ox::Scene* KivSkillLayer::scene(int tab) {
    if (s_exists) {
        ox::EventLog::emit("hero", "hero skills scene already open");
        return nullptr;
    }
    KivSkillLayer* screen = fromLayout("bskill.kivi");
    if (!screen)
        return nullptr;
    // Raised only after the layout has loaded, so a failed load does not block later attempts.
    s_exists = true;
    ox::Scene* scene = ox::Scene::create();
    // Any value other than the auxiliary tab opens the attack tab. This has to come before
    // initialize, which passes the tab to the controller and draws it.
    screen->m_tab = tab == kAuxiliaryTab ? kAuxiliaryTab : kAttackTab;
    screen->initialize();
    scene->addChild(screen);
    ox::EventLog::emit("hero", "hero skills scene on tab " + std::to_string(screen->m_tab));
    return scene;
}

int KivSkillLayer::heroLevel() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

int KivSkillLayer::levelCoin(unsigned skillId, int level) {
    SkillUpgradeDbInfo row;
    return SkillDb::loadSkillUpgradeDbInfo(skillId, level, row) ? row.coin : 0;
}

// The order matters: the cells must be bound before they get skill ids, the ids must be set before
// fillCells draws them, and the tab and selection must be settled before updateUiInfo reads them.
void KivSkillLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    bindCells();
    m_attackIds.clear();
    m_assistIds.clear();
    if (const HeroDataCenter* hero = HeroDataCenter::getInstance()) {
        hero->getAttackSkills(m_attackIds);
        hero->getAuxiliarySkills(m_assistIds);
    }
    // A cell's index is the position of its skill in the hero's list. Cells past the end of the
    // list get id 0, which the rest of the class treats as no skill: with seven attack skills,
    // cells 7 to 9 get 0.
    for (size_t i = 0; i < m_attackCells.size(); ++i)
        m_attackCells[i].skillId = i < m_attackIds.size() ? m_attackIds[i] : 0;
    for (size_t i = 0; i < m_assistCells.size(); ++i)
        m_assistCells[i].skillId = i < m_assistIds.size() ? m_assistIds[i] : 0;
    fillCells();

    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    // Without hero data the auxiliary tab counts as locked.
    const bool tabLocked = !hero || hero->getSkillTabLock();
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        m_tabController->setTabIndex(m_tab);
        m_tabController->setLockState(kAuxiliaryTab, tabLocked);
    }
    // The opener's tab shows even while locked; the lock only stops the player switching to it.
    m_selected = 0;
    updateUiInfo();

    const unsigned story = StoryManager::currentStoryId();
    TutorailManager* tutorials = TutorailManager::getInstance();
    // Each tutorial is tied to one exact story step; the second one also needs a cutscene to be
    // playing.
    if (tutorials && story == kFirstTutorialStory)
        tutorials->beginTutorail(this, kFirstTutorial);
    else if (tutorials && story == kSecondTutorialStory && Cutscenes::isPlaying())
        tutorials->beginTutorail(this, kSecondTutorial);
}

void KivSkillLayer::bindCells() {
    auto bind = [](ox::Node* holder) {
        SkillCell cell;
        cell.holder = holder;
        cell.button = kiv::childByTags<ox::ControlButton>(holder, {kButtonTag});
        cell.icon = kiv::childByTags<ox::Sprite>(holder, {kIconTag});
        cell.lock = kiv::childByTags(holder, {kLockTag});
        cell.hint = kiv::childByTags(holder, {kHintTag});
        cell.selected = kiv::childByTags(holder, {kSelectedTag});
        cell.grayIcon = kiv::childByTags<ox::Sprite>(holder, {kGrayIconTag});
        cell.level = kiv::childByTags<ox::LabelTTF>(holder, {kLevelTag});
        cell.equipped = kiv::childByTags(holder, {kEquippedTag});
        return cell;
    };
    // Cleared first so that a second run does not append duplicates. The cells are pushed in
    // holder order, which keeps skill_3 at index 3, the index that selection uses.
    m_attackCells.clear();
    m_assistCells.clear();
    for (ox::Node* holder : m_attackHolders)
        m_attackCells.push_back(bind(holder));
    for (ox::Node* holder : m_assistHolders)
        m_assistCells.push_back(bind(holder));
}

// Draws what belongs to every cell whether selected or not: icons, level, lock and upgrade mark.
// Later redraws touch only the level and upgrade mark of the selected cell, so a change to other
// skills needs this to run again.
void KivSkillLayer::fillCells() {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    const int level = heroLevel();
    auto fill = [&](SkillCell& cell, bool auxiliary) {
        // An empty cell takes the same path as a locked skill: no icon path, "lv0", then the gray
        // icon and the lock.
        const SkillInfo* skill = hero && cell.skillId ? hero->getSkillInfo(cell.skillId) : nullptr;
        const char* icon = skill ? skill->getDbInfo().icon : "";
        teamui::showImage(cell.icon, icon);
        teamui::showImage(cell.grayIcon, icon);
        setText(cell.level, lvText(skill ? skill->getLevel() : 0));
        show(cell.hint, false);
        // Has to precede the lock check below, which shows the gray icon again for a locked skill.
        // Attack cells keep the gray icon as the layout has it.
        if (auxiliary)
            show(cell.grayIcon, false);
        if (!skill || !skill->isUnlocked(level)) {
            show(cell.grayIcon, true);
            show(cell.lock, true);
            show(cell.icon, false);
        } else if (skill->canUpgrade(level)) {
            show(cell.hint, true);
        }
    };
    for (SkillCell& cell : m_attackCells)
        fill(cell, false);
    for (SkillCell& cell : m_assistCells)
        fill(cell, true);
}

// Any tab value but the auxiliary one reads the attack cells. The pointer refers into the vector,
// so it must not be kept across bindCells, which rebuilds both vectors.
const KivSkillLayer::SkillCell* KivSkillLayer::getCell(int tab, int index) const {
    const std::vector<SkillCell>& cells = tab == kAuxiliaryTab ? m_assistCells : m_attackCells;
    return index >= 0 && index < static_cast<int>(cells.size()) ? &cells[static_cast<size_t>(index)] : nullptr;
}

// Looks the skill up on each call instead of caching it, so the handlers act on the current tab
// and index. Id 0 ends the search before the hero is asked.
SkillInfo* KivSkillLayer::getSelectedSkill() const {
    const SkillCell* cell = getCell(m_tab, m_selected);
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return cell && hero && cell->skillId ? hero->getSkillInfo(cell->skillId) : nullptr;
}

void KivSkillLayer::onTabSelected(int tab) {
    if (tab == kAttackTab) {
        m_tab = kAttackTab;
        // The selection returns to the first cell because the index is shared by both tabs: attack
        // cell 8 would lie past the six auxiliary cells.
        m_selected = 0;
    } else if (tab == kAuxiliaryTab) {
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        if (hero && !hero->getSkillTabLock()) {
            m_tab = kAuxiliaryTab;
            m_selected = 0;
        }
    }
    // Runs after a refused switch too, which puts the controller back on the tab that is still
    // shown.
    if (m_tabController)
        m_tabController->setTabIndex(m_tab);
    updateUiInfo();
}

void KivSkillLayer::refreshCells(std::vector<SkillCell>& cells, const std::vector<unsigned>& equipped) {
    for (size_t i = 0; i < cells.size(); ++i) {
        show(cells[i].selected, static_cast<int>(i) == m_selected);
        // The check for 0 keeps an empty cell from being marked as equipped.
        show(cells[i].equipped, cells[i].skillId != 0 && contains(equipped, cells[i].skillId));
    }
}

// Works in layers: first everything optional is hidden, then the tab's own parts are shown, then
// the details of the selected skill. Later steps override earlier ones, so the blocks for passive,
// fully raised and locked skills must stay after the general ones.
void KivSkillLayer::updateUiInfo() {
    // The names read the other way round from their use: the unequip pair shows for a skill that
    // is not equipped, and the equiped pair for one that is. The first is the default until the
    // equipped list says otherwise.
    show(m_btnUnequip, true);
    show(m_ttfUnequip, true);
    show(m_ttfEquiped, false);
    show(m_btnEquiped, false);
    show(m_nodeAssist, false);
    show(m_nodeAttack, false);
    show(m_pickupNode, false);
    show(m_lockNode, false);
    show(m_passiveSkill, false);

    HeroDataCenter* hero = HeroDataCenter::getInstance();
    const int level = heroLevel();
    std::vector<unsigned> equipped;
    if (hero) {
        if (m_tab == kAuxiliaryTab)
            hero->getQuipAuxiliarySkills(equipped);
        else
            hero->getQuipAttackSkills(equipped);
    }
    show(m_tabLockNode, !hero || hero->getSkillTabLock());
    show(m_tab == kAuxiliaryTab ? m_nodeAssist : m_nodeAttack, true);
    show(m_pickupNode, true);
    refreshCells(currentCells(), equipped);
    setText(m_ttfPickup, pickupText(equipped.size(), m_tab == kAuxiliaryTab ? HeroDataCenter::kAuxiliarySlotCount
                                                                             : HeroDataCenter::kAttackSlotCount));

    const SkillCell* cell = getCell(m_tab, m_selected);
    const SkillInfo* skill = getSelectedSkill();
    // With no skill selected the detail labels keep the texts they had; only the tab, the cell
    // marks and the slot count have been redrawn by now.
    if (!cell || !skill)
        return;
    // The selected cell is the one whose level an upgrade has just changed, so its mark and level
    // are renewed here without a full fillCells.
    show(cell->hint, skill->isUnlocked(level) && skill->canUpgrade(level));
    setText(cell->level, lvText(skill->getLevel()));
    if (contains(equipped, skill->getId())) {
        show(m_btnUnequip, false);
        show(m_ttfUnequip, false);
        show(m_btnEquiped, true);
        show(m_ttfEquiped, true);
    }

    const SkillConfigDbInfo& config = skill->getDbInfo();
    const SkillUpgradeDbInfo& row = skill->getUpgradeInfo();
    setText(m_name, config.name);
    setText(m_level, lvText(skill->getLevel()));
    setText(m_desc, row.curLevelDesc);
    setText(m_typeDesc, config.typeDesc);
    setText(m_magicUsed, std::to_string(row.usePoint));
    setText(m_attackValue, row.upgradeDesc);
    show(m_nodeConsume, true);
    show(m_attackValue, true);
    show(m_currentUpgradeBtn, true);
    show(m_equipedNode, true);
    show(m_ttfUpdateTips, true);
    show(m_lvMax, false);

    // A passive skill offers no equip controls at all; its own label appears only once the skill
    // is unlocked.
    if (skill->isPassiveSkill()) {
        show(m_equipedNode, false);
        if (skill->isUnlocked(level))
            show(m_passiveSkill, true);
    }
    // At the top level the upgrade controls and the price give way to the maximum label. Below it
    // the price comes from the row of the next level: a skill at level 3 shows the coins of row 4.
    if (skill->getLevel() >= kTopLevel) {
        show(m_lvMax, true);
        show(m_currentUpgradeBtn, false);
        show(m_attackValue, false);
        show(m_ttfUpdateTips, false);
        show(m_nodeConsume, false);
    } else {
        setText(m_ttfConsume, std::to_string(levelCoin(skill->getId(), skill->getLevel() + 1)));
    }
    // Comes last so that a locked skill loses the equip and upgrade controls whatever the blocks
    // above have shown.
    if (!skill->isUnlocked(level)) {
        show(m_equipedNode, false);
        show(m_currentUpgradeBtn, false);
        setText(m_ttfUnlock, " " + std::to_string(config.unlockLevel));
        show(m_lockNode, true);
    }
}

void KivSkillLayer::selectBySender(const std::vector<SkillCell>& cells, ox::Ref* sender) {
    for (size_t i = 0; i < cells.size(); ++i) {
        // A null sender must match nothing; without this test it would equal the button of a cell
        // whose layout has none.
        if (!sender || static_cast<ox::Ref*>(cells[i].button) != sender)
            continue;
        // Tapping the cell already selected changes nothing, so the redraw is skipped.
        if (static_cast<int>(i) != m_selected) {
            m_selected = static_cast<int>(i);
            updateUiInfo();
        }
        return;
    }
}

void KivSkillLayer::onSelect(ox::Ref* sender, unsigned int) {
    // The index found here is stored for the current tab, so a tap from the cells of the other tab
    // is ignored; otherwise it would select an unrelated skill.
    if (m_tab == kAttackTab)
        selectBySender(m_attackCells, sender);
}

void KivSkillLayer::onAssistSelect(ox::Ref* sender, unsigned int) {
    if (m_tab == kAuxiliaryTab)
        selectBySender(m_assistCells, sender);
}

void KivSkillLayer::toastText(const std::string& text) {
    if (m_tipsCtrl)
        m_tipsCtrl->showTips(text.c_str());
}

void KivSkillLayer::toast(const char* textKey) {
    toastText(TextDb::getText(textKey));
}

// Reads the equipped list afresh and refuses with a toast when the slots are full, so a fifth
// attack skill or a third auxiliary one never reaches the equip call.
void KivSkillLayer::onUnequip(ox::Ref*, unsigned int) {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    const SkillInfo* skill = getSelectedSkill();
    if (!hero || !skill)
        return;
    std::vector<unsigned> equipped;
    if (m_tab == kAttackTab) {
        hero->getQuipAttackSkills(equipped);
        if (static_cast<int>(equipped.size()) >= HeroDataCenter::kAttackSlotCount) {
            toast("max_skill_count");
            return;
        }
        hero->equipAttackSkill(skill->getId());
    } else {
        hero->getQuipAuxiliarySkills(equipped);
        if (static_cast<int>(equipped.size()) >= HeroDataCenter::kAuxiliarySlotCount) {
            toast("max_assistant_skill_count");
            return;
        }
        hero->equipAuxiliarySkill(skill->getId());
    }
    ox::EventLog::emit("hero", "hero equips skill " + std::to_string(skill->getId()));
    updateUiInfo();
    // The tutorial advances only after a skill was really put on; a refusal for full slots returns
    // earlier and leaves the step waiting.
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

// Needs no slot check, and unlike putting a skill on it does not advance the tutorial.
void KivSkillLayer::onEquiped(ox::Ref*, unsigned int) {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    const SkillInfo* skill = getSelectedSkill();
    if (!hero || !skill)
        return;
    if (m_tab == kAttackTab)
        hero->unequipAttackSkill(skill->getId());
    else
        hero->unequipAuxiliarySkill(skill->getId());
    ox::EventLog::emit("hero", "hero takes off skill " + std::to_string(skill->getId()));
    updateUiInfo();
}

// The checks run from hero level to coins, and nothing is spent or raised until both have passed.
// The fully raised case has no test of its own here; it rests on canUpgrade and on updateUiInfo
// hiding the button.
void KivSkillLayer::onUpgrade(ox::Ref*, unsigned int) {
    SkillInfo* skill = getSelectedSkill();
    if (!skill)
        return;
    const int level = skill->getLevel();
    if (!skill->canUpgrade(heroLevel())) {
        // The level named in the toast grows by six for each skill level: a skill at level 3 gives
        // 6 * 3 + 1 = 19.
        toastText(formatTextString(TextDb::getText("TipsNeedRoleLevel").c_str(), kUpgradeLevelStep * level + 1));
        return;
    }
    // The price is that of the level being reached, the same row that updateUiInfo shows, so both
    // must keep using level + 1.
    const int cost = levelCoin(skill->getId(), level + 1);
    BItemBox* items = BItemBox::getInstance();
    if (!items || items->getCoin() < cost) {
        if (KivLackCoinLayer* shortage = KivLackCoinLayer::layer(cost, this)) {
            // The custom data marks the popup as belonging to an upgrade; onKivLackCoinLayerUse
            // compares it before acting.
            shortage->setCustomData(kLackCoinUpgrade);
            addChild(shortage, kLackCoinZOrder);
        }
        return;
    }
    teamui::playSound(kUpgradeSound);
    items->decCoin(cost, DEC_COIN_UPGRADE_SKILL);
    skill->setLevel(level + 1);
    ox::EventLog::emit("hero", "hero skill " + std::to_string(skill->getId()) + " raised to level " +
                                   std::to_string(skill->getLevel()) + " for " + std::to_string(cost) + " coins");
    // Sent after setLevel, so listeners are given the level the skill now reports and not the one
    // it had.
    GameEventCenter::onGameEventNotify(GameEventSkillUpgrade, static_cast<int>(skill->getId()), skill->getLevel());
    updateUiInfo();
}

void KivSkillLayer::onKivLackCoinLayerUse(KivLackCoinLayer* popup) {
    // The upgrade starts over from its first check, on whatever skill is selected now, so coins
    // that are still too few open the popup again.
    if (popup && popup->getCustomData() == kLackCoinUpgrade)
        onUpgrade(nullptr, 0);
}

void KivSkillLayer::onBack(ox::Ref*, unsigned int) {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
    teamui::playSound(kCloseSound);
    ox::EventLog::emit("hero", "hero skills scene closed");
    // The pop comes last because it lets go of the scene that holds this screen.
    ox::Director::getInstance()->popScene();
}

void KivSkillLayer::onUnlockSkillEffect1() {
    // Reads the attack cells whatever tab is current, with the shared selected index.
    const SkillCell* cell = getCell(kAttackTab, m_selected);
    if (!cell || !cell->holder || !cell->lock)
        return;
    ox::Node* effect = KivLoaderFactory::loadNodeFromLayout("unlock_skill_effect.kivi");
    if (!effect)
        return;
    // The lock is a child of the holder, so its position can be used as it is for an effect added
    // to that same holder.
    effect->setPosition(cell->lock->getPosition());
    effect->setContentSize(cell->holder->getContentSize());
    show(cell->lock, false);
    cell->holder->addChild(effect, kUnlockEffectZOrder);
    // The effect removes itself when the delay ends, so no pointer to it has to be kept.
    effect->runAction(ox::Sequence::createWithTwoActions(ox::DelayTime::create(kUnlockEffectSeconds),
                                                         ox::RemoveSelf::create()));
}
