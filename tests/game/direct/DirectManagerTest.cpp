#include "direct/DirectManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/BattleTeam.h"
#include "game/GameTestSupport.h"
#include "game/direct/DirectTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "hero/EquipmentManager.h"

namespace {

constexpr unsigned kEmberfox = 3001;  // star level 1: two skill slots, both filled by its starting skills
constexpr unsigned kTidepup = 3002;
constexpr unsigned kMossback = 3003;
constexpr unsigned kRedChip = 100001;  // composes into 100002
constexpr unsigned kTopJewel = 100002;  // composes no further

// The advisor over the packaged tables and the player's state, with a "direct" table of the test's own: the
// pet area's methods 1, 2, 3, 5 and the end marker; the assisters' and the hero's areas hold the hero's skill
// and jewel methods (area 1 also repeats its method 7 row to show which of two is given); area 3 only the end.
class DirectManagerTest : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        gametest::makeDbRows(
            writablePath("data.db"),
            directtest::directTable(
                "(0, 1, 'catch', 'Catch', 0, 0, 0, 0, '', '', '', '', 'a1'),"
            " (0, 2, 'team', 'Team', 0, 0, 0, 0, '', '', '', '', 'a2'),"
            " (0, 3, 'levels', 'Levels', 3, 4, 0, 0, 'Fight', 'Feed', '', '', 'a3'),"
            " (0, 5, 'reform', 'Reform', 6, 0, 0, 0, 'Reform', '', '', '', 'a5'),"
            " (0, 11, 'done', 'Done', 0, 0, 0, 0, '', '', '', '', 'a11'),"
            " (1, 7, 'first', 'Skills', 1, 0, 0, 0, '', '', '', '', ''),"
            " (1, 7, 'second', 'Skills again', 9, 0, 0, 0, '', '', '', '', ''),"
            " (1, 11, 'done', 'Done', 0, 0, 0, 0, '', '', '', '', ''),"
            " (2, 9, 'jewels', 'Jewels', 12, 0, 0, 0, '', '', '', '', ''),"
            " (2, 11, 'done', 'Done', 0, 0, 0, 0, '', '', '', '', ''),"
            " (3, 11, 'other', 'Other', 0, 0, 0, 0, '', '', '', '', '')"));
        EquipmentManager::createInstance();
        advisor = DirectManager::createInstance();
        hero = HeroDataCenter::getInstance();
        team = BattleTeam::getInstance();
    }
    void TearDown() override {
        DirectManager::deleteInstance();
        pettest::PetScreenFixture::TearDown();
    }

public:
    // The fixture's own operations and those of its bases, for the cases' steps.
    using pettest::PetScreenFixture::addPet;
    using teamtest::TeamScreenFixture::heroAt;
    using pettest::PetScreenFixture::pets;

    // A pet of the level and quality in the team slot.
    Pet* teamPet(int slot, unsigned petId, int level, float quality) {
        Pet* pet = addPet(petId, level);
        pet->getRoleInfo().setQuality(quality);
        team->placeMember(slot, static_cast<unsigned>(pet->getWaterId()));
        return pet;
    }
    // The hero with every skill slot empty.
    void unequipHeroSkills() {
        std::vector<unsigned> ids;
        hero->getQuipAttackSkills(ids);
        for (unsigned id : ids)
            hero->unequipAttackSkill(id);
        ids.clear();
        hero->getQuipAuxiliarySkills(ids);
        for (unsigned id : ids)
            hero->unequipAuxiliarySkill(id);
    }
    void emptyPetTeam() {
        for (int slot = 0; slot < 3; ++slot)
            team->setPosInfo(slot, 0, slot);
    }

    DirectManager* advisor = nullptr;
    HeroDataCenter* hero = nullptr;
    BattleTeam* team = nullptr;
};

TEST_F(DirectManagerTest, ThePetAreaAdvisesItsFirstMethodNotYetDone) {
    emptyPetTeam();
    heroAt(10);
    struct Case {
        const char* state;
        std::function<void(DirectManagerTest&)> change;
        int method;
    };
    const std::vector<Case> cases = {
        {"no pets", [](DirectManagerTest&) {}, 1},
        {"three pets, none in the team",
         [](DirectManagerTest& t) {
             for (int i = 0; i < 3; ++i)
                 t.addPet(kTidepup, 10);
         },
         2},
        {"two team pets",
         [](DirectManagerTest& t) {
             t.teamPet(0, kEmberfox, 10, 1.8f);
             t.teamPet(1, kTidepup, 10, 1.8f);
         },
         2},
        {"a third team pet below the hero's level", [](DirectManagerTest& t) { t.teamPet(2, kMossback, 9, 1.8f); },
         3},
        {"it reaches the hero's level", [](DirectManagerTest& t) { t.heroAt(9); }, 11},
        // Quality exactly 1.7 is reformed enough; just below is not.
        {"a team pet at 1.69",
         [](DirectManagerTest& t) {
             t.pets->getPetByWaterId(static_cast<int>(t.team->getPosInfoByIndex(1)->memberId))
                 ->getRoleInfo()
                 .setQuality(1.69f);
         },
         5},
        {"it at 1.7",
         [](DirectManagerTest& t) {
             t.pets->getPetByWaterId(static_cast<int>(t.team->getPosInfoByIndex(1)->memberId))
                 ->getRoleInfo()
                 .setQuality(1.7f);
         },
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.change(*this);
        EXPECT_EQ(advisor->isAllComplete(DIRECT_TYPE_PET), c.method == DirectDbInfo::kEndMethod);
        EXPECT_EQ(advisor->getCurMethodType(), c.method);
        const DirectDbInfo row = advisor->getDbInfo(DIRECT_TYPE_PET);
        EXPECT_EQ(row.methodType, c.method);
        EXPECT_EQ(row.directType, DIRECT_TYPE_PET);
    }
}

TEST_F(DirectManagerTest, TheRowsKeepTheirTextsAndSubMethods) {
    emptyPetTeam();
    for (int i = 0; i < 3; ++i)
        teamPet(i, kTidepup, 1, 1.8f);
    heroAt(10);
    const DirectDbInfo row = advisor->getDbInfo(DIRECT_TYPE_PET);
    ASSERT_EQ(row.methodType, 3);
    EXPECT_EQ(row.chizaoTalk, "levels");
    EXPECT_EQ(row.methodDesp, "Levels");
    EXPECT_EQ(row.subType[0], 3);
    EXPECT_EQ(row.subType[1], 4);
    EXPECT_EQ(row.subType[2], 0);
    EXPECT_EQ(row.subDesp[1], "Feed");
    EXPECT_EQ(row.chizaoAnalysisText, "a3");
}

TEST_F(DirectManagerTest, TheSuggestionMovesOnAsAreasAreDone) {
    emptyPetTeam();
    heroAt(10);
    EXPECT_EQ(advisor->getSuggestType(), DIRECT_TYPE_PET);

    for (int i = 0; i < 3; ++i)
        teamPet(i, kTidepup, 10, 2.0f);
    // A hero without equipped skills keeps the skill method open.
    unequipHeroSkills();
    EXPECT_TRUE(advisor->hasCanUpgradeHeroSkill());
    EXPECT_EQ(advisor->getSuggestType(), DIRECT_TYPE_ASSISTER);
    // Of two rows for the current method the last one is given.
    EXPECT_EQ(advisor->getDbInfo(DIRECT_TYPE_ASSISTER).chizaoTalk, "second");

    // One equipped skill at the highest level the hero's level allows closes it.
    hero->equipAttackSkill(1001);
    hero->getSkillInfo(1001)->setLevel(2);  // (10 - 1) / 6 + 1
    EXPECT_FALSE(advisor->hasCanUpgradeHeroSkill());
    EXPECT_EQ(advisor->getSuggestType(), DIRECT_TYPE_HERO);
    EXPECT_EQ(advisor->getCurMethodType(), 9);

    hero->getEquipmentInfo(0)->setJewel(0, kRedChip);
    EXPECT_EQ(advisor->getSuggestType(), DIRECT_TYPE_OTHER);
    EXPECT_EQ(advisor->getCurMethodType(), DirectDbInfo::kEndMethod);  // the hero's area, tested last
}

TEST_F(DirectManagerTest, TheJewelMethodNeedsAnOpenHoleWithAJewelThatComposesFurther) {
    struct Case {
        const char* state;
        unsigned jewel;
        int hole;
        int heroLevel;
        bool done;
    };
    // Hole 0 of the first slot opens from the start, hole 5 at hero level 40. Each case starts by taking every
    // jewel out again, so a hole emptied after holding a composing jewel counts as empty.
    const std::vector<Case> cases = {
        {"every hole empty", 0, 0, 1, false},
        {"a jewel that composes no further", kTopJewel, 0, 1, false},
        {"a jewel that composes further", kRedChip, 0, 1, true},
        {"it in a hole not open yet", kRedChip, 5, 39, false},
        {"that hole open", kRedChip, 5, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        for (int slot = 0; slot < 6; ++slot)
            for (int hole = 0; hole < 6; ++hole)
                hero->getEquipmentInfo(slot)->removeJewel(hole);
        heroAt(c.heroLevel);
        if (c.jewel)
            hero->getEquipmentInfo(0)->setJewel(c.hole, c.jewel);
        EXPECT_EQ(advisor->hasUnlockedNotchNoHighest(), c.done);
    }
}

TEST_F(DirectManagerTest, APetBelowLevelSevenCannotRaiseAnEquippedSkill) {
    emptyPetTeam();
    heroAt(20);
    Pet* pet = teamPet(0, kEmberfox, 6, 1.8f);
    ASSERT_EQ(pet->getEquipSkillCount(), pet->getSkillSlotCount());  // no free slot to fill
    const auto waterId = static_cast<unsigned>(pet->getWaterId());
    EXPECT_FALSE(advisor->isPetSkillCanIncrease(waterId));
    EXPECT_EQ(advisor->getFirstCanIncreaseSkillLvPetWaterId(), 0u);

    Pet* other = teamPet(1, kEmberfox, 7, 1.8f);
    EXPECT_TRUE(advisor->isPetSkillCanIncrease(static_cast<unsigned>(other->getWaterId())));
    EXPECT_EQ(advisor->getFirstCanIncreaseSkillLvPetWaterId(), static_cast<unsigned>(other->getWaterId()));

    // A free slot is worth filling at any level.
    pet->unEquipSkill(static_cast<int>(pet->getEquipSkillId(0)));
    EXPECT_TRUE(advisor->isPetSkillCanIncrease(waterId));
    EXPECT_EQ(advisor->getFirstCanIncreaseSkillLvPetWaterId(), waterId);
    EXPECT_FALSE(advisor->isPetSkillCanIncrease(999));
}

TEST_F(DirectManagerTest, TheFirstTeamPetToReformGoesBySlot) {
    emptyPetTeam();
    const Pet* low = teamPet(2, kTidepup, 1, 1.5f);
    teamPet(0, kTidepup, 1, 1.7f);
    EXPECT_EQ(advisor->getFirstNeedReformPetWaterId(), static_cast<unsigned>(low->getWaterId()));
    const Pet* lower = teamPet(1, kTidepup, 1, 1.6f);
    EXPECT_EQ(advisor->getFirstNeedReformPetWaterId(), static_cast<unsigned>(lower->getWaterId()));
    emptyPetTeam();
    EXPECT_EQ(advisor->getFirstNeedReformPetWaterId(), 0u);
}

TEST_F(DirectManagerTest, AnAreaWithoutRowsOrTableHasNoMethod) {
    gametest::makeDbRows(writablePath("data.db"), "DELETE FROM direct WHERE direct_type = 3;");
    DirectManager::deleteInstance();
    advisor = DirectManager::createInstance();
    EXPECT_FALSE(advisor->isAllComplete(DIRECT_TYPE_OTHER));
    EXPECT_EQ(advisor->getCurMethodType(), 0);
    EXPECT_EQ(advisor->getDbInfo(DIRECT_TYPE_OTHER).directType, -1);

    gametest::makeDbRows(writablePath("data.db"), "DROP TABLE direct;");
    DirectManager::deleteInstance();
    advisor = DirectManager::createInstance();
    EXPECT_EQ(advisor->getDbInfo(DIRECT_TYPE_PET).methodType, 0);
    EXPECT_EQ(advisor->getSuggestType(), DIRECT_TYPE_PET);
}

}  // namespace
