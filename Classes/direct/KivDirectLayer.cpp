/*
 * Shows the guidance advisor as an area menu and, behind it, a page for the chosen area. An area
 * button goes through chooseArea and updateUi to updateSubLayer, which asks DirectManager for the
 * current row and shows either a plain panel or sub-method buttons with an analysis of the pets,
 * companions or hero. onTabSelected switches between advice and analysis, and onSelect passes a
 * button's stored sub type to openSubMethod, which opens the screen. The advisor keeps the current
 * method between calls, so reading it relies on the query made just before.
 */
#include "direct/KivDirectLayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "HeroDataCenter.h"
#include "Pet.h"
#include "Pet/KivBringMonsterScene.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "PetManager.h"
#include "TextDb.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/BattleTeam.h"
#include "battle/FightRoleType.h"
#include "battle/KivAssistantMainScene.h"
#include "battle/SpiritAndAssisterManager.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "cutscenes/KivTalkLayer.h"
#include "direct/DirectManager.h"
#include "hero/EquipmentManager.h"
#include "hero/KivEquipmentLayer.h"
#include "hero/KivPlayerScene.h"
#include "intimacy/IntimacyManager.h"
#include "intimacy/KivHappinessLayer.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivMemberArray.h"
#include "level/KivLevelEntryScene.h"
#include "package/KivPackageScene.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "skill/KivSkillLayer.h"

namespace {

// The sub-method kinds of the "direct" table: the screen each button opens.
enum SubMethodType {
    // These values are stored in the table's sub_type columns, so they cannot be renumbered here
    // alone. 0 is left out because it marks an unused button.
    SUB_HERO_ATTACK_SKILLS = 1,
    SUB_PET_ROSTER = 2,
    SUB_LEVELS = 3,
    SUB_BAG = 4,
    SUB_PET_SKILLS = 5,
    SUB_PET_REFORM = 6,
    SUB_SPIRIT_EVOLUTION = 7,
    SUB_COMPANION = 8,
    SUB_HERO_SKILLS = 9,
    SUB_HERO_PROFILE = 10,
    SUB_BAG_JEWELS = 11,
    SUB_EQUIPMENT = 12,
};

// These three have to agree with the method types of the table and of DirectManager, where 1 and 2
// are the owned-pets and full-team methods and 10 has no completion test.
constexpr int kOwnPetsMethod = 1;
constexpr int kPetTeamMethod = 2;
constexpr int kExploreMethod = 10;
constexpr int kBagJewelTab = 5;
constexpr int kAssisterTeamTab = 1;
// The play guide's entries on searching the world, catching pets and the secret realms.
constexpr unsigned kSearchWorldGuide = 1;
constexpr unsigned kArrestPetGuide = 2;
constexpr unsigned kMiJingGuide = 3;
// The popups the page opens over itself.
constexpr int kPopupZOrder = 10;

// In a sub-method row: the holder of its text and its button.
constexpr int kRowPartsTag = 0;
// These tags are looked up inside the holder, so the text may share the number 0 with the holder
// itself.
constexpr int kRowTextTag = 0;
constexpr int kRowButtonTag = 1;
// The plain panel's looks: any method, the end marker, the explore method.
constexpr int kFirstAnyTag = 0;
constexpr int kFirstDoneTag = 1;
constexpr int kFirstExploreTag = 2;

// In an analysis row or the hero panel.
constexpr int kIconTag = 0;
constexpr int kNameTag = 1;
constexpr int kPowerTag = 2;
constexpr int kLevelTag = 3;
constexpr int kQualityTag = 4;
// Five pet skill rows take tags 5 to 9 and six hero rows take 5 to 10, which is why the next hero
// tag is 11. Adding a row here would run into the tag that follows.
constexpr int kFirstSkillTag = 5;
constexpr int kPetSkillRows = 5;
constexpr int kNoSkillTag = 10;
// Companion rows have no skill rows, so they can use 5 and 6 for other values.
constexpr int kAssistJewelTag = 5;
constexpr int kAssistIntimacyTag = 6;
constexpr int kHeroSkillRows = 6;
constexpr int kHeroJewelCountTag = 11;
constexpr int kHeroJewelBonusTag = 12;
constexpr int kHeroNoSkillTag = 13;
constexpr int kHeroPanelTag = 0;

// Goes down two levels: first to the child with the tag, then to the one inside it. In the
// analysis rows the inner child 0 is a value's text and, for level and quality, 1 is the hint
// mark.
ox::Node* child(ox::Node* parent, int tag, int inner) {
    return teamui::child(teamui::child(parent, tag), inner);
}

std::string formatNumber(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The table's template with its first "%s" replaced by the name; the table text is never used as a format.
std::string fillName(const std::string& templ, const std::string& name) {
    // With "Ask %s now" the mark is at 4, so the result is the first 4 characters, the name, and
    // the rest from 6 on. A template without the mark is returned unchanged.
    const size_t at = templ.find("%s");
    return at == std::string::npos ? templ : templ.substr(0, at) + name + templ.substr(at + 2);
}

// A skill row: "lv%d", the skill's name and the mark when it can be upgraded at the owner's level; hidden
// without a skill.
void fillSkillRow(ox::Node* row, const SkillInfo* skill, int ownerLevel) {
    // The row is shown or hidden before the early return, so a row that loses its skill does not
    // keep the old one on screen.
    teamui::show(row, skill != nullptr);
    if (!skill)
        return;
    teamui::setText(teamui::child(row, 0), "lv" + std::to_string(skill->getLevel()));
    teamui::setText(teamui::child(row, 1), skill->getDbInfo().name);
    // The owner is the pet or the hero, and the level passed in decides whether the skill may
    // rise; the same skill can carry the mark for one owner level and not for a lower one.
    teamui::show(teamui::child(row, 2), skill->canUpgrade(ownerLevel));
}

void playText(KivColorTextCtrl* text, const std::string& words) {
    if (text)
        text->playText(words);
}

// Does nothing for a null scene, so a screen that could not be built leaves the page where it is.
void push(ox::Scene* scene) {
    if (scene)
        ox::Director::getInstance()->pushScene(scene);
}

}  // namespace

// The strings are the names used in the layout, so a rename has to be made in both places.
// direct_ctrl0 to direct_ctrl3 fill one array whose index matches the subType and subDesp index of
// the table row.
const std::vector<KivDirectLayer::Member> KivDirectLayer::kMembers = {
    KIV_MEMBER("chizao_node", m_chizaoNode),
    KIV_MEMBER("main_layer", m_mainLayer),
    KIV_MEMBER("text", m_text),
    KIV_MEMBER("pet_suggest_flag", m_petSuggestFlag),
    KIV_MEMBER("assist_suggest_flag", m_assistSuggestFlag),
    KIV_MEMBER("hero_suggest_flag", m_heroSuggestFlag),
    KIV_MEMBER("other_suggest_flag", m_otherSuggestFlag),
    KIV_MEMBER("sub_layer", m_subLayer),
    KIV_MEMBER("talk_text", m_talkText),
    KIV_MEMBER("first_layer", m_firstLayer),
    KIV_MEMBER("title1", m_title1),
    KIV_MEMBER("pet_count_node", m_petCountNode),
    KIV_MEMBER("pet_ratio", m_petRatio),
    KIV_MEMBER("second_layer", m_secondLayer),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("suggest_layer", m_suggestLayer),
    KIV_MEMBER("title2", m_title2),
    KIV_MEMBER("title3", m_title3),
    KIV_MEMBER_AT("direct_ctrl0", m_directCtrl, 0),
    KIV_MEMBER_AT("direct_ctrl1", m_directCtrl, 1),
    KIV_MEMBER_AT("direct_ctrl2", m_directCtrl, 2),
    KIV_MEMBER_AT("direct_ctrl3", m_directCtrl, 3),
    KIV_MEMBER("analysis_layer", m_analysisLayer),
    KIV_MEMBER("pet_analysis_layer", m_petAnalysisLayer),
    KIV_MEMBER("assist_analysis_layer", m_assistAnalysisLayer),
    KIV_MEMBER("hero_analysis_layer", m_heroAnalysisLayer),
};

// onSelect is missing here because initialize attaches it to the sub-method buttons in code.
const std::vector<KivSelector> KivDirectLayer::kSelectors = {
    KIV_SELECTOR("on_pet", onPet),
    KIV_SELECTOR("on_assist", onAssist),
    KIV_SELECTOR("on_hero", onHero),
    KIV_SELECTOR("on_other", onOther),
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_go", onGo),
    KIV_SELECTOR("on_search_world", onSearchWorld),
    KIV_SELECTOR("on_mijing", onMiJing),
    KIV_SELECTOR("on_arrest_pet_progress", onArrestPetProgress),
};

KivDirectLayer* KivDirectLayer::layer() {
    // Members are bound from the layout before initialize runs, which depends on them. An
    // unreadable layout gives null, and that is returned as it is.
    KivDirectLayer* page = fromLayout("direct_layer.kivi");
    if (page)
        page->initialize();
    return page;
}

KivDirectLayer::~KivDirectLayer() {
    // The controller holds a pointer to this page as its handler; it is cleared so that a
    // controller living longer than the page cannot call into a destroyed object.
    if (m_tabController)
        m_tabController->setEventHandler(nullptr);
}

void KivDirectLayer::initialize() {
    if (m_chizaoNode) {
        if (ox::SkeletonAnimation* guide =
                ox::SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale)) {
            guide->setAnimation(0, "idle", true);
            m_chizaoNode->addChild(guide);
        }
        // A scale of -1 mirrors the guide character horizontally.
        m_chizaoNode->setScaleX(-1);
    }
    updateMainLayer();
    if (m_tabController)
        m_tabController->setEventHandler(this);
    // Finds each row's text and button once and keeps them in m_subs, so updateSubLayer only has
    // to fill in texts and sub types. A row whose button is not found is left without a handler.
    for (int i = 0; i < kSubCount; ++i) {
        SubMethod& sub = m_subs[i];
        sub.row = m_directCtrl[i];
        sub.text = kiv::childByTags<KivColorTextCtrl>(sub.row, {kRowPartsTag, kRowTextTag});
        sub.button = kiv::childByTags<ox::ControlButton>(sub.row, {kRowPartsTag, kRowButtonTag});
        if (sub.button)
            sub.button->addTargetWithActionForControlEvents(this, &KivDirectLayer::onSelect,
                                                            ox::ControlEvent::TouchUpInside);
    }
}

void KivDirectLayer::onEnter() {
    KivScreen::onEnter();
    // Back from a screen a sub-method opened: the advice may have moved on.
    if (m_subLayer && m_subLayer->isVisible())
        updateSubLayer();
}

void KivDirectLayer::updateMainLayer() {
    teamui::show(m_mainLayer, true);
    teamui::show(m_subLayer, false);
    playText(m_text, TextDb::getText("direct_tip"));
    DirectManager* advisor = DirectManager::getInstance();
    // Without an advisor the value is -1, which matches no area, so none of the four flags is
    // shown. The query also moves the advisor's current area, which is why updateSubLayer asks
    // again with its own area.
    const int suggested = advisor ? advisor->getSuggestType() : -1;
    teamui::show(m_petSuggestFlag, suggested == DIRECT_TYPE_PET);
    teamui::show(m_assistSuggestFlag, suggested == DIRECT_TYPE_ASSISTER);
    teamui::show(m_heroSuggestFlag, suggested == DIRECT_TYPE_HERO);
    teamui::show(m_otherSuggestFlag, suggested == DIRECT_TYPE_OTHER);
    ox::EventLog::emit("direct", "guidance suggests area " + std::to_string(suggested));
}

void KivDirectLayer::chooseArea(DirectType type) {
    // Stored on the page because the advisor's own area changes with each query; onEnter and
    // onTabSelected use this copy later.
    m_directType = type;
    updateUi();
}

void KivDirectLayer::updateUi() {
    teamui::show(m_mainLayer, false);
    teamui::show(m_subLayer, true);
    updateSubLayer();
}

void KivDirectLayer::updateSubLayer() {
    DirectManager* advisor = DirectManager::getInstance();
    // getDbInfo has to come before getCurMethodType, which only returns what the last query left.
    // Without an advisor an empty record and method 0 lead to the plain panel.
    const DirectDbInfo row = advisor ? advisor->getDbInfo(m_directType) : DirectDbInfo();
    const int method = advisor ? advisor->getCurMethodType() : 0;
    teamui::show(m_firstLayer, false);
    teamui::show(m_secondLayer, false);
    // One sub type other than 0 is enough for the page with buttons; a row with four zeros, such
    // as the empty record, gets the plain panel.
    bool anySub = false;
    for (int type : row.subType)
        anySub = anySub || type != 0;
    ox::EventLog::emit("direct", "guidance area " + std::to_string(m_directType) + " method " +
                                     std::to_string(method) + " \"" + row.methodDesp + "\"");

    if (!anySub) {
        teamui::show(m_firstLayer, true);
        playText(m_talkText, row.chizaoTalk);
        teamui::setText(m_title1, row.methodDesp);
        teamui::setText(m_title3, row.methodDesp);
        teamui::show(m_petCountNode, method == kOwnPetsMethod);
        const PetManager* pets = PetManager::getInstance();
        teamui::setText(m_petRatio, std::to_string(pets ? pets->getMypetCount() : 0));
        // One of three looks is shown: method 11 gives the done look, 10 the explore look, and the
        // rest, including 0, the general one.
        teamui::show(teamui::child(m_firstLayer, kFirstDoneTag), method == DirectDbInfo::kEndMethod);
        teamui::show(teamui::child(m_firstLayer, kFirstExploreTag), method == kExploreMethod);
        teamui::show(teamui::child(m_firstLayer, kFirstAnyTag),
                     method != DirectDbInfo::kEndMethod && method != kExploreMethod);
        // Forgets the sub types of the area shown before, so a button press that still arrived
        // would reach openSubMethod with 0 and open nothing.
        for (SubMethod& sub : m_subs)
            sub.subType = 0;
        return;
    }

    teamui::show(m_secondLayer, true);
    teamui::setText(m_title2, row.methodDesp);
    for (int i = 0; i < kSubCount; ++i) {
        SubMethod& sub = m_subs[i];
        // Kept for onSelect, which opens what the button stood for when the page was last filled
        // and does not ask the advisor again.
        sub.subType = row.subType[i];
        teamui::show(sub.row, sub.subType != 0);
        // An unused row is already hidden, so its old text can stay.
        if (sub.subType == 0 || !sub.text)
            continue;
        if (sub.subType == SUB_COMPANION) {
            const IntimacyManager* intimacy = IntimacyManager::getInstance();
            // The same query picks the companion again when the button is pressed, so name and
            // screen agree as long as the affection state has not changed in between.
            const unsigned companion = intimacy ? intimacy->getMostNeedPromoteQualityAssistId() : 0;
            sub.text->setString(fillName(row.subDesp[i], IntimacyManager::getNameById(companion)).c_str());
        } else {
            sub.text->setString(row.subDesp[i].c_str());
        }
    }
    // The three analysis panels share one place, so they are hidden before the one for the area is
    // filled. The other area has none.
    teamui::show(m_petAnalysisLayer, false);
    teamui::show(m_assistAnalysisLayer, false);
    teamui::show(m_heroAnalysisLayer, false);
    if (m_directType == DIRECT_TYPE_PET)
        updatePetAnalysis();
    else if (m_directType == DIRECT_TYPE_ASSISTER)
        updateAssistAnalysis();
    else if (m_directType == DIRECT_TYPE_HERO)
        updateHeroAnalysis();
    if (m_tabController)
        m_tabController->setTabIndex(kSuggestTab);
    // Called directly so that the words and the visible tab are set even without a tab controller,
    // and do not depend on it reporting a change to the tab it already shows.
    onTabSelected(kSuggestTab);
}

void KivDirectLayer::onTabSelected(int tab) {
    m_analysisTab = tab;
    // Both layers are hidden first, so a tab index that is neither of the two leaves them hidden
    // and the guide's words unchanged.
    teamui::show(m_suggestLayer, false);
    teamui::show(m_analysisLayer, false);
    DirectManager* advisor = DirectManager::getInstance();
    // Asks again rather than keeping the row from updateSubLayer, which recomputes the advisor's
    // current method from the game state at this moment.
    const DirectDbInfo row = advisor ? advisor->getDbInfo(m_directType) : DirectDbInfo();
    if (tab == kSuggestTab) {
        playText(m_talkText, row.chizaoTalk);
        teamui::show(m_suggestLayer, true);
    } else if (tab == kAnalysisTab) {
        playText(m_talkText, row.chizaoAnalysisText);
        teamui::show(m_analysisLayer, true);
    }
}

void KivDirectLayer::updatePetAnalysis() {
    teamui::show(m_petAnalysisLayer, true);
    BattleTeam* team = BattleTeam::getInstance();
    const PetManager* pets = PetManager::getInstance();
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    // The panel is already visible at this point; without a team or pet manager its rows are left
    // as they were.
    if (!team || !pets)
        return;
    const int heroLevel = hero ? hero->getRoleInfo().getLevel() : 0;
    // Counts pets, not slots, so the rows fill without gaps: a pet in slot 0, a companion in slot
    // 1 and a pet in slot 2 go to rows 0 and 1.
    int k = 0;
    for (int i = 0; i < BattleTeam::kSlotCount; ++i) {
        const TeamPosInfo* slot = team->getPosInfoByIndex(i);
        if (!slot || slot->roleType != FIGHT_ROLE_TYPE_PET || slot->memberId == 0)
            continue;
        Pet* pet = pets->getPetByWaterId(static_cast<int>(slot->memberId));
        if (!pet)
            continue;
        ox::Node* row = teamui::child(m_petAnalysisLayer, k++);
        const RoleDbInfo& role = pet->getRoleInfo().getRoleDbInfo();
        const int level = pet->getRoleInfo().getLevel();
        const float quality = pet->getRoleInfo().getQuality();
        teamui::showImage(teamui::child(row, kIconTag), role.smallIcon);
        teamui::setText(teamui::child(row, kNameTag), role.name);
        teamui::setText(child(row, kPowerTag, 0), std::to_string(pet->getPower()));
        teamui::setText(child(row, kLevelTag, 0), std::to_string(level));
        // Same test as the advisor's level method: the mark shows for a pet below the hero, not
        // for one at the same level.
        teamui::show(child(row, kLevelTag, 1), level < heroLevel);
        teamui::setText(child(row, kQualityTag, 0), formatNumber("%0.1f", quality));
        // Compares the unrounded quality with the advisor's own limit, so the marks agree with its
        // choice of pet to reform.
        teamui::show(child(row, kQualityTag, 1), quality < DirectManager::kReformedQuality);
        teamui::show(teamui::child(row, kNoSkillTag), pet->getEquipSkillCount() == 0);
        // The loop covers the five rows whatever the number of equipped skills; where the lookup
        // gives null, fillSkillRow hides the row.
        for (int s = 0; s < kPetSkillRows; ++s)
            fillSkillRow(teamui::child(row, kFirstSkillTag + s), pet->getEquipSkillByIndex(s), level);
    }
}

void KivDirectLayer::updateAssistAnalysis() {
    teamui::show(m_assistAnalysisLayer, true);
    const AssisterManager* assisters = AssisterManager::getInstance();
    if (!assisters)
        return;
    const IntimacyManager* intimacy = IntimacyManager::getInstance();
    const SpiritAndAssisterManager* jewels = SpiritAndAssisterManager::getInstance();
    std::vector<unsigned> ids;
    assisters->getAssisterIds(ids);
    // Moves on only for ids that have an assister, so a missing one leaves no empty row between
    // two others.
    int k = 0;
    for (unsigned id : ids) {
        const Assister* assister = assisters->getAssister(id);
        if (!assister)
            continue;
        ox::Node* row = teamui::child(m_assistAnalysisLayer, k++);
        const RoleDbInfo& role = assister->getRoleInfo().getRoleDbInfo();
        teamui::showImage(teamui::child(row, kIconTag), role.smallIcon);
        teamui::setText(teamui::child(row, kNameTag), role.name);
        teamui::setText(child(row, kPowerTag, 0), std::to_string(assister->getPower()));
        teamui::setText(child(row, kLevelTag, 0), std::to_string(assister->getRoleInfo().getLevel()));
        teamui::setText(child(row, kQualityTag, 0), formatNumber("%0.1f", assister->getRoleInfo().getQuality()));
        // The mark follows the same mission test the advisor uses for its affection method, here
        // for this one companion. Without the intimacy manager it is hidden.
        teamui::show(child(row, kQualityTag, 1), intimacy && intimacy->hasUnFinishMission(id));
        teamui::setText(child(row, kAssistJewelTag, 0), std::to_string(jewels ? jewels->getAssistUnlockJewelCount(id) : 0));
        teamui::setText(child(row, kAssistIntimacyTag, 0), intimacy ? intimacy->getCurIntimacyName(id) : std::string());
    }
}

void KivDirectLayer::updateHeroAnalysis() {
    teamui::show(m_heroAnalysisLayer, true);
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return;
    ox::Node* panel = teamui::child(m_heroAnalysisLayer, kHeroPanelTag);
    const RoleDbInfo& role = hero->getRoleInfo().getRoleDbInfo();
    const int level = hero->getRoleInfo().getLevel();
    teamui::showImage(teamui::child(panel, kIconTag), role.smallIcon);
    teamui::setText(teamui::child(panel, kNameTag), role.name);
    teamui::setText(child(panel, kPowerTag, 0), std::to_string(hero->getPower()));
    teamui::setText(child(panel, kLevelTag, 0), std::to_string(level));
    teamui::show(child(panel, kLevelTag, 1), level < kHeroLevelHint);
    teamui::setText(child(panel, kQualityTag, 0), formatNumber("%0.1f", hero->getRoleInfo().getQuality()));
    const EquipmentManager* equipment = EquipmentManager::getInstance();
    // Shows equipped and unlocked jewel counts as "(3/7)"; without the equipment manager both are
    // 0.
    teamui::setText(child(panel, kHeroJewelCountTag, 0),
                    "(" + std::to_string(equipment ? equipment->getEquipedJewelCount() : 0) + "/" +
                        std::to_string(equipment ? equipment->getUnlockJewelCount() : 0) + ")");
    // Adds up the jewel bonuses of the worn equipment; slots without equipment add nothing.
    RoleBattleAttrInfo bonus;
    for (int slot = 0; slot < HeroDataCenter::kEquipmentSlotCount; ++slot)
        if (const BEquipmentInfo* info = hero->getEquipmentInfo(slot))
            bonus = bonus + info->getJewelsAddAttr();
    // The order has to match the child tags 0 to 3 of the bonus node: ad, ap, adDefense,
    // apDefense.
    const int sums[] = {bonus.ad, bonus.ap, bonus.adDefense, bonus.apDefense};
    for (int i = 0; i < 4; ++i)
        teamui::setText(child(panel, kHeroJewelBonusTag, i), "+" + std::to_string(sums[i]));
    std::vector<unsigned> skills;
    hero->getQuipAttackSkills(skills);
    hero->getQuipAuxiliarySkills(skills);
    teamui::show(teamui::child(panel, kHeroNoSkillTag), skills.empty());
    // The size check keeps the index inside the list. With two skills, rows 0 and 1 are filled and
    // rows 2 to 5 get null and are hidden; skills after the sixth have no row.
    for (int s = 0; s < kHeroSkillRows; ++s)
        fillSkillRow(teamui::child(panel, kFirstSkillTag + s),
                     s < static_cast<int>(skills.size()) ? hero->getSkillInfo(skills[s]) : nullptr, level);
}

void KivDirectLayer::onPet(ox::Ref*, unsigned int) {
    chooseArea(DIRECT_TYPE_PET);
}

void KivDirectLayer::onAssist(ox::Ref*, unsigned int) {
    chooseArea(DIRECT_TYPE_ASSISTER);
}

void KivDirectLayer::onHero(ox::Ref*, unsigned int) {
    chooseArea(DIRECT_TYPE_HERO);
}

void KivDirectLayer::onOther(ox::Ref*, unsigned int) {
    chooseArea(DIRECT_TYPE_OTHER);
}

void KivDirectLayer::onBack(ox::Ref*, unsigned int) {
    // Asks for the suggestion again, so the flags take in progress made since the menu was last
    // shown.
    updateMainLayer();
}

void KivDirectLayer::onGo(ox::Ref*, unsigned int) {
    const DirectManager* advisor = DirectManager::getInstance();
    // Uses the method left by the query that filled the page. Only methods 1 and 2 lead somewhere
    // from here; for others the button does nothing.
    const int method = advisor ? advisor->getCurMethodType() : 0;
    if (method == kOwnPetsMethod)
        push(KivBringMonsterScene::scene(KivBringMonsterScene::kHandbookTab, 0));
    else if (method == kPetTeamMethod)
        push(KivAssistantMainScene::scene(kAssisterTeamTab));
}

void KivDirectLayer::onSearchWorld(ox::Ref*, unsigned int) {
    // The guide goes over the running scene at the talk layer's play guide depth instead of being
    // pushed, so this page stays underneath.
    kiv::addToRunningScene(KivPlayGuideLayer::layer(kSearchWorldGuide), KivTalkLayer::kPlayGuideZOrder);
}

void KivDirectLayer::onMiJing(ox::Ref*, unsigned int) {
    kiv::addToRunningScene(KivPlayGuideLayer::layer(kMiJingGuide), KivTalkLayer::kPlayGuideZOrder);
}

void KivDirectLayer::onArrestPetProgress(ox::Ref*, unsigned int) {
    kiv::addToRunningScene(KivPlayGuideLayer::layer(kArrestPetGuide), KivTalkLayer::kPlayGuideZOrder);
}

void KivDirectLayer::onSelect(ox::Ref* sender, unsigned int) {
    // One handler serves the rows, and the sender pointer tells which button was pressed. A sender
    // that matches none is ignored.
    for (const SubMethod& sub : m_subs)
        if (sub.button && sub.button == sender) {
            openSubMethod(sub.subType);
            return;
        }
}

void KivDirectLayer::openSubMethod(int subType) {
    ox::EventLog::emit("direct", "guidance opens sub type " + std::to_string(subType));
    DirectManager* advisor = DirectManager::getInstance();
    // Most kinds push a scene of their own, and coming back runs onEnter, which refreshes the
    // advice. Pet skills, pet reform and the companion page are popups added to the running scene
    // above this one.
    switch (subType) {
    case SUB_HERO_ATTACK_SKILLS:
        push(KivSkillLayer::scene(KivSkillLayer::kAuxiliaryTab));
        break;
    case SUB_PET_ROSTER:
        push(KivBringMonsterScene::scene(KivBringMonsterScene::kRosterTab, 0));
        break;
    case SUB_LEVELS:
        push(KivLevelEntryScene::scene(0));
        break;
    case SUB_BAG:
        push(KivPackageScene::scene(0));
        break;
    case SUB_PET_SKILLS:
        kiv::addToRunningScene(
            KivPetSkillLayer::layer(this, advisor ? advisor->getFirstCanIncreaseSkillLvPetWaterId() : 0),
            kPopupZOrder);
        break;
    case SUB_PET_REFORM:
        // Passes the first team pet below the reform limit, or 0 when none is left or there is no
        // advisor.
        kiv::addToRunningScene(KivPetReformLayer::layer(this, advisor ? advisor->getFirstNeedReformPetWaterId() : 0),
                               kPopupZOrder);
        break;
    case SUB_SPIRIT_EVOLUTION:
        KivSpriteEvolveScene::pushScene(0);
        break;
    case SUB_COMPANION: {
        KivHappinessLayer* companion = KivHappinessLayer::layer(this);
        const IntimacyManager* intimacy = IntimacyManager::getInstance();
        // The mission is set and the layer shown only once it exists and has been added to the
        // running scene. The companion is set before showLayer.
        if (companion && kiv::addToRunningScene(companion, kPopupZOrder)) {
            companion->reSetMission(intimacy ? intimacy->getMostNeedPromoteQualityAssistId() : 0);
            companion->showLayer();
        }
        break;
    }
    case SUB_HERO_SKILLS:
        push(KivSkillLayer::scene());
        break;
    case SUB_HERO_PROFILE:
        push(KivPlayerScene::scene());
        break;
    case SUB_BAG_JEWELS:
        push(KivPackageScene::scene(kBagJewelTab));
        break;
    case SUB_EQUIPMENT:
        // Opens the equipment page on its jewel tab, where the plain bag entry above opens the bag
        // at 0 and the jewel entry opens it at tab 5.
        push(KivEquipmentLayer::scene(0, KivEquipmentLayer::kJewelTab));
        break;
    // Reached by 0 and by table values without a screen; the request is still logged above, but
    // nothing opens.
    default:
        break;
    }
}
