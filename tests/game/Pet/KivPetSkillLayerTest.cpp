/*
 * Opens the pet skill popup on pets held by PetManager and calls its button handlers directly
 * instead of sending touches. Results are read back from the pet, the coin balance, the popup's
 * getters and the nodes under the root. A test adds a pet first and then opens the popup, since
 * open() stores the pointer that tipText() and the later calls rely on. The listener is handed
 * over at opening and counts the callbacks, which shows whether an action went through or was
 * refused.
 */
#include "Pet/KivPetSkillLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "Pet.h"
#include "PetManager.h"
#include "RoleExpDb.h"
#include "controls/ControlButton.h"
#include "game/battle/BattleTestSupport.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMessageBoxLayer.h"
#include "label/LabelTTF.h"

namespace {

constexpr unsigned kEmberfox = 3001;  // star level 1: two slots; Bite and Flame Tongue learned and equipped
constexpr unsigned kTidepup = 3002;
constexpr unsigned kStarSpirit = 3101;  // a spirit of star level 5
constexpr unsigned kBite = 11001;       // common, group 1, unlock level 1, 100/400/900... coins a level
constexpr unsigned kHowlWave = 11002;   // common, group 2, unlock level 5
constexpr unsigned kThickHide = 11003;  // common, group 3
constexpr unsigned kFlameTongue = 12001;

class Listener final : public KivPetSkillLayerEvent {
public:
    void onKivPetSkillLayerEquipSkill() override { ++equips; }
    void onKivPetSKillLayerBack() override { ++backs; }
    int equips = 0;
    int backs = 0;
};

// The popup over the packaged tables with the pets a test adds.
class KivPetSkillLayerTest : public battletest::BattleFixture {
protected:
    Pet* addPet(unsigned petId) { return PetManager::getInstance()->addPet(petId, false); }

    // Sets the level through experience: the total of the row one below is what a pet needs to
    // stand at the level, so level 7 reads row 6. Level 1 reads no row and sets 0. A row that
    // fails to load also sets 0, without failing the test here.
    static void setLevel(Pet* pet, int level) {
        RoleExpDbInfo row;
        row.level = level - 1;
        int total = 0;
        if (level > 1 && RoleExpDb::getInstance()->loadExpDbInfo(row))
            total = row.totalExp;
        pet->getRoleInfo().setExp(total);
    }

    // The popup is given the pet's water id, not the pointer. A helper that returns a value cannot
    // use ASSERT, so a failure is recorded here and callers assert on the result before going on.
    KivPetSkillLayer* open(Pet* pet) {
        popup = KivPetSkillLayer::layer(&listener, static_cast<unsigned>(pet->getWaterId()));
        EXPECT_NE(popup, nullptr);
        if (popup)
            root->addChild(popup);
        return popup;
    }

    // Moves the balance by the difference: from 5000 to 50 it takes off 4950. An equal balance
    // makes no call at all.
    void setCoins(int coins) {
        BItemBox* box = BItemBox::getInstance();
        if (box->getCoin() > coins)
            box->decCoin(box->getCoin() - coins, DEC_COIN_COIN_SHOP_BUY);
        else if (box->getCoin() < coins)
            box->addCoin(coins - box->getCoin(), ADD_COIN_DEBUG);
    }

    template <class T>
    T* findInRoot() const {
        // Looks at direct children and returns the first of that type, so a popup nested deeper is
        // not found. The tests use nullptr as proof that a box has closed.
        for (ox::Node* child : root->getChildren())
            if (auto* typed = dynamic_cast<T*>(child))
                return typed;
        return nullptr;
    }

    // A missing, hidden or non-label tip gives an empty string, so a failed comparison does not
    // tell these apart. The popup must be open.
    std::string tipText() const {
        const ox::Node* tips = popup->getChildByName("tips");
        const auto* label = dynamic_cast<const ox::LabelTTF*>(tips);
        return label && label->isVisible() ? label->getString() : std::string();
    }

    // Empty slots stay in the result as 0, so comparing whole vectors checks order and gaps as
    // well as the ids.
    static std::vector<unsigned> equipped(const Pet* pet) {
        std::vector<unsigned> ids;
        for (int i = 0; i < Pet::kEquipSkillCount; ++i)
            ids.push_back(pet->getEquipSkillId(i));
        return ids;
    }

    Listener listener;
    KivPetSkillLayer* popup = nullptr;
};

TEST_F(KivPetSkillLayerTest, SlotsFollowTheStarLevelExceptForSpirits) {
    struct Case {
        unsigned petId;
        int starLevel;  // 0 keeps the pet's own
        int slots;
    } cases[] = {
        {kEmberfox, 0, 2},
        {kEmberfox, 3, 3},
        {kEmberfox, 6, 5},
        {kStarSpirit, 0, 5},
        {kStarSpirit, 1, 5},  // a spirit keeps five whatever its star level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.petId) + " star " + std::to_string(c.starLevel));
        Pet* pet = addPet(c.petId);
        if (c.starLevel)
            pet->setStarLevel(c.starLevel);
        ASSERT_NE(open(pet), nullptr);
        EXPECT_EQ(popup->getSlotCount(), c.slots);
        for (int i = 0; i < KivPetSkillLayer::kSlotCount; ++i) {
            ox::Node* slot = popup->getSlotNode(i);
            ASSERT_NE(slot, nullptr);
            // A slot shows exactly one of two children: tag 0 when open, tag 1 when closed. With
            // three slots, indexes 0 to 2 show tag 0 and the rest tag 1.
            EXPECT_EQ(slot->getChildByTag(0)->isVisible(), i < c.slots) << i;
            EXPECT_EQ(slot->getChildByTag(1)->isVisible(), i >= c.slots) << i;
        }
        // Takes this case's popup off the root before the next case opens its own. The pet stays,
        // so the pets add up over the cases.
        popup->removeFromParent();
    }
}

TEST_F(KivPetSkillLayerTest, UpgradesNeedSixPetLevelsASkillLevelAndStopAtTheMaximum) {
    struct Case {
        int petLevel;
        int skillLevel;
        bool upgradable;
    } cases[] = {{6, 1, false}, {7, 1, true}, {12, 2, false}, {13, 2, true}, {40, 5, false}};
    Pet* pet = addPet(kEmberfox);
    ASSERT_NE(open(pet), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.petLevel) + "/" + std::to_string(c.skillLevel));
        // Pet and skill are changed behind the open popup, so canUpgrade has to read their present
        // state and not values kept from opening.
        setLevel(pet, c.petLevel);
        pet->getSkillById(static_cast<int>(kBite))->setLevel(c.skillLevel);
        EXPECT_EQ(popup->canUpgrade(kBite), c.upgradable);
    }
    EXPECT_FALSE(popup->canUpgrade(kThickHide));  // not learned
}

TEST_F(KivPetSkillLayerTest, ARefusedUpgradeNamesThePetLevelItNeeds) {
    Pet* pet = addPet(kEmberfox);
    setLevel(pet, 6);
    // Enough for the 400 coins of the upgrade, which leaves the pet's level as the sole obstacle.
    setCoins(5000);
    ASSERT_NE(open(pet), nullptr);
    popup->selectSkill(kBite);
    popup->onUpgrade(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(tipText(), "The pet must reach level 7 first.");
    EXPECT_EQ(pet->getSkillById(static_cast<int>(kBite))->getLevel(), 1);
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 5000);

    setLevel(pet, 7);
    // Pressed again without selecting anew: the selection outlives the refusal.
    popup->onUpgrade(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(pet->getSkillById(static_cast<int>(kBite))->getLevel(), 2);
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 5000 - 400);  // the level-2 row's coins
}

TEST_F(KivPetSkillLayerTest, LearningAsksFirstAndSendsAShortPlayerToTheCoinPopup) {
    Pet* pet = addPet(kEmberfox);
    ASSERT_NE(open(pet), nullptr);
    popup->selectSkill(kThickHide);

    setCoins(50);
    // The question comes up even though 50 coins are too few; the balance is checked after the
    // player agrees.
    popup->onLearn(nullptr, ox::ControlEvent::TouchUpInside);
    KivMessageBoxLayer* box = findInRoot<KivMessageBoxLayer>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentText(), "Shall Emberfox learn Thick Hide?");
    popup->onMessageBoxOkBtn(box);
    EXPECT_EQ(findInRoot<KivMessageBoxLayer>(), nullptr);
    KivLackCoinLayer* shortage = findInRoot<KivLackCoinLayer>();
    ASSERT_NE(shortage, nullptr);
    // The full price, not the 50 that are missing.
    EXPECT_EQ(shortage->getNeededCoins(), 100);
    // Marks the shortage popup as belonging to learning, so that the action can be resumed from
    // it.
    EXPECT_EQ(shortage->getCustomData(), KivPetSkillLayer::kLackCoinLearn);
    EXPECT_FALSE(pet->hasStudiedSkill(static_cast<int>(kThickHide)));
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 50);

    // The popup converted diamonds into enough coins: the learning completes.
    setCoins(150);
    // Completes the learning with no second question: 150 - 100 leaves 50.
    popup->onKivLackCoinLayerUse(shortage);
    EXPECT_TRUE(pet->hasStudiedSkill(static_cast<int>(kThickHide)));
    EXPECT_EQ(BItemBox::getInstance()->getCoin(), 50);
}

TEST_F(KivPetSkillLayerTest, EquippingFillsTheNextSlotUntilAllAreTaken) {
    Pet* pet = addPet(kEmberfox);
    pet->setStarLevel(3);  // three slots, two taken
    pet->studySkill(static_cast<int>(kThickHide));
    pet->studySkill(static_cast<int>(kHowlWave));
    ASSERT_NE(open(pet), nullptr);

    popup->selectSkill(kThickHide);
    popup->onEquip(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(equipped(pet), (std::vector<unsigned>{kBite, kFlameTongue, kThickHide, 0, 0}));
    // The popup keeps its own list of slot ids, which must agree with the pet after a change.
    EXPECT_EQ(popup->getSlotSkillIds()[2], kThickHide);
    EXPECT_EQ(listener.equips, 1);
    EXPECT_NE(popup->getChildByName("skill_fly"), nullptr);

    popup->selectSkill(kHowlWave);
    popup->onEquip(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(tipText(), "All skill slots are taken.");
    EXPECT_EQ(equipped(pet), (std::vector<unsigned>{kBite, kFlameTongue, kThickHide, 0, 0}));
    // A refused equip does not reach the listener, so the count stays at one.
    EXPECT_EQ(listener.equips, 1);

    // Taking off the first moves the others forward, on the pet and on the slots alike.
    popup->selectSkill(kBite);
    popup->onUnequip(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(equipped(pet), (std::vector<unsigned>{kFlameTongue, kThickHide, 0, 0, 0}));
    const auto slots = popup->getSlotSkillIds();
    EXPECT_EQ(std::vector<unsigned>(slots.begin(), slots.end()),
              (std::vector<unsigned>{kFlameTongue, kThickHide, 0, 0, 0}));
    // Taking off notifies through the same callback as equipping: one equip and one removal make
    // two.
    EXPECT_EQ(listener.equips, 2);
}

TEST_F(KivPetSkillLayerTest, RowsShowLockLearnedAndEquippedStates) {
    Pet* pet = addPet(kEmberfox);  // level 1: Howl Wave (unlock level 5) locked
    pet->studySkill(static_cast<int>(kThickHide));
    ASSERT_NE(open(pet), nullptr);
    popup->selectSkill(kThickHide);
    struct Case {
        // Views 1 to 3 and name tags 5 to 8 are two sets with one visible member each. View 3 is
        // locked, 2 equipped, 1 neither; 12004 is unlocked but not learned, so it shares view 1
        // and carries the mark.
        unsigned skillId;
        int shownView;
        bool notLearnedMark;
        int nameTag;
    } cases[] = {
        {kHowlWave, 3, false, 6},
        {kBite, 2, false, 8},
        {kThickHide, 1, false, 7},  // selected
        {12004, 1, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        const PetSkillCtrl* row = nullptr;
        for (const PetSkillCtrl& r : popup->getSkillRows())
            if (r.skillId == c.skillId)
                row = &r;
        ASSERT_NE(row, nullptr);
        for (int view = 1; view <= 3; ++view)
            EXPECT_EQ(row->root->getChildByTag(view)->isVisible(), view == c.shownView) << view;
        // The mark counts only together with its parent view, so a flag left on under a hidden
        // view does not matter.
        EXPECT_EQ(row->normalView->isVisible() && row->notLearnedMark->isVisible(), c.notLearnedMark);
        for (int tag = 5; tag <= 8; ++tag)
            EXPECT_EQ(row->root->getChildByTag(tag)->isVisible(), tag == c.nameTag) << tag;
    }
}

TEST_F(KivPetSkillLayerTest, TheListHeightCountsOnlyGroupsWithSkills) {
    Pet* pet = addPet(kEmberfox);  // groups 1 (Bite, Glint Dive), 2 (Howl Wave, Flame Tongue), 3 (Thick Hide)
    ASSERT_NE(open(pet), nullptr);
    for (int group : {0, 4, 5, 6})
        EXPECT_TRUE(popup->getGroupSkills(group).empty()) << group;
    // A skill row takes 57 and a group with skills 71, less 35 once: 185 * 2 + 128 - 35 = 463.
    // Counting an empty group would add 71.
    const float height = (57 * 2 + 71) * 2 + (57 + 71) - 35;
    EXPECT_FLOAT_EQ(popup->getListView()->getContentSize().height, height);
    EXPECT_EQ(popup->getSkillRows().size(), 5u);
    // The first header sits 20 below the top, its first row 48 below it.
    EXPECT_FLOAT_EQ(popup->getSkillRows().front().root->getPositionY(), height - 20 - 48);
}

TEST_F(KivPetSkillLayerTest, ArrowsStepRoundThePetsAndCloseTellsTheListener) {
    Pet* first = addPet(kEmberfox);
    Pet* second = addPet(kTidepup);
    Pet* third = addPet(kEmberfox);
    ASSERT_NE(open(first), nullptr);
    // Stepping back from the first pet wraps to the last, and stepping on from there wraps to the
    // first. First and third share a pet id, so the pointers tell them apart.
    popup->onLastPetSkill(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getPet(), third);
    popup->onNextPetSkill(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getPet(), first);
    popup->onNextPetSkill(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getPet(), second);
    // Changing the pet also moves the selection, to the new pet's first equipped skill.
    EXPECT_EQ(popup->getSelectedSkillId(), second->getEquipSkillId(0));

    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(listener.backs, 1);
    EXPECT_EQ(findInRoot<KivPetSkillLayer>(), nullptr);
}

}  // namespace
