/*
 * Drives the team arrangement page through its own touch handlers and checks the outcome on three
 * sides: the nodes it shows, the slots of the BattleTeam singleton and the text the team writes to
 * a save. The usual path selects a position, finds the picker that opened under the root and picks
 * an id there, which changes the team, redraws the page and reaches the listener. SetUp makes the
 * page and fetches the team, and the helpers read through those two pointers. The hero, member
 * 101, stands at position 4 from the start.
 */
#include "battle/KivTeamLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LockUiManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/BattleTeam.h"
#include "battle/KivTeamAssistantLayer.h"
#include "game/battle/TeamScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "save/SaveFile.h"

namespace {

// Handed over as the event argument when a test calls a handler directly, so no real touch has to
// be simulated.
constexpr unsigned kTouchUpInside = 32;

class Listener final : public KivTeamLayerEvent {
public:
    void onTeamLayerOk() override { ++calls; }
    int calls = 0;
};

// The arrangement page of a game at story step 4010103: positions 0, 1, 3 and 5 open, 2 still locked.
class KivTeamLayerTest : public teamtest::TeamScreenFixture {
protected:
    void SetUp() override {
        teamtest::TeamScreenFixture::SetUp();
        storyAt(4010103);
        page = KivTeamLayer::layer(&listener);
        // A failed ASSERT in SetUp keeps the test body from running, so no test meets a null page
        // or team.
        ASSERT_NE(page, nullptr);
        // The page has to hang under root, because the picker opens beside it and picker()
        // searches the children of root.
        root->addChild(page);
        team = BattleTeam::getInstance();
    }

    // Returns the number of this single pet, not petId. The team and the picker work with that
    // number, so two pets of kind 3002 stay distinct members.
    unsigned addPet(unsigned petId = 3001) {
        return static_cast<unsigned>(PetManager::getInstance()->addPet(petId, false)->getWaterId());
    }
    ox::Node* locationChild(int p, int tag) const { return page->getLocation(p)->getChildByTag(tag); }
    // The handler gets no index: the sender node is what tells the page which position was
    // pressed.
    void select(int p) { page->onSelect(locationChild(p, KivTeamLayer::kSelectTag), kTouchUpInside); }
    // The picker that the last selection of an empty position opened beside the page.
    KivTeamAssistantLayer* picker() const {
        // Null when no picker is open. Taking the last one matters where tests open a second
        // picker without running a frame in between.
        std::vector<KivTeamAssistantLayer*> pickers = childrenOf<KivTeamAssistantLayer>(root);
        return pickers.empty() ? nullptr : pickers.back();
    }
    // Writes the slots in index order as member@position, with 0 for no member. Slot index and
    // position are separate values: after a swap the first entry can read "7@3".
    std::string members() const {
        std::string out;
        for (int i = 0; i < BattleTeam::kSlotCount; ++i) {
            const TeamPosInfo* slot = team->getPosInfoByIndex(i);
            out += std::to_string(slot->memberId) + "@" + std::to_string(slot->position) + " ";
        }
        return out;
    }
    std::string saved() const {
        SaveFile* file = SaveFile::createInstance(0);
        team->doSave(file);
        // The value is copied out before deleteInstance, because the file object must not be used
        // after that.
        const std::string value = file->getStringItem("BattleTeam");
        SaveFile::deleteInstance();
        return value;
    }
    unsigned lent() const { return HeroDataCenter::getInstance()->getAssistSkillId(); }

    Listener listener;
    KivTeamLayer* page = nullptr;
    BattleTeam* team = nullptr;
};

TEST_F(KivTeamLayerTest, EachPositionShowsItsLockItsEmptyKindOrItsMember) {
    struct Case {
        int position;
        int shownMark;  // -1: the name panel instead of the state node
    } cases[] = {{0, KivTeamLayer::kEmptyPetMarkTag},
                 {1, KivTeamLayer::kEmptyPetMarkTag},
                 {2, KivTeamLayer::kLockMarkTag},
                 {3, KivTeamLayer::kEmptyAssisterMarkTag},
                 {4, -1},
                 {5, KivTeamLayer::kEmptyAssisterMarkTag}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ox::Node* state = locationChild(c.position, KivTeamLayer::kStateTag);
        if (c.shownMark < 0) {
            EXPECT_FALSE(state->isVisible());
            EXPECT_TRUE(locationChild(c.position, KivTeamLayer::kNamePanelTag)->isVisible());
            EXPECT_NE(page->getFigure(c.position), nullptr);
            continue;
        }
        EXPECT_TRUE(state->isVisible());
        EXPECT_EQ(page->getFigure(c.position), nullptr);
        for (int tag : {KivTeamLayer::kLockMarkTag, KivTeamLayer::kEmptyMarkTag,
                        KivTeamLayer::kEmptyAssisterMarkTag, KivTeamLayer::kEmptyPetMarkTag}) {
            // An empty open position shows two marks, the common one and the one of its kind; a
            // locked position shows the lock alone. So position 0 expects kEmptyMarkTag and
            // kEmptyPetMarkTag, position 2 only kLockMarkTag.
            const bool expected = tag == c.shownMark || (tag == KivTeamLayer::kEmptyMarkTag &&
                                                         c.shownMark != KivTeamLayer::kLockMarkTag);
            EXPECT_EQ(state->getChildByTag(tag)->isVisible(), expected) << "mark " << tag;
        }
    }
    // The hero: mirrored, at 0.6 of its size, its name above it.
    const ox::Node* hero = page->getFigure(4);
    EXPECT_FLOAT_EQ(hero->getScaleX(), -0.6f);
    EXPECT_FLOAT_EQ(hero->getScaleY(), 0.6f);
    EXPECT_EQ(text(locationChild(4, KivTeamLayer::kNamePanelTag)->getChildByTag(KivTeamLayer::kNameTag)),
              "Rowan");
    EXPECT_EQ(text(named(page, "power")), std::to_string(team->getTeamPower()));
    EXPECT_TRUE(shown(named(page, "node_empty"))) << "no assister lends a skill yet";
}

TEST_F(KivTeamLayerTest, ALockedPositionNamesItsStepAndOpensNothing) {
    select(2);
    const auto* tips = dynamic_cast<KivTipsCtrl*>(page->getChildByName("tips_ctrl"));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getLabel()->getString(), LockUiManager::getInstance()->getUnlockString("Team2"));
    EXPECT_EQ(picker(), nullptr);
    // -1 stands for no selection: pressing a locked position must not leave it selected for a
    // later pick or swap.
    EXPECT_EQ(page->getSelectedPosition(), -1);
}

TEST_F(KivTeamLayerTest, AMemberChosenAgainMovesAndBothPositionsChange) {
    const unsigned pet = addPet();
    select(0);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->getIds(), std::vector<unsigned>{pet});
    picker()->onTeamItemSelected(pet);
    // The picker is expected to be gone only after a frame has run, not at once after the pick.
    frames(1);
    EXPECT_EQ(picker(), nullptr) << "the picker closes";
    EXPECT_EQ(listener.calls, 1);
    EXPECT_NE(page->getFigure(0), nullptr);

    // The pet in the team is no candidate any more; chosen for position 1 anyway, it leaves position 0.
    select(1);
    EXPECT_TRUE(picker()->getIds().empty());
    EXPECT_TRUE(shown(named(picker(), "shop_btn_layer"))) << "no candidate: the way to the pets";
    // Calls the page directly, since the empty picker offers no way to choose a pet that is
    // already placed.
    page->onTeamAssistantSelected(pet);
    // Slot 0 falls back to 0 while slot 1 takes the pet, so the same pet never fills two slots.
    EXPECT_EQ(members(), "0@0 " + std::to_string(pet) + "@1 0@2 0@3 101@4 0@5 ");
    EXPECT_EQ(page->getFigure(0), nullptr);
    EXPECT_TRUE(locationChild(0, KivTeamLayer::kStateTag)->isVisible());
    EXPECT_NE(page->getFigure(1), nullptr);
}

TEST_F(KivTeamLayerTest, APetNumbered101NeverTakesTheHerosPlace) {
    // Adds pets until one bears number 101, the same as the hero's member id. The assertion after
    // the loop stops the test if the numbering does not get there.
    for (int i = 0; i < 101; ++i)
        addPet(3002);
    ASSERT_NE(PetManager::getInstance()->getPetByWaterId(101), nullptr);
    select(0);
    ASSERT_NE(picker(), nullptr);
    const std::vector<unsigned> candidates = picker()->getIds();
    // Slot 4 already holds a 101, so a filter that compared bare numbers would wrongly drop this
    // pet as already placed.
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), 101u), candidates.end())
        << "the hero is no pet";
    picker()->onTeamItemSelected(101);
    // Both 101s stay, the pet in slot 0 and the hero in slot 4. Clearing every slot with an equal
    // number would have removed the hero.
    EXPECT_EQ(members(), "101@0 0@1 0@2 0@3 101@4 0@5 ");
    EXPECT_NE(page->getFigure(4), nullptr);
    select(3);
    picker()->onTeamItemSelected(5001);
    EXPECT_EQ(members(), "101@0 0@1 0@2 5001@3 101@4 0@5 ");
}

TEST_F(KivTeamLayerTest, ASwapChangesOnlyPositionsAndTheLocksFollowThem) {
    const unsigned pet = addPet();
    select(0);
    picker()->onTeamItemSelected(pet);
    // Position 0 is occupied now, so selecting it offers to change, put down or swap the member.
    select(0);
    EXPECT_TRUE(shown(named(page, "node_change_people")));
    EXPECT_TRUE(shown(named(page, "node_put_down")));
    struct Panel {
        int position;
        // Swapping is offered at every position but the selected one (0), the locked one (2) and
        // the hero's (4). Positions 3 and 5 count too, although they start as assister places.
        bool shown;
    } panels[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}, {5, true}};
    for (const Panel& panel : panels)
        EXPECT_EQ(locationChild(panel.position, KivTeamLayer::kSwapPanelTag)->isVisible(), panel.shown)
            << panel.position;

    ox::Node* swap3 =
        locationChild(3, KivTeamLayer::kSwapPanelTag)->getChildByTag(KivTeamLayer::kSwapButtonTag);
    // The sender names the target, position 3; the source is the position selected before, 0.
    page->onChangeSeat(swap3, kTouchUpInside);
    // Members keep their slots and only the positions trade places: slot 0 goes from 0 to 3, slot
    // 3 from 3 to 0.
    EXPECT_EQ(members(), std::to_string(pet) + "@3 0@1 0@2 0@0 101@4 0@5 ");
    // The save holds member#position pairs in slot order, so the swapped positions survive while
    // the slot order stays fixed.
    EXPECT_EQ(saved(), std::to_string(pet) + "#3#0#1#0#2#0#0#101#4#0#5");
    // The pet slot now stands at position 3 and the empty assister slot at 0: each shows its own kind.
    EXPECT_NE(page->getFigure(3), nullptr);
    EXPECT_TRUE(locationChild(0, KivTeamLayer::kStateTag)
                    ->getChildByTag(KivTeamLayer::kEmptyAssisterMarkTag)
                    ->isVisible());
    for (int p = 0; p < KivTeamLayer::kPositionCount; ++p)
        EXPECT_FALSE(locationChild(p, KivTeamLayer::kSwapPanelTag)->isVisible()) << p;
    EXPECT_FALSE(shown(named(page, "node_put_down")));
}

TEST_F(KivTeamLayerTest, PuttingDownClearsTheLentSkillAndLendsTheNextAssisters) {
    select(3);
    picker()->onTeamItemSelected(5001);
    EXPECT_EQ(lent(), 15102u) << "Brannoc's";
    select(5);
    picker()->onTeamItemSelected(5002);
    // Adding a second assister does not replace the lent skill: 5001 still lends 15102 although
    // 5002 could lend 15101.
    EXPECT_EQ(lent(), 15102u) << "kept while its lender stays";
    EXPECT_TRUE(shown(named(page, "skill_change0")));
    ox::Node* info = page->getChildByName("node_skill_info");
    EXPECT_TRUE(shown(info));
    EXPECT_EQ(text(info->getChildByTag(2)), "Brannoc");

    select(3);
    // The sender plays no part here and may be null; the position to clear is the one selected
    // just before.
    page->onPutDownPeople(nullptr, kTouchUpInside);
    EXPECT_EQ(members(), "0@0 0@1 0@2 0@3 101@4 5002@5 ");
    // With the lender gone the skill passes to the remaining assister instead of dropping to 0.
    EXPECT_EQ(lent(), 15101u) << "Sela's, the one left";
    EXPECT_EQ(text(info->getChildByTag(2)), "Sela");
    EXPECT_FALSE(shown(named(page, "skill_change0")));

    select(5);
    page->onPutDownPeople(nullptr, kTouchUpInside);
    EXPECT_EQ(lent(), 0u);
    EXPECT_TRUE(shown(named(page, "node_empty")));
    // Two picks and two put-downs make 4. Selecting a position alone is not reported.
    EXPECT_EQ(listener.calls, 4);
}

TEST_F(KivTeamLayerTest, TheOtherAssistersSkillIsOfferedAndLent) {
    select(3);
    picker()->onTeamItemSelected(5001);
    page->onChangeSkill(nullptr, kTouchUpInside);
    EXPECT_FALSE(shown(named(page, "node_upgrade1"))) << "one assister: nothing to change to";

    select(5);
    picker()->onTeamItemSelected(5002);
    page->onChangeSkill(nullptr, kTouchUpInside);
    EXPECT_TRUE(shown(named(page, "node_upgrade1")));
    page->onChangeSkill(nullptr, kTouchUpInside);
    EXPECT_FALSE(shown(named(page, "node_upgrade1"))) << "a second press closes the offer";
    page->onChangeSkill(nullptr, kTouchUpInside);
    // Lends the skill of the assister who is not lending now and closes the offer: 15102 gives way
    // to 15101.
    page->onSelectSkill(nullptr, kTouchUpInside);
    EXPECT_FALSE(shown(named(page, "node_upgrade1")));
    EXPECT_EQ(lent(), 15101u);
    EXPECT_EQ(text(page->getChildByName("node_skill_info")->getChildByTag(1)), "War Cry");
    // Works with the offer closed as well, and with two assisters a second call returns to the
    // first skill.
    page->onSelectSkill(nullptr, kTouchUpInside);
    EXPECT_EQ(lent(), 15102u) << "and back";
}

TEST_F(KivTeamLayerTest, EmptyOpenPositionsShowAHintWhileACandidateIsFree) {
    addPet();
    // The pet was added after the page was built, so the page has to be refreshed before its hints
    // can take the pet into account.
    page->updateUiInfo();
    struct Case {
        int position;
        // Positions 0 and 1 hint at the new pet, 3 and 5 at assisters who are free without any
        // step here. Position 2 is locked and 4 is taken.
        bool hint;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}, {5, true}};
    for (const Case& c : cases)
        EXPECT_EQ(locationChild(c.position, KivTeamLayer::kHintTag)->isVisible(), c.hint) << c.position;
}

}  // namespace
