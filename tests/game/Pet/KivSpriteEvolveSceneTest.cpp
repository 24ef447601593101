// The spirit evolution screen over the packaged "pet_evolve" rows: Starwisp (3101) from Emberfox (3001),
// Tidepup (3002) or Glimmerwing (3004) for one spirit seal (19101) and 20000 coins; Dawnlight (3102) from
// Mossback (3003) or Glimmerwing for a seal and 30000 coins.
#include "Pet/KivSpriteEvolveScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pet/KivPetAbleToSpriteLayer.h"
#include "armature/Armature.h"
#include "direct/PrizeMissionManager.h"
#include "armature/ArmatureAnimation.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "game/RandomTestSupport.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivMessageBoxLayer.h"
#include "scene/Scene.h"
#include "shop/KivFortuneBuyCoinLayer.h"

namespace {

constexpr unsigned kStarwisp = 3101;
constexpr unsigned kDawnlight = 3102;
constexpr unsigned kEmberfox = 3001;
constexpr unsigned kTidepup = 3002;
constexpr unsigned kMossback = 3003;
constexpr unsigned kSeal = 19101;
constexpr unsigned kStone = KivSpriteEvolveScene::kStoneItem;

// The node of that name anywhere below the root.
const ox::Node* find(const ox::Node* root, const std::string& name) {
    // Accepts null, so the result of an earlier search can be passed in unchecked.
    if (!root)
        return nullptr;
    // Goes depth first: a child is compared before its descendants, and its whole subtree before
    // the next sibling. Where a name repeats, the first in that order wins. The root itself is not
    // compared.
    for (const ox::Node* child : root->getChildren()) {
        if (child->getName() == name)
            return child;
        if (const ox::Node* found = find(child, name))
            return found;
    }
    return nullptr;
}

class KivSpriteEvolveSceneTest : public pettest::PetScreenFixture {
protected:
    // An id of 0 preselects nothing. The screen pointer is replaced, while an earlier screen stays
    // in the tree until its test removes it.
    KivSpriteEvolveScene* openScreen(unsigned spiritId = 0) {
        screen = open(KivSpriteEvolveScene::layer(spiritId));
        return screen;
    }
    // Brings the bag to an exact count by adding or deleting the difference; an equal count leaves
    // it untouched.
    void setItems(unsigned itemId, int count) {
        const int owned = box->getItemCount(itemId);
        if (owned > count)
            box->deleteItem(itemId, owned - count);
        else if (owned < count)
            box->addItem(itemId, count - owned, false);
    }
    // Searches the tree again at each call, so the text is right even after the screen has rebuilt
    // its nodes.
    std::string label(const char* name) const { return text(find(screen, name)); }
    bool visible(const char* name) const { return teamtest::TeamScreenFixture::shown(find(screen, name)); }
    const KivSpriteEvolveScene::SpriteCtrl& ctrl(unsigned spiritId) const {
        for (const auto& c : screen->getSpriteCtrls())
            if (c.spiritId == spiritId)
                return c;
        // The function has to return a reference, so a missing spirit records a failure and yields
        // an empty static entry. That entry's parts are not usable nodes.
        ADD_FAILURE() << "no cell of " << spiritId;
        static KivSpriteEvolveScene::SpriteCtrl none;
        return none;
    }
    // Presses a cell through its own select part, from which the screen learns the spirit.
    void select(unsigned spiritId) { screen->onSelect(ctrl(spiritId).parts[KivSpriteEvolveScene::CELL_SELECT], 0); }
    // Plays the spin to its end.
    void finishSpin() {
        // An ASSERT in a helper leaves the helper alone, so the calling test goes on after a
        // failure here.
        ASSERT_NE(screen->getArmature(), nullptr);
        // The node "screen_btn" is visible as long as the spin runs. The limit of 240 frames keeps
        // a spin that does not end from hanging the test.
        for (int i = 0; i < 240 && visible("screen_btn"); ++i)
            frames(1);
        ASSERT_FALSE(visible("screen_btn"));
    }

    KivSpriteEvolveScene* screen = nullptr;
};

TEST_F(KivSpriteEvolveSceneTest, TheListShowsEverySpiritAndSelectsTheFirstThatCanEvolve) {
    // Mossback can become Dawnlight but not Starwisp, so the first spirit in the list has no
    // source and the choice falls on the second.
    addPet(kMossback);
    setItems(kSeal, 1);
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_EQ(screen->getSpriteCtrls().size(), 2u);
    EXPECT_EQ(text(ctrl(kStarwisp).parts[KivSpriteEvolveScene::CELL_NAME]), "Starwisp");
    EXPECT_EQ(text(ctrl(kStarwisp).parts[KivSpriteEvolveScene::CELL_QUALITY]), "3.6");
    EXPECT_EQ(text(ctrl(kStarwisp).parts[KivSpriteEvolveScene::CELL_BATTLE_TYPE]), "Caster");
    // -1 stands for no source pet; a real water id is 0 or more.
    EXPECT_EQ(ctrl(kStarwisp).sourceWaterId, -1);
    EXPECT_GE(ctrl(kDawnlight).sourceWaterId, 0);
    EXPECT_EQ(screen->getSelectedSpiritId(), kDawnlight);
    EXPECT_TRUE(ctrl(kDawnlight).parts[KivSpriteEvolveScene::CELL_SELECTED_MARK]->isVisible());
    EXPECT_FALSE(ctrl(kStarwisp).parts[KivSpriteEvolveScene::CELL_SELECTED_MARK]->isVisible());
    // The selected cell stands where the first one stood.
    ox::ScrollView* list = screen->getListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTag(), 20140806);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 462);
    // Two cells fill 462, so one is 231 high. The list is scrolled by one cell from its starting
    // offset, which puts the second at the top.
    EXPECT_FLOAT_EQ(list->getContentOffset().y - list->minContainerOffset().y, 231);
    // Dawnlight's two source kinds and its one special skill.
    EXPECT_TRUE(visible("material_pet0"));
    EXPECT_TRUE(visible("material_pet1"));
    EXPECT_FALSE(visible("material_pet2"));
    EXPECT_EQ(screen->getLearnableSkillCount(), 1);
    EXPECT_EQ(screen->getAbleToSpriteCount(), 2);
    EXPECT_EQ(screen->getSkillView()->getContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(label("cost_coin"), "30000");
    EXPECT_EQ(label("quality"), "3.8");
    EXPECT_TRUE(visible("evolvable_node"));
    EXPECT_FALSE(visible("none_evolvable_node"));
}

TEST_F(KivSpriteEvolveSceneTest, APreselectedSpiritWinsAndAnUnknownOneLeavesTheScreensChoice) {
    addPet(kMossback);
    setItems(kSeal, 1);
    struct Case {
        unsigned preselected;
        unsigned selected;
    } cases[] = {{kStarwisp, kStarwisp}, {9999, kDawnlight}, {0, kDawnlight}};
    // Starwisp has no source pet here and is still selected when asked for. The unknown 9999 and
    // the 0 both end at Dawnlight, the first that can evolve.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preselected);
        ASSERT_NE(openScreen(c.preselected), nullptr);
        EXPECT_EQ(screen->getSelectedSpiritId(), c.selected);
        screen->removeFromParent();
    }
}

TEST_F(KivSpriteEvolveSceneTest, WithoutAPetOrASealTheNotEvolvablePanelsShow) {
    ASSERT_NE(openScreen(), nullptr);
    // With nothing able to evolve, the first spirit in the list is selected.
    EXPECT_EQ(screen->getSelectedSpiritId(), kStarwisp);
    EXPECT_FALSE(visible("pet_add_item"));
    EXPECT_TRUE(visible("none_evolvable_node"));
    EXPECT_TRUE(visible("none_evolvable_layer"));
    EXPECT_FALSE(visible("evolvable_node"));
    EXPECT_TRUE(visible("ticket_guide"));
    EXPECT_FALSE(visible("ticket_ctrl"));
    EXPECT_EQ(label("evolve_success_rate"), "0.0%");
    // With no candidate the press changes no pet and shows a tip instead; a frame is run before
    // the text is read.
    screen->onExchangePet(nullptr, 0);
    frames(1);
    EXPECT_EQ(tipsText(screen->getTipsCtrl()), "None of your pets can become this spirit.");
    // The guides: the seal's on the running scene, the stones' on the screen.
    screen->onAddTicketGuide(nullptr, 0);
    auto* sealGuide = pettest::childOf<KivItemGuideLayer>(root);
    ASSERT_NE(sealGuide, nullptr);
    EXPECT_EQ(sealGuide->getItemId(), kSeal);
    screen->onGetLingshi(nullptr, 0);
    auto* stoneGuide = pettest::childOf<KivItemGuideLayer>(screen);
    ASSERT_NE(stoneGuide, nullptr);
    EXPECT_EQ(stoneGuide->getItemId(), kStone);
    // Opens the list of source pets for the spirit selected at that moment.
    screen->onGoToTujian(nullptr, 0);
    auto* sources = pettest::childOf<KivPetAbleToSpriteLayer>(screen);
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->getSpiritPetId(), kStarwisp);
}

TEST_F(KivSpriteEvolveSceneTest, TheRateComesFromLevelQualityAndStones) {
    heroAt(60);
    struct Case {
        const char* what;
        int level;
        float quality;
        int stones;  // owned; "add" pressed once
        const char* rate;
    } cases[] = {
        {"level plus five times quality to the 3.5", 10, 1.0f, 0, "15.0%"},
        {"a fifth of a percent a stone", 10, 1.0f, 5, "16.0%"},
        {"the base stops at 65", 60, 2.5f, 0, "65.0%"},
        {"ten stones a press", 60, 2.5f, 40, "67.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pet* pet = addPet(kEmberfox, c.level);
        pet->getRoleInfo().setQuality(c.quality);
        setItems(kSeal, 1);
        setItems(kStone, c.stones);
        ASSERT_NE(openScreen(kStarwisp), nullptr);
        // A press adds at most ten and no more than are owned, so it adds nothing in the cases
        // without stones and five in the second.
        screen->onAdd(nullptr, 0);
        EXPECT_EQ(label("evolve_success_rate"), c.rate);
        screen->removeFromParent();
        // Without this the pet of an earlier case would stay a candidate, and the rate could come
        // from its level.
        pets->removePet(pet->getWaterId());
    }
}

TEST_F(KivSpriteEvolveSceneTest, StonesMoveByTenWithinWhatIsOwnedAndTheRateNeverPassesAHundred) {
    heroAt(60);
    Pet* pet = addPet(kEmberfox, 60);
    pet->getRoleInfo().setQuality(2.5f);  // 65 %
    setItems(kSeal, 1);
    setItems(kStone, 25);
    ASSERT_NE(openScreen(kStarwisp), nullptr);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        screen->onAdd(nullptr, 0);
        seen.push_back(screen->getAddedStones());
    }
    for (int i = 0; i < 4; ++i) {
        screen->onSub(nullptr, 0);
        seen.push_back(screen->getAddedStones());
    }
    // With 25 owned the third press finds five left and the fourth none. Going down, 25 gives 15
    // and 5, then the last five go and the count stays at 0.
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 25, 25, 15, 5, 0, 0}));
    EXPECT_EQ(label("lingshi_count"), "0");
    // This label shows what remains outside the added count: 25 - 0 here, and 12 - 12 = 0 further
    // down.
    EXPECT_EQ(label("has_lingshi_count"), "25");
    // Stones that leave the bag meanwhile leave the added count with them.
    screen->onAdd(nullptr, 0);
    screen->onAdd(nullptr, 0);
    // No handler of the screen is called here, so the screen has to follow the bag by itself. It
    // cuts the 20 added stones to the 12 still owned.
    setItems(kStone, 12);
    EXPECT_EQ(screen->getAddedStones(), 12);
    EXPECT_EQ(label("has_lingshi_count"), "0");

    struct Case {
        int owned;
        int added;
        const char* rate;
    } cases[] = {{200, 175, "100.0%"}, {100, 100, "85.0%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        setItems(kStone, c.owned);
        // Takes the count back to 0 with the same button a player has, so both cases start "add
        // all" from nothing.
        while (screen->getAddedStones() > 0)
            screen->onSub(nullptr, 0);
        screen->onAddAll(nullptr, 0);
        EXPECT_EQ(screen->getAddedStones(), c.added);
        EXPECT_EQ(label("evolve_success_rate"), c.rate);
        EXPECT_FLOAT_EQ(screen->getEvolveSuccessRate(), c.added == 175 ? 100.0f : 85.0f);
    }
    // At a hundred percent "add" adds nothing more.
    setItems(kStone, 200);
    screen->onAddAll(nullptr, 0);
    screen->onAdd(nullptr, 0);
    EXPECT_EQ(screen->getAddedStones(), 175);
    EXPECT_TRUE(visible("lingshi_layer"));
    EXPECT_FALSE(visible("no_lingshi_layer"));
}

TEST_F(KivSpriteEvolveSceneTest, ChoosingAnotherSpiritResetsTheStonesAndTheSameOneChangesNothing) {
    addPet(kMossback);
    addPet(kEmberfox);
    setItems(kSeal, 1);
    setItems(kStone, 30);
    ASSERT_NE(openScreen(kStarwisp), nullptr);
    screen->onAdd(nullptr, 0);
    // Choosing the cell that is already selected must not run the reset, or the ten stones would
    // be lost.
    select(kStarwisp);
    EXPECT_EQ(screen->getAddedStones(), 10);
    select(kDawnlight);
    EXPECT_EQ(screen->getSelectedSpiritId(), kDawnlight);
    // The added stones belong to one choice of spirit. They never left the bag, so resetting the
    // count costs the player nothing.
    EXPECT_EQ(screen->getAddedStones(), 0);
    EXPECT_EQ(label("cost_coin"), "30000");
}

TEST_F(KivSpriteEvolveSceneTest, TheSourcePetCyclesThroughTheCandidatesAndWraps) {
    const int first = addPet(kEmberfox)->getWaterId();
    addPet(kMossback);  // not a source of Starwisp
    const int second = addPet(kTidepup)->getWaterId();
    const int third = addPet(kEmberfox)->getWaterId();
    setItems(kSeal, 1);
    ASSERT_NE(openScreen(kStarwisp), nullptr);
    // The first entry is the pet the screen chose on opening, before any press.
    std::vector<int> seen = {ctrl(kStarwisp).sourceWaterId};
    for (int i = 0; i < 3; ++i) {
        screen->onExchangePet(nullptr, 0);
        seen.push_back(ctrl(kStarwisp).sourceWaterId);
    }
    // Candidates come in the order the pets were added, with Mossback passed over. The two
    // Emberfoxes are separate candidates told apart by water id, and the third press wraps to the
    // first.
    EXPECT_EQ(seen, (std::vector<int>{first, second, third, first}));
    const ox::Node* petItem = find(screen, "pet_add_item");
    ASSERT_NE(petItem, nullptr);
    EXPECT_EQ(text(petItem->getChildByTag(3)), "Emberfox");
    EXPECT_EQ(text(petItem->getChildByTag(1)), "lv1");
}

TEST_F(KivSpriteEvolveSceneTest, ShortOfCoinsTheCoinPopupOpensAndNothingIsSpent) {
    addPet(kEmberfox);
    setItems(kSeal, 1);
    // One coin below the price of 20000.
    setCoins(19999);
    ASSERT_NE(openScreen(kStarwisp), nullptr);
    screen->onEvolve(nullptr, 0);
    EXPECT_NE(pettest::childOf<KivFortuneBuyCoinLayer>(root), nullptr);
    // The balance is checked before the question, so a short player does not see the confirmation.
    EXPECT_EQ(pettest::childOf<KivMessageBoxLayer>(root), nullptr);
    EXPECT_EQ(box->getCoin(), 19999);
    EXPECT_EQ(box->getItemCount(kSeal), 1);
}

TEST_F(KivSpriteEvolveSceneTest, ASuccessfulEvolutionMakesTheSpiritKeepingExperienceSkillsAndJewels) {
    // A prize mission that counts spirit evolutions.
    gametest::makeDbRows(writablePath("data.db"),
                         "INSERT INTO prize_mission VALUES (9, 3, 10, 'Spirit caller', '', 0, '3', 10, 0);");
    // The manager is dropped after the row has been inserted, so that the instance made next reads
    // the new mission. It must happen before the pointer is looked up, because deleting the
    // manager would leave that pointer dangling.
    PrizeMissionManager::deleteInstance();
    PrizeMissionInfo* evolutions = nullptr;
    for (int i = 0; i < PrizeMissionManager::getInstance()->getPrizeCount(); ++i)
        if (PrizeMissionInfo* mission = PrizeMissionManager::getInstance()->getPrizeMissionInfoByIndex(i))
            if (mission->getDbInfo().id == 9u)
                evolutions = mission;
    ASSERT_NE(evolutions, nullptr);
    heroAt(30);
    Pet* source = addPet(kEmberfox, 20);
    ASSERT_TRUE(source->hasStudiedSkill(12001));  // a starting skill
    // Raised above the starting level, so the check at the end can tell an inherited level from a
    // freshly learned skill.
    source->getSkillById(12001)->setLevel(2);
    source->setJewel(0, 100001);
    // Water id and experience are noted now because the evolution removes the source pet, and its
    // pointer must not be used afterwards.
    const int oldWater = source->getWaterId();
    const int oldExp = source->getRoleInfo().getTotalExp();
    setItems(kSeal, 2);
    setItems(kStone, 30);
    setCoins(25000);
    ASSERT_NE(openScreen(kStarwisp), nullptr);
    // Adds ten of the 30 stones, which is why 20 are left at the end.
    screen->onAdd(nullptr, 0);
    screen->onEvolve(nullptr, 0);
    auto* confirm = pettest::childOf<KivMessageBoxLayer>(root);
    ASSERT_NE(confirm, nullptr);
    // Clears requests left by the preparation, so that the check at the end speaks for the
    // evolution itself.
    clearSaveRequest();
    screen->onMessageBoxOkBtn(confirm);
    frames(1);
    EXPECT_EQ(pettest::childOf<KivMessageBoxLayer>(root), nullptr);
    EXPECT_TRUE(visible("screen_btn"));
    // The mission counts when the spin starts, before its result is known.
    EXPECT_EQ(evolutions->getProgressValue(), 1);
    EXPECT_EQ(box->getItemCount(kSeal), 2);  // nothing is spent before the spin ends

    randomtest::ScriptedRolls rolls;
    // The lowest draw makes the evolution succeed. It has to be scripted before the spin ends,
    // because the draw is taken then; no pending rolls afterwards show that it was used.
    rolls.draw(0);
    finishSpin();
    EXPECT_EQ(rolls.pending(), 0u);
    // The price is one seal, the added stones and the coins: 2 - 1, 30 - 10 and 25000 - 20000.
    EXPECT_EQ(box->getItemCount(kSeal), 1);
    EXPECT_EQ(box->getItemCount(kStone), 20);
    EXPECT_EQ(box->getCoin(), 5000);
    EXPECT_EQ(screen->getAddedStones(), 0);
    EXPECT_EQ(pets->getPetByWaterId(oldWater), nullptr);
    // The new spirit is the last entry of the pet list.
    Pet* spirit = pets->getPetByIndex(pets->getMypetCount() - 1);
    ASSERT_NE(spirit, nullptr);
    EXPECT_EQ(spirit->getRoleInfo().getId(), kStarwisp);
    EXPECT_EQ(spirit->getRoleInfo().getTotalExp(), oldExp);
    EXPECT_TRUE(pets->isPetCardActive(kStarwisp));
    std::vector<int> inherited;
    spirit->getInheritSpecailSkills(inherited);
    // The spirit inherits both special skills of its source, but 12001 alone had been learned, so
    // it alone comes over as studied and keeps its level 2. 12004 stays open to be learned.
    EXPECT_EQ(inherited, (std::vector<int>{12001, 12004}));
    ASSERT_TRUE(spirit->hasStudiedSkill(12001));
    EXPECT_EQ(spirit->getSkillById(12001)->getLevel(), 2);
    EXPECT_FALSE(spirit->hasStudiedSkill(12004));
    EXPECT_EQ(spirit->getJewel(0).id, 100001u);
    EXPECT_EQ(tipsText(screen->getTipsCtrl()), "The evolution succeeded!");
    // The reported pair is the spirit's id and the result, 1 for success and 0 for failure.
    EXPECT_EQ(hostEvents("sprite_evolve"),
              (std::vector<std::string>{"\"sprite_evolve\" [Sprite_Id,result] [3101,1]"}));
    EXPECT_TRUE(saveRequested());
    // The pet is gone, so Starwisp has no source left.
    EXPECT_EQ(ctrl(kStarwisp).sourceWaterId, -1);
    EXPECT_FALSE(visible("pet_add_item"));
}

TEST_F(KivSpriteEvolveSceneTest, AFailedEvolutionStillSpendsEverything) {
    heroAt(30);
    Pet* source = addPet(kEmberfox, 20);
    const int oldWater = source->getWaterId();
    setItems(kSeal, 1);
    setItems(kStone, 10);
    setCoins(20000);
    ASSERT_NE(openScreen(kStarwisp), nullptr);
    // Takes all ten owned stones. The base is capped at 65, so the rate is at most 67 percent and
    // the highest draw has to lose.
    screen->onAddAll(nullptr, 0);
    const int count = pets->getMypetCount();
    // The handler accepts a null box and starts the spin without the question having been opened.
    screen->onMessageBoxOkBtn(nullptr);
    randomtest::ScriptedRolls rolls;
    rolls.draw(2147483647L);
    finishSpin();
    EXPECT_EQ(box->getItemCount(kSeal), 0);
    EXPECT_EQ(box->getItemCount(kStone), 0);
    EXPECT_EQ(box->getCoin(), 0);
    EXPECT_EQ(pets->getMypetCount(), count);
    // The seal, stones and coins are gone, but the source pet survives a failure and no spirit is
    // added.
    EXPECT_NE(pets->getPetByWaterId(oldWater), nullptr);
    EXPECT_EQ(tipsText(screen->getTipsCtrl()), "The evolution failed.");
    EXPECT_EQ(hostEvents("sprite_evolve"),
              (std::vector<std::string>{"\"sprite_evolve\" [Sprite_Id,result] [3101,0]"}));
    // No seal left: the not-evolvable panel again.
    EXPECT_TRUE(visible("none_evolvable_node"));
}

TEST_F(KivSpriteEvolveSceneTest, WithoutEvolutionRowsTheScreenShowsItsLayoutWithoutAList) {
    gametest::makeDbRows(writablePath("data.db"), "DELETE FROM pet_evolve;");
    // The manager is made anew after the rows are deleted, so that it reads the emptied table.
    PetManager::deleteInstance();
    PetManager::createInstance();
    // The fixture's pointer still refers to the deleted manager and has to be replaced before
    // further use.
    pets = PetManager::getInstance();
    ASSERT_NE(openScreen(kStarwisp), nullptr);
    EXPECT_TRUE(screen->getSpriteCtrls().empty());
    EXPECT_EQ(screen->getListView(), nullptr);
    // The preselected Starwisp has no row to match, so the selection stays at 0.
    EXPECT_EQ(screen->getSelectedSpiritId(), 0u);
    // With no spirit selected both handlers have to return quietly: no message box and no access
    // to a cell.
    screen->onEvolve(nullptr, 0);
    screen->onExchangePet(nullptr, 0);
    EXPECT_EQ(pettest::childOf<KivMessageBoxLayer>(root), nullptr);
}

TEST_F(KivSpriteEvolveSceneTest, ClosePopsTheScene) {
    ox::Scene* evolve = KivSpriteEvolveScene::scene(0);
    ASSERT_NE(evolve, nullptr);
    ox::Director::getInstance()->pushScene(evolve);
    // A frame is run after the push, and again after the close, before the running scene is read.
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), evolve);
    auto* layer = pettest::childOf<KivSpriteEvolveScene>(evolve);
    ASSERT_NE(layer, nullptr);
    layer->onClose(nullptr, 0);
    frames(1);
    // Closing removes the whole pushed scene, which brings the fixture's scene back as the running
    // one.
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);
}

}  // namespace
