/*
 * Drives the guidance page and the scene that hosts it through their own handlers, then checks
 * which nodes are visible, what their labels say and which lines were logged. Rows written to the
 * direct table decide what the advisor suggests, and pets, team slots, hero level and jewels
 * supply the state it weighs. A test prepares that state, opens the page, picks an area with
 * onPet, onAssist, onHero or onOther, and reads the result by node name or child tag. The advisor
 * is a singleton that has to be rebuilt after its rows change, so tests go through useRows instead
 * of writing the table themselves.
 */
#include "direct/KivDirectLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroDataCenter.h"
#include "Pet.h"
#include "Pet/KivBringMonsterScene.h"
#include "base/Director.h"
#include "battle/BattleTeam.h"
#include "controls/ControlButton.h"
#include "direct/DirectManager.h"
#include "direct/KivDirectMainScene.h"
#include "direct/KivPrizeLayer.h"
#include "direct/PrizeMissionManager.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "game/direct/DirectTestSupport.h"
#include "hero/EquipmentManager.h"
#include "intimacy/IntimacyManager.h"
#include "intimacy/KivHappinessLayer.h"
#include "kiv/KivColorTextCtrl.h"
#include "scene/Scene.h"

namespace {

constexpr unsigned kEmberfox = 3001;
constexpr unsigned kTidepup = 3002;
constexpr unsigned kFangChip = 100201;  // physical attack
constexpr unsigned kBarkChip = 100301;  // physical defence

// The pet area: method 1 without sub-methods, then method 3 with two; the assisters' area only its end
// marker; the hero's area method 7 with one sub-method; the other area method 10.
const char* const kRows =
    "(0, 1, 'Catch more', 'Catch', 0, 0, 0, 0, '', '', '', '', 'a1'),"
    " (0, 3, 'Train them', 'Levels', 3, 4, 0, 0, 'Fight [yellow]here[/]', 'Feed', '', '', 'Pets lag behind'),"
    " (0, 11, 'done', 'Done', 0, 0, 0, 0, '', '', '', '', ''),"
    " (1, 11, 'All happy', 'Done', 0, 0, 0, 0, '', '', '', '', ''),"
    " (2, 7, 'Skills', 'Hero skills', 0, 1, 0, 0, '', 'Upgrade', '', '', 'Your skills'),"
    " (2, 11, 'done', 'Done', 0, 0, 0, 0, '', '', '', '', ''),"
    " (3, 10, 'Explore', 'Explore', 0, 0, 0, 0, '', '', '', '', '')";

// The guidance page over the player's state, with the advisor reading the test's rows.
class KivDirectLayerTest : public pettest::PetScreenFixture {
protected:
    // The base fixture comes first because the later steps write to its data path and use its
    // player state. Slots 0 to 2 get their position info here, before teamPet places a pet in one
    // of them.
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        EquipmentManager::createInstance();
        useRows(kRows);
        for (int slot = 0; slot < 3; ++slot)
            BattleTeam::getInstance()->setPosInfo(slot, 0, slot);
    }
    // Purges the director while the managers still exist, so pages destroyed with their scenes can
    // still reach them; the base fixture goes last.
    void TearDown() override {
        ox::Director::purgeDirector();
        DirectManager::deleteInstance();
        IntimacyManager::deleteInstance();
        pettest::PetScreenFixture::TearDown();
    }

    // Writes the table before the manager is recreated, so the new instance starts from the new
    // rows. A page that is already open can stay open: it meets the new manager the next time one
    // of its handlers runs, which the suggestion test depends on.
    void useRows(const std::string& rows) {
        gametest::makeDbRows(writablePath("data.db"), directtest::directTable(rows));
        DirectManager::deleteInstance();
        DirectManager::createInstance();
    }
    // Opens a new page at each call and runs one frame before handing it over. It does not assert,
    // so callers check for null themselves.
    KivDirectLayer* page() {
        KivDirectLayer* made = open(KivDirectLayer::layer());
        frames(1);
        return made;
    }
    // Places the pet by its water id and not by petId, because several pets can share a petId: one
    // test puts two of kTidepup in slots 1 and 2. Quality is set directly, which lets a test
    // choose the side of the hint threshold it needs.
    Pet* teamPet(int slot, unsigned petId, int level, float quality) {
        Pet* pet = addPet(petId, level);
        pet->getRoleInfo().setQuality(quality);
        BattleTeam::getInstance()->placeMember(slot, static_cast<unsigned>(pet->getWaterId()));
        return pet;
    }
    static const ox::Node* part(const ox::Node* root, const char* member) { return named(root, member); }
    // Gives null when the running scene has no such child, which is how the scene test proves that
    // the pushed scene is gone.
    template <class Child>
    static Child* inRunningScene() {
        return pettest::childOf<Child>(ox::Director::getInstance()->getRunningScene());
    }
};

// Checks that pages are made on demand: the prize page is null until its tab is first selected,
// and a later switch changes visibility while keeping the same objects. The mission manager is
// created here because the fixture's SetUp does not make it and the prize page needs it.
TEST_F(KivDirectLayerTest, TheSceneMakesEachPageOnItsFirstTabAndBackPopsIt) {
    PrizeMissionManager::createInstance();
    ox::Director::getInstance()->pushScene(KivDirectMainScene::scene(KivDirectMainScene::kGuidanceTab));
    // Frames run before the lookup, and again after onBack below, so that the director has carried
    // out the scene change by the time the running scene is read.
    frames(2);
    auto* screen = inRunningScene<KivDirectMainScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getDirectPage(), nullptr);
    EXPECT_EQ(screen->getPrizePage(), nullptr);

    screen->onTabSelected(KivDirectMainScene::kPrizeTab);
    ASSERT_NE(screen->getPrizePage(), nullptr);
    EXPECT_TRUE(screen->getPrizePage()->isVisible());
    EXPECT_FALSE(screen->getDirectPage()->isVisible());
    KivDirectLayer* guidance = screen->getDirectPage();
    screen->onTabSelected(KivDirectMainScene::kGuidanceTab);
    EXPECT_EQ(screen->getDirectPage(), guidance);  // made once, only shown again
    EXPECT_TRUE(guidance->isVisible());
    EXPECT_FALSE(screen->getPrizePage()->isVisible());

    screen->onBack(nullptr, 0);
    frames(2);
    EXPECT_EQ(inRunningScene<KivDirectMainScene>(), nullptr);
    EXPECT_TRUE(logged("direct", "guidance scene closed"));
}

// Covers two states on one page object: no pets, then pets and assisters with only their end
// markers left, so that the suggestion moves on to the hero.
TEST_F(KivDirectLayerTest, TheMainViewFlagsTheSuggestedArea) {
    KivDirectLayer* guidance = page();
    ASSERT_NE(guidance, nullptr);
    EXPECT_TRUE(shown(part(guidance, "main_layer")));
    EXPECT_FALSE(shown(part(guidance, "sub_layer")));
    // No pets yet: the pet area is suggested.
    EXPECT_TRUE(shown(part(guidance, "pet_suggest_flag")));
    EXPECT_FALSE(shown(part(guidance, "assist_suggest_flag")));
    EXPECT_FALSE(shown(part(guidance, "hero_suggest_flag")));
    EXPECT_FALSE(shown(part(guidance, "other_suggest_flag")));

    // Pets and assisters done, and the hero without equipped skills: the hero is suggested.
    useRows("(0, 11, '', '', 0, 0, 0, 0, '', '', '', '', ''), (1, 11, '', '', 0, 0, 0, 0, '', '', '', '', ''),"
            " (2, 7, '', '', 0, 0, 0, 0, '', '', '', '', ''), (2, 11, '', '', 0, 0, 0, 0, '', '', '', '', '')");
    // The ids are collected into a separate list first, so unequipping does not disturb the loop
    // that walks them.
    std::vector<unsigned> skills;
    HeroDataCenter::getInstance()->getQuipAttackSkills(skills);
    for (unsigned id : skills)
        HeroDataCenter::getInstance()->unequipAttackSkill(id);
    // The flags are worked out when the main view is shown, so the test leaves it and comes back.
    // Without this round trip the page would still show the flags from the old rows.
    guidance->onPet(nullptr, 0);
    guidance->onBack(nullptr, 0);
    EXPECT_TRUE(shown(part(guidance, "main_layer")));
    EXPECT_FALSE(shown(part(guidance, "pet_suggest_flag")));
    EXPECT_TRUE(shown(part(guidance, "hero_suggest_flag")));
}

// Runs three areas on one page, so each case also proves that the texts and the panel of the
// previous case were replaced.
TEST_F(KivDirectLayerTest, AMethodWithoutSubMethodsShowsThePlainPanelForItsKind) {
    KivDirectLayer* guidance = page();
    ASSERT_NE(guidance, nullptr);
    const ox::Node* first = part(guidance, "first_layer");
    struct Case {
        const char* area;
        void (KivDirectLayer::*choose)(ox::Ref*, unsigned int);
        const char* title;
        bool petCount;
        int look;  // the child tag of the plain panel shown
    };
    // The expected look differs per case: 0 for the catch advice, 1 for an area whose sole row is
    // the end marker, 2 for exploring. The pet count belongs to the first case alone.
    const std::vector<Case> cases = {
        {"pets, method 1", &KivDirectLayer::onPet, "Catch", true, 0},
        {"assisters, all done", &KivDirectLayer::onAssist, "Done", false, 1},
        {"other, explore", &KivDirectLayer::onOther, "Explore", false, 2},
    };
    // The pet is added after the page was opened, yet the ratio must read 1, so the count has to
    // be taken when the area is chosen. One pet is still few enough for method 1 to be the advice.
    addPet(kTidepup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        (guidance->*c.choose)(nullptr, 0);
        EXPECT_FALSE(shown(part(guidance, "main_layer")));
        EXPECT_TRUE(shown(first));
        EXPECT_FALSE(shown(part(guidance, "second_layer")));
        EXPECT_EQ(text(part(guidance, "direct_title1")), c.title);
        EXPECT_EQ(text(part(guidance, "direct_title3")), c.title);
        EXPECT_EQ(shown(part(guidance, "pet_count_node")), c.petCount);
        if (c.petCount) {
            EXPECT_EQ(text(part(guidance, "direct_pet_ratio")), "1");
        }
        // Goes through the three looks so that exactly one is visible; a panel left over from the
        // case before would fail here.
        for (int tag = 0; tag < 3; ++tag)
            EXPECT_EQ(shown(first->getChildByTag(tag)), tag == c.look) << "look " << tag;
    }
}

// Three spare pets and three in the team make six, enough to get past method 1, which still
// applied with one pet in the test above. The advice then moves on to method 3, the row with two
// sub-methods.
TEST_F(KivDirectLayerTest, SubMethodsShowTheirRowsAndTheTabsSwitchTheGuidesWords) {
    for (int i = 0; i < 3; ++i)
        addPet(kTidepup, 1);
    teamPet(0, kEmberfox, 1, 1.8f);
    teamPet(1, kTidepup, 1, 1.8f);
    teamPet(2, kTidepup, 1, 1.8f);
    // Experience raises the hero's level while the team stays at level 1, which makes method 3 the
    // advice.
    HeroDataCenter::getInstance()->getRoleInfo().setExp(100000);  // the pets lag behind the hero
    KivDirectLayer* guidance = page();
    ASSERT_NE(guidance, nullptr);
    guidance->onPet(nullptr, 0);
    EXPECT_TRUE(shown(part(guidance, "second_layer")));
    EXPECT_FALSE(shown(part(guidance, "first_layer")));
    EXPECT_EQ(text(part(guidance, "direct_title2")), "Levels");
    // The sub types come straight from the row's columns 3, 4, 0, 0: the first two fill rows 0 and
    // 1, and the 0 in the third leaves direct_ctrl2 hidden.
    EXPECT_EQ(guidance->getSubType(0), 3);
    EXPECT_EQ(guidance->getSubType(1), 4);
    EXPECT_TRUE(shown(part(guidance, "direct_ctrl0")));
    EXPECT_TRUE(shown(part(guidance, "direct_ctrl1")));
    EXPECT_FALSE(shown(part(guidance, "direct_ctrl2")));
    ASSERT_NE(guidance->getSubText(0), nullptr);
    // The control returns its source text with the colour markup still in it, not the text as
    // drawn.
    EXPECT_EQ(guidance->getSubText(0)->getString(), "Fight [yellow]here[/]");
    EXPECT_EQ(guidance->getAnalysisTab(), KivDirectLayer::kSuggestTab);
    EXPECT_TRUE(shown(part(guidance, "suggest_layer")));
    EXPECT_FALSE(shown(part(guidance, "analysis_layer")));

    // Switching the tab swaps the suggestion and analysis layers. Since the pet area was chosen,
    // the pet analysis is the one that appears inside.
    guidance->onTabSelected(KivDirectLayer::kAnalysisTab);
    EXPECT_FALSE(shown(part(guidance, "suggest_layer")));
    EXPECT_TRUE(shown(part(guidance, "analysis_layer")));
    EXPECT_TRUE(shown(part(guidance, "pet_analysis_layer")));
    EXPECT_FALSE(shown(part(guidance, "hero_analysis_layer")));

    // The other area has no sub-methods and no analysis.
    guidance->onOther(nullptr, 0);
    EXPECT_FALSE(shown(part(guidance, "second_layer")));
    EXPECT_FALSE(shown(part(guidance, "pet_analysis_layer")));
}

// Leaves slot 1 empty on purpose, to show that analysis rows are packed in team order and are not
// tied to slot numbers.
TEST_F(KivDirectLayerTest, ThePetAnalysisFillsOneRowPerTeamPetAndLeavesTheRest) {
    HeroDataCenter::getInstance()->getRoleInfo().setExp(100000);
    // Read after the experience is set, because the second team pet is created at exactly this
    // level to be the case without a level hint.
    const int heroLevel = HeroDataCenter::getInstance()->getRoleInfo().getLevel();
    for (int i = 0; i < 3; ++i)
        addPet(kTidepup, 1);
    Pet* low = teamPet(0, kEmberfox, 7, 1.5f);
    teamPet(2, kTidepup, heroLevel, 2.0f);
    KivDirectLayer* guidance = page();
    ASSERT_NE(guidance, nullptr);
    guidance->onPet(nullptr, 0);
    const ox::Node* rows = part(guidance, "pet_analysis_layer");
    ASSERT_NE(rows, nullptr);
    // Follows a path of child tags down from a row: at(0, {3, 1}) is row 0, then child 3, then its
    // child 1. A missing step yields null instead of a crash inside the helper, but callers that
    // use the result directly still need the node to exist.
    auto at = [&](int row, std::vector<int> tags) {
        const ox::Node* node = rows->getChildByTag(row);
        for (int tag : tags)
            node = node ? node->getChildByTag(tag) : nullptr;
        return node;
    };
    EXPECT_EQ(text(at(0, {1})), low->getRoleInfo().getRoleDbInfo().name);
    EXPECT_EQ(text(at(0, {2, 0})), std::to_string(low->getPower()));
    EXPECT_EQ(text(at(0, {3, 0})), "7");
    // Child 1 of the level and quality cells is the hint. Level 7 below the hero's and quality 1.5
    // both show it; the second pet, level with the hero and at quality 2.0, shows neither.
    EXPECT_TRUE(at(0, {3, 1})->isVisible());
    EXPECT_EQ(text(at(0, {4, 0})), "1.5");
    EXPECT_TRUE(at(0, {4, 1})->isVisible());
    EXPECT_FALSE(at(0, {10})->isVisible());
    // Its two starting skills at level 1, raisable at pet level 7; the other three rows hidden.
    EXPECT_TRUE(at(0, {5})->isVisible());
    EXPECT_EQ(text(at(0, {5, 0})), "lv1");
    EXPECT_TRUE(at(0, {5, 2})->isVisible());
    EXPECT_TRUE(at(0, {6})->isVisible());
    EXPECT_FALSE(at(0, {7})->isVisible());

    // The second team pet (slot 2) fills row 1; row 2 stays as the layout made it.
    EXPECT_EQ(text(at(1, {3, 0})), std::to_string(heroLevel));
    EXPECT_FALSE(at(1, {3, 1})->isVisible());
    EXPECT_FALSE(at(1, {4, 1})->isVisible());
    EXPECT_EQ(text(at(2, {1})), "");
    EXPECT_EQ(text(at(2, {3, 0})), "");
}

// Checks the hero panel on both sides of the level boundary, 24 and 25, and then the jewel sums,
// for which one attack and one defence jewel sit in two different pieces.
TEST_F(KivDirectLayerTest, TheHeroAnalysisCountsJewelsAndHidesTheLevelHintFromLevel25) {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    hero->getEquipmentInfo(0)->setJewel(0, kFangChip);
    hero->getEquipmentInfo(1)->setJewel(0, kBarkChip);
    // The end marker row still carries a sub-method, so the hero area opens with the tabs that
    // lead to the analysis.
    useRows("(2, 11, '', 'Hero', 10, 0, 0, 0, 'Profile', '', '', '', '')");
    KivDirectLayer* guidance = page();
    ASSERT_NE(guidance, nullptr);
    struct Case {
        int level;
        bool hint;
    };
    for (const Case& c : {Case{24, true}, Case{25, false}}) {
        SCOPED_TRACE(c.level);
        // The level is set before onHero, so the panel is filled again from the new level in each
        // round.
        heroAt(c.level);
        guidance->onHero(nullptr, 0);
        guidance->onTabSelected(KivDirectLayer::kAnalysisTab);
        const ox::Node* panel = part(guidance, "hero_analysis_layer")->getChildByTag(0);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(shown(panel));
        EXPECT_EQ(text(panel->getChildByTag(3)->getChildByTag(0)), std::to_string(c.level));
        EXPECT_EQ(panel->getChildByTag(3)->getChildByTag(1)->isVisible(), c.hint);
        EXPECT_EQ(text(panel->getChildByTag(11)->getChildByTag(0)),
                  "(" + std::to_string(equipment->getEquipedJewelCount()) + "/" +
                      std::to_string(equipment->getUnlockJewelCount()) + ")");
    }
    // The expected sums come from the equipment itself, added over the two pieces that hold a
    // jewel, so the test does not depend on the jewels' actual values.
    RoleBattleAttrInfo bonus = hero->getEquipmentInfo(0)->getJewelsAddAttr();
    bonus = bonus + hero->getEquipmentInfo(1)->getJewelsAddAttr();
    const ox::Node* sums = part(guidance, "hero_analysis_layer")->getChildByTag(0)->getChildByTag(12);
    // Guards against an empty check: were both bonuses zero, the three labels would all read +0
    // and could not show that attack and defence landed in the right places.
    ASSERT_GT(bonus.ad, 0);
    ASSERT_GT(bonus.adDefense, 0);
    EXPECT_EQ(text(sums->getChildByTag(0)), "+" + std::to_string(bonus.ad));
    EXPECT_EQ(text(sums->getChildByTag(1)), "+0");
    EXPECT_EQ(text(sums->getChildByTag(2)), "+" + std::to_string(bonus.adDefense));
}

// Opens each listed sub type from a fresh page. Screens that log a line are recognised by it; the
// others are found as a layer of the expected class in the running scene.
TEST_F(KivDirectLayerTest, EachSubMethodOpensItsScreen) {
    // Sub type 8 opens a companion screen, and SetUp does not create its manager; TearDown deletes
    // it.
    IntimacyManager::createInstance();
    addPet(kTidepup, 1);
    teamPet(0, kEmberfox, 7, 1.5f);
    struct Case {
        int subType;
        const char* category;
        const char* event;  // logged, or empty when the screen is checked instead
    };
    const std::vector<Case> cases = {
        {1, "hero", "hero skills scene on tab 1"},
        {2, "pets", "pet scene on tab 0"},
        {4, "hero", "bag on tab 0"},
        {5, "", ""},
        {6, "", ""},
        {7, "pets", "spirit evolution scene, spirit 0"},
        {8, "", ""},
        {9, "hero", "hero skills scene on tab 0"},
        {10, "hero", "hero profile shown"},
        {11, "hero", "bag on tab 5"},
        {12, "hero", "equipment scene on slot 0 tab 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        // The sub type under test goes into the first sub column, so it is button 0 in each round
        // whatever its number.
        useRows("(2, 11, '', 'Go', " + std::to_string(c.subType) + ", 0, 0, 0, 'x', '', '', '', '')");
        KivDirectLayer* guidance = page();
        ASSERT_NE(guidance, nullptr);
        guidance->onHero(nullptr, 0);
        ASSERT_EQ(guidance->getSubType(0), c.subType);
        // Cleared just before the click, so a line logged earlier, while the page opened or in a
        // previous round, cannot satisfy the check.
        ox::EventLog::clear();
        guidance->onSelect(guidance->getSubButton(0), 0);
        // An empty event string means that this case is checked by the layer class below.
        if (*c.event) {
            EXPECT_TRUE(logged(c.category, c.event));
        }
        ox::Scene* running = ox::Director::getInstance()->getRunningScene();
        if (c.subType == 5) {
            EXPECT_NE(pettest::childOf<KivPetSkillLayer>(running), nullptr);
        }
        if (c.subType == 6) {
            EXPECT_NE(pettest::childOf<KivPetReformLayer>(running), nullptr);
        }
        if (c.subType == 8) {
            EXPECT_NE(pettest::childOf<KivHappinessLayer>(running), nullptr);
        }
        // Brings back a bare root for the next round: pushed scenes are popped, and the page and
        // any layer laid over it are removed. The loop walks a copy of the child list because
        // removeFromParent changes the original.
        ox::Director::getInstance()->popToRootScene();
        frames(1);
        for (ox::Node* child : std::vector<ox::Node*>(root->getChildren()))
            child->removeFromParent();
    }
}

// The expected name is asked from the same manager the page uses, so the test holds whichever
// companion is the neediest.
TEST_F(KivDirectLayerTest, TheCompanionRowNamesTheCompanionThatNeedsItMost) {
    IntimacyManager* intimacy = IntimacyManager::createInstance();
    // The table's text is a template for the name alone: any other directive stays as it stands.
    useRows("(1, 6, '', 'Companions', 8, 0, 0, 0, 'Hand %s a gift %d%n', '', '', '', '')");
    KivDirectLayer* guidance = page();
    ASSERT_NE(guidance, nullptr);
    guidance->onAssist(nullptr, 0);
    ASSERT_EQ(guidance->getSubType(0), 8);
    const std::string name = IntimacyManager::getNameById(intimacy->getMostNeedPromoteQualityAssistId());
    // An empty name would let the text check pass without showing that a name was inserted.
    ASSERT_FALSE(name.empty());
    ASSERT_NE(guidance->getSubText(0), nullptr);
    // The %d and %n have to survive, so the name must be put in by plain text replacement; a
    // printf-style call would treat them as directives that need arguments.
    EXPECT_EQ(guidance->getSubText(0)->getString(), "Hand " + name + " a gift %d%n");
}

}  // namespace
