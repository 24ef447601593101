/*
 * Drives the jewel row and the attribute panel of the jewel pages directly, with an assister or a
 * piece of equipment as the target. A row is made for a target, a hole and a jewel; its fit button
 * moves one jewel from the shared bag into the hole, provided the hole is empty and the row's kind
 * suits the target. The bag announces the change to its handlers, while the row's own listener
 * stays silent.
 */
#include "hero/KivJewelItemLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "BItemBox.h"
#include "game/battle/TeamScreenTestSupport.h"
#include "hero/BEquipmentInfo.h"
#include "hero/KivJewelAttrItemLayer.h"
#include "kiv/KivEquipmentCtrl.h"

namespace {

constexpr unsigned kTouchUpInside = 32;
constexpr unsigned kHpChip = 100001;  // +50 HP
constexpr unsigned kSwiftChip = 100101;

struct Listener final : JewelItemChangeEvent {
    void onAJewelItemChange() override { ++calls; }
    int calls = 0;
};

// Counts the inventory's item changes, as the jewel pages hear them.
struct BagListener final : BItemBoxEvent {
    void onItemBoxItemChanged() override { ++changes; }
    int changes = 0;
};

class KivJewelItemLayerTest : public teamtest::TeamScreenFixture {
protected:
    void SetUp() override {
        teamtest::TeamScreenFixture::SetUp();
        EquipmentManager::createInstance();
        // The chips go in before the handler is registered, so this change isn't counted.
        BItemBox::getInstance()->addItem(kHpChip, 2, false);
        BItemBox::getInstance()->addEventHandler(&bag);
    }
    void TearDown() override {
        // The handler is a member of the fixture and dies with it, so the bag has to let go of it
        // first.
        BItemBox::getInstance()->removeEventHandler(&bag);
        teamtest::TeamScreenFixture::TearDown();
    }

    Listener listener;
    BagListener bag;
};

TEST_F(KivJewelItemLayerTest, TheRowShowsTheJewelWithTheOwnedCount) {
    KivJewelItemLayer* row = KivJewelItemLayer::layer(assister(5001), 0, kHpChip, &listener);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(named(row, "name")), "Red chip");
    const auto* cell = dynamic_cast<const KivEquipmentCtrl*>(named(row, "equip_ctrl"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getItemId(), kHpChip);
    EXPECT_EQ(cell->getCount(), 2);
}

TEST_F(KivJewelItemLayerTest, TheFitButtonFillsAnEmptyHoleOfItsKindOfTarget) {
    BEquipmentInfo equipment;
    equipment.setEquip(20001, 1);
    struct Case {
        const char* what;
        bool forAssister;
        RoleJewelType type;
        unsigned alreadyThere;  // in hole 2 before the press
        bool fits;
    } cases[] = {
        {"equipment, the default kind", false, ROLE_JEWEL_TYPE_EQUIPMENT, 0, true},
        {"assister", true, ROLE_JEWEL_TYPE_ASSISTER, 0, true},
        {"assister row left at the default kind", true, ROLE_JEWEL_TYPE_EQUIPMENT, 0, false},
        {"spirit: its page fits it", true, ROLE_JEWEL_TYPE_SPIRIT, 0, false},
        {"occupied hole", true, ROLE_JEWEL_TYPE_ASSISTER, kSwiftChip, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Assister* target = assister(5001);
        // The assister and the equipment live on through all the cases, so hole 2 is emptied on
        // both before a case sets it up.
        target->removeJewel(2);
        equipment.removeJewel(2);
        if (c.alreadyThere)
            target->setJewel(2, c.alreadyThere);
        BItemBox* box = BItemBox::getInstance();
        // Read again for each case, because the fitting ones use up chips.
        const int before = box->getItemCount(kHpChip);
        bag.changes = 0;
        // The overload picks the kind of target, but the row's jewel type doesn't follow from it.
        // An assister row has to be given its type, or the press does nothing.
        KivJewelItemLayer* row = c.forAssister ? KivJewelItemLayer::layer(target, 2, kHpChip, &listener)
                                               : KivJewelItemLayer::layer(&equipment, 2, kHpChip, &listener);
        row->setRoleJewelType(c.type);
        row->onEquip(nullptr, kTouchUpInside);
        const unsigned inHole = c.forAssister ? target->getJewel(2).id : equipment.getJewel(2).id;
        // An occupied hole keeps its swift chip: the press neither replaces it nor returns it to
        // the bag.
        EXPECT_EQ(inHole, c.fits ? kHpChip : c.alreadyThere);
        EXPECT_EQ(box->getItemCount(kHpChip), before - (c.fits ? 1 : 0));
        EXPECT_EQ(bag.changes, c.fits ? 1 : 0) << "the bag tells the page";
        EXPECT_EQ(listener.calls, 0) << "the row never does";
    }
}

TEST_F(KivJewelItemLayerTest, AJewelNoLongerInTheBagIsNotFitted) {
    KivJewelItemLayer* row = KivJewelItemLayer::layer(assister(5001), 0, kHpChip, &listener);
    row->setRoleJewelType(ROLE_JEWEL_TYPE_ASSISTER);
    // Both chips go after the row was built with them, so the press has to look into the bag again
    // and not rely on the count it showed.
    BItemBox::getInstance()->deleteItem(kHpChip, 2);
    row->onEquip(nullptr, kTouchUpInside);
    EXPECT_EQ(assister(5001)->getJewel(0).id, 0u);
}

TEST_F(KivJewelItemLayerTest, TheBonusPanelWritesEveryAttribute) {
    KivJewelAttrItemLayer* panel = KivJewelAttrItemLayer::layer();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->getContentHeight(), 0);
    RoleBattleAttrInfo attrs;
    attrs.addAttr(Add_Attr_Hp, 50);
    attrs.addAttr(Add_Attr_EvadeRate, 3);
    attrs.addAttr(Add_Attr_CriticalStrikeRate, 4);
    attrs.addAttr(Add_Attr_EarthDefense, 7);
    // Attributes that were never added are written too, as 0: speed shows "0" here, not an empty
    // label.
    panel->updateUi(attrs);
    struct Case {
        const char* label;
        const char* value;
    } cases[] = {{"hp", "50"},
                 {"evade_rate", "3"},
                 {"critical_strike_rate", "4"},
                 {"earth_defence", "7"},
                 {"speed", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(text(named(panel, c.label)), c.value) << c.label;
    // With no equipment the panel goes back to zeros, so the 50 HP written above don't linger.
    panel->setBEquipmentInfo(nullptr);
    EXPECT_EQ(text(named(panel, "hp")), "0");
}

}  // namespace
