/*
 * Follows a duel from its start to its result. SingleOutManager::beginSingleOut opens the pet
 * choice, whose carousel decides the fighting pet; onFight leads on to the battle, and onOk of the
 * result popup writes the outcome into the world layer and returns to the scene where the duel
 * began. The manager carries the opponent, the chosen pet and the win counts between these
 * screens. Scene changes take effect only as frames run, so the tests step frames before they look
 * up the next screen.
 */
#include "battle/KivSingleOutSelectPet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "Pet.h"
#include "PetManager.h"
#include "Pet/KivStarLevelCtrl.h"
#include "TextDb.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "battle/KivBattleScene.h"
#include "battle/KivBattleSingleoutResultLayer.h"
#include "battle/SingleOutManager.h"
#include "event/TouchDispatcher.h"
#include "game/battle/TeamScreenTestSupport.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivTipsCtrl.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"

namespace {

constexpr unsigned kCaptain = 2002;  // duels with the team of map 1000, index 9; first win: 5 of item 70004
constexpr unsigned kReward = 70004;
constexpr unsigned kTouchUpInside = 32;

class KivSingleOutSelectPetTest : public teamtest::TeamScreenFixture {
protected:
    // Three pets of the packaged table; the second the strongest by far.
    std::vector<Pet*> addPets() {
        std::vector<Pet*> pets;
        for (unsigned id : {3001u, 3002u, 3003u})
            pets.push_back(PetManager::getInstance()->addPet(id, false));
        // The experience makes the middle pet the strongest, so a choice that merely took the
        // first or last pet would be noticed.
        pets[1]->getRoleInfo().setExp(20000);
        return pets;
    }
    // The choice the duel pushed, once it runs.
    KivSingleOutSelectPet* beginDuel() {
        EXPECT_TRUE(SingleOutManager::getInstance()->beginSingleOut(kCaptain));
        // The pushed scene starts running with the next frame, so the instance is looked up after
        // it. The result can be null, which the callers that go on to use it at length check.
        frames(1);
        return KivSingleOutSelectPet::getInstance();
    }
    // Both lookups are used unchecked: the choice must be open, and the panel name must exist in
    // it.
    ox::Node* panel(const char* name, int tag) const {
        return KivSingleOutSelectPet::getInstance()->getChildByName(name)->getChildByTag(tag);
    }
    // A node's position is given in its parent's space, so the parent converts it. That makes
    // nodes under different parents comparable; the node must have a parent.
    float worldY(const ox::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition()).y;
    }
    // The duel fought to its end, won, from the choice; the battle, with its result popup.
    KivBattleScene* winDuel(KivSingleOutSelectPet* choice) {
        choice->onFight(nullptr, kTouchUpInside);
        frames(40);
        KivBattleScene* battle = KivBattleScene::getInstance();
        // An ASSERT can't be used in a function that returns a value, so the check is an EXPECT
        // followed by an explicit return of null.
        EXPECT_NE(battle, nullptr);
        if (!battle)
            return nullptr;
        // The captain's team has a single monster, in slot 1. Its death is enough to win, and the
        // battle then ends by itself as frames run.
        battle->getMonster(1)->decHp(9999, false, 10000);
        // The limit of 600 frames, ten seconds, keeps a battle that never ends from hanging the
        // test. The battle is returned even then, and the checks on its result popup are left to
        // the caller.
        for (int n = 0; n < 600 && !battle->getDataCenter()->getGameOver(); ++n)
            frames(1);
        return battle;
    }
};

TEST_F(KivSingleOutSelectPetTest, WithoutAPetTheToastSaysWhyAndNothingOpens) {
    EXPECT_FALSE(SingleOutManager::getInstance()->beginSingleOut(kCaptain));
    frames(1);
    // A refused start must leave no trace: the same scene runs on, and the manager below names no
    // opponent.
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);
    const KivTipsCtrl* tips = KivTipsCtrl::runningSceneTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getLabel()->getString(), TextDb::getText("TipsNoPet"));
    EXPECT_FALSE(tips->getLabel()->getString().empty());
    EXPECT_EQ(SingleOutManager::getInstance()->getSingleOutNpcId(), 0u);
}

// cardSlots gives one slot per pet, in roster order, with slot 0 at the bottom. The strongest
// takes the slot below the top one and the others fill the rest in order. With four pets and the
// last the strongest, pet 3 gets slot 2 and pets 0, 1 and 2 get slots 0, 1 and 3.
TEST_F(KivSingleOutSelectPetTest, TheStrongestPetTakesTheSecondSlotFromTheTop) {
    std::vector<Pet*> pets;
    // Four pets of the same kind will do, because the strongest is passed to cardSlots and not
    // worked out there.
    for (int i = 0; i < 4; ++i)
        pets.push_back(PetManager::getInstance()->addPet(3001, false));
    struct Case {
        int count;
        int strongest;  // -1: no pet has power
        std::vector<int> slots;
    } cases[] = {
        {1, 0, {0}},       {2, 1, {1, 0}},    {2, 0, {0, 1}},       {3, 0, {1, 0, 2}},
        {3, 2, {0, 2, 1}}, {3, 1, {0, 1, 2}}, {4, 3, {0, 1, 3, 2}}, {3, -1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " pets, strongest " + std::to_string(c.strongest));
        const std::vector<Pet*> roster(pets.begin(), pets.begin() + c.count);
        // A null strongest pet leaves the roster order as it is, and a single pet takes slot 0
        // since there is no slot below the top.
        EXPECT_EQ(KivSingleOutSelectPet::cardSlots(roster, c.strongest < 0 ? nullptr : roster[c.strongest]),
                  c.slots);
    }
}

TEST_F(KivSingleOutSelectPetTest, TheChoiceShowsTheOpponentAndPicksThePetOnTheLine) {
    const std::vector<Pet*> pets = addPets();
    KivSingleOutSelectPet* choice = beginDuel();
    ASSERT_NE(choice, nullptr);
    // The captain's team has one monster: the captain himself, level 6, quality 1.5 (one star).
    EXPECT_EQ(text(named(choice, "npc_name")), "Captain Vey");
    EXPECT_EQ(text(panel("monster_info", KivSingleOutSelectPet::kNameTag)), "Captain Vey");
    EXPECT_EQ(text(panel("monster_info", KivSingleOutSelectPet::kLevelTag)), "6");
    EXPECT_EQ(text(panel("monster_info", KivSingleOutSelectPet::kQualityTag)), "1.5");
    EXPECT_EQ(text(panel("monster_info", KivSingleOutSelectPet::kElementTag)), "All");
    EXPECT_EQ(dynamic_cast<KivStarLevelCtrl*>(panel("monster_info", KivSingleOutSelectPet::kStarsTag))
                  ->getShownStarLevel(),
              1);
    EXPECT_TRUE(panel("monster_info", 10)->isVisible());
    EXPECT_TRUE(panel("monster_info", 11)->isVisible());
    EXPECT_FALSE(panel("monster_info", 12)->isVisible()) << "its third skill slot is empty";

    // The cards at 146 points a slot, the strongest in slot 1 of 3: chosen at once.
    const std::vector<ox::Node*>& cards = choice->getCards();
    ASSERT_EQ(cards.size(), 3u);
    // A card lies at its slot times 146 plus 68. Pet 1 of three is the strongest and belongs in
    // slot 1, so here each card's index equals its slot: 68, 214 and 360.
    EXPECT_FLOAT_EQ(cards[0]->getPositionY(), 68);
    EXPECT_FLOAT_EQ(cards[1]->getPositionY(), 146 + 68);
    EXPECT_FLOAT_EQ(cards[2]->getPositionY(), 2 * 146 + 68);
    EXPECT_EQ(choice->getFightPet(), static_cast<unsigned>(pets[1]->getWaterId()));
    // The choice and the manager must name the same pet, without a tap having been made.
    EXPECT_EQ(SingleOutManager::getInstance()->getSingleOutPet(), choice->getFightPet());
    EXPECT_EQ(text(panel("pet_info", KivSingleOutSelectPet::kNameTag)), pets[1]->getNewName());
    EXPECT_EQ(text(panel("pet_info", KivSingleOutSelectPet::kPowerTag)), std::to_string(pets[1]->getPower()));

    // A drag that leaves the lowest card nearest the line makes its pet the duel's.
    const ox::Rect view = choice->getCarousel()->getViewRect();
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    // Starts 60 points below the middle of the view and moves up 160 in steps of 10. The cards are
    // 146 apart, so the lowest one, a slot below the line, ends 14 points past it and is still the
    // nearest.
    const ox::Vec2 start(view.getMidX(), view.getMidY() - 60);
    touches->touchDown(0, start);
    for (float dy = 10; dy <= 160; dy += 10)
        touches->touchMove(0, start + ox::Vec2(0, dy));
    touches->touchUp(0, start + ox::Vec2(0, 160));
    EXPECT_EQ(choice->getFightPet(), static_cast<unsigned>(pets[0]->getWaterId()));
    // The pet changes as soon as the finger lifts; the card needs these frames to settle on the
    // line, so its position is checked only afterwards.
    frames(30);
    const float line = worldY(named(choice, "container")->getChildByTag(0));
    EXPECT_NEAR(worldY(cards[0]), line, 1);
}

TEST_F(KivSingleOutSelectPetTest, TheFirstWinGivesTheItemAndLaterWinsOnlyCount) {
    addPets();
    SaveFile::createInstance(0);
    BItemBox* box = BItemBox::getInstance();
    // The map's world layer, out of any scene so that only the duel writes into it.
    const ox::RefPtr<WorldLayer> world(WorldLayer::create());
    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE(win);
        // Cleared in each round, so the check further down proves that this very win asked for a
        // save.
        SaveFile::getInstance()->setNeedSaveFlag(false);
        KivBattleScene* battle = winDuel(beginDuel());
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->getDataCenter()->getBattleType(), BATTLE_TYPE_SINGLE_OUT);
        // Five after both rounds: the first win adds 5 and the second adds none, nor does it show
        // the item popup.
        EXPECT_EQ(box->getItemCount(kReward), 5);
        EXPECT_EQ(childrenOf<KivGetItemsCtrl>(battle).size(), win == 1 ? 1u : 0u);
        const std::vector<KivBattleSingleoutResultLayer*> results =
            childrenOf<KivBattleSingleoutResultLayer>(battle);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0]->isWon());
        EXPECT_TRUE(shown(named(results[0], "win_icon")));
        EXPECT_FALSE(shown(named(results[0], "lose_icon")));
        EXPECT_EQ(text(named(results[0], "win_count")), std::to_string(win));
        EXPECT_EQ(text(named(results[0], "lose_count")), "0");
        EXPECT_EQ(text(named(results[0], "npc_name")), "Captain Vey");
        EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());

        // Winning alone doesn't touch the world layer. It still counts as in battle until OK is
        // pressed, which sets the result and the clean-up state together.
        EXPECT_EQ(world->getBattleState(), BattleStateInBattle);
        results[0]->onOk(nullptr, kTouchUpInside);
        EXPECT_EQ(world->getBattleState(), BattleStateCleanUp);
        EXPECT_EQ(world->getBattleResult(), BattleResultWin);
        // A second tap before the battle has gone writes nothing more.
        world->setBattleState(BattleStateLooking);
        // With the state just set to another value, a second write of the clean-up state would
        // show up here.
        results[0]->onOk(nullptr, kTouchUpInside);
        EXPECT_EQ(world->getBattleState(), BattleStateLooking);
        frames(2);
        // The next round depends on this too, as it begins its duel from the root scene.
        EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root) << "back where the duel began";
    }
    // The count is kept per character and lasts from one duel to the next.
    EXPECT_EQ(SingleOutManager::getInstance()->getSingleOutWinCount(kCaptain), 2);
}

TEST_F(KivSingleOutSelectPetTest, BackLeavesTheChoiceAndAChoiceWithoutARecordCannotFight) {
    addPets();
    KivSingleOutSelectPet* choice = beginDuel();
    choice->onClose(nullptr, kTouchUpInside);
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);

    // A character without a duel row: the choice shows the pets, but the fight has nowhere to go.
    SingleOutManager::getInstance()->beginSingleOut(2001);
    frames(1);
    choice = KivSingleOutSelectPet::getInstance();
    ASSERT_NE(choice, nullptr);
    // A pet is chosen, so a missing pet can't be the reason why no battle starts.
    EXPECT_NE(choice->getFightPet(), 0u);
    choice->onFight(nullptr, kTouchUpInside);
    // As many frames as winDuel allows for the battle to appear, so its absence afterwards isn't
    // just a matter of looking too early.
    frames(40);
    EXPECT_EQ(KivBattleScene::getInstance(), nullptr);
}

}  // namespace
