#include "battle/TeamOrder.h"

#include <gtest/gtest.h>

#include <vector>

#include "Pet.h"
#include "PetManager.h"
#include "battle/BattleTeam.h"
#include "game/battle/TeamScreenTestSupport.h"

namespace {

class TeamOrderTest : public teamtest::TeamScreenFixture {
protected:
    static std::vector<unsigned> ids(const std::vector<Assister*>& assisters) {
        std::vector<unsigned> out;
        for (const Assister* assister : assisters)
            out.push_back(assister->getRoleInfo().getId());
        return out;
    }
};

TEST_F(TeamOrderTest, PetsOutsideTheTeamByPowerAndRosterOrderAmongEquals) {
    PetManager* pets = PetManager::getInstance();
    // Four Emberfoxes that differ only in quality: roster 0 and 2 are equally strong.
    const float qualities[] = {1.5f, 2.5f, 1.5f, 2.0f};
    std::vector<Pet*> roster;
    for (float quality : qualities) {
        Pet* pet = pets->addPet(3001, false);
        pet->getRoleInfo().setQuality(quality);
        roster.push_back(pet);
    }
    ASSERT_GT(roster[1]->getPower(), roster[3]->getPower());
    ASSERT_GT(roster[3]->getPower(), roster[0]->getPower());
    ASSERT_EQ(roster[0]->getPower(), roster[2]->getPower());

    BattleTeam* team = BattleTeam::getInstance();
    EXPECT_EQ(TeamOrder::freePets(pets, team),
              (std::vector<Pet*>{roster[1], roster[3], roster[0], roster[2]}));
    team->placeMember(0, static_cast<unsigned>(roster[3]->getWaterId()));
    EXPECT_EQ(TeamOrder::freePets(pets, team), (std::vector<Pet*>{roster[1], roster[0], roster[2]}));
}

TEST_F(TeamOrderTest, AssistersAvailableThenToBuyThenLockedByTheirStep) {
    // The demo assisters: Brannoc (free, quality 1.6), Sela (to buy, three free uses, 1.5, from 4010101), Old
    // Tam (free, 1.4, from 4010102) and Wren (to buy, no free uses, 1.7).
    struct Case {
        const char* what;
        unsigned storyId;
        std::vector<unsigned> bought;
        std::vector<unsigned> order;
    } cases[] = {
        // Nothing bought and no free use: list B by quality; Sela and Old Tam wait for their steps.
        {"first step", 4010101, {}, {5004, 5001, 5002, 5003}},
        // Sela's free uses put her in list A; Old Tam joins list B.
        {"story on", 4010103, {}, {5002, 5004, 5001, 5003}},
        {"Brannoc bought", 4010103, {5001}, {5001, 5002, 5004, 5003}},
        // A bought assister waiting for its step still waits in list C.
        {"Old Tam bought early", 4010102, {5003}, {5002, 5004, 5001, 5003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssisterManager::deleteInstance();
        AssisterManager::createInstance();
        storyAt(c.storyId);
        for (unsigned id : c.bought)
            assister(id)->setBuyed();
        EXPECT_EQ(ids(TeamOrder::freeAssisters(BattleTeam::getInstance())), c.order);
        StoryManager::deleteInstance();
    }
}

TEST_F(TeamOrderTest, AssistersInTheTeamAreLeftOutAndOnlyUsableOnesMayJoin) {
    storyAt(4010103);
    BattleTeam::getInstance()->placeMember(3, 5004);
    EXPECT_EQ(ids(TeamOrder::freeAssisters(BattleTeam::getInstance())),
              (std::vector<unsigned>{5002, 5001, 5003}));
    struct Case {
        unsigned id;
        bool canJoin;
    } cases[] = {{5001, true}, {5002, true}, {5003, true}, {5004, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TeamOrder::canJoinTeam(*assister(c.id)), c.canJoin) << c.id;
    assister(5004)->setBuyed();
    EXPECT_TRUE(TeamOrder::canJoinTeam(*assister(5004)));
    assister(5002)->setLeftFreeTimes(0);
    EXPECT_FALSE(TeamOrder::canJoinTeam(*assister(5002)));
    StoryManager::deleteInstance();
    EXPECT_FALSE(TeamOrder::canJoinTeam(*assister(5003))) << "locked while its step is not complete";
}

}  // namespace
