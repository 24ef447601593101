// The roster's attribute panel: the pet's own values in their labels, and a bonus beside a value only when
// its jewels and skills add something.
#include "Pet/KivPetColumnsAttrLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"

namespace {

// A jewel that takes 30 defence away.
constexpr const char* kTestJewel =
    "INSERT INTO jewel VALUES (109001, 10, 0, 1, 0, 'Cracked chip', 'icon/jewel_100301.png', '', 0, 0, 0, 0, '',"
    " 0, 0, 1, 0, 0, 0, 4, -30);";

// Each battle label and the field it shows.
struct BattleLabel {
    const char* value;
    const char* bonus;
    // A pointer to member lets one loop read the matching value with .* instead of naming nineteen
    // fields one after another.
    int32_t RoleBattleAttrInfo::*field;
};
// These names are used to look the labels up on the panel, so they must match it letter for
// letter, whatever their spelling. A bonus label is named like its value label with a 1 added. The
// order counts too, because shownBonuses reports in it and a test compares the whole list.
const std::vector<BattleLabel> kBattleLabels = {
    {"hp", "hp1", &RoleBattleAttrInfo::hp},
    {"physics_attack", "physics_attack1", &RoleBattleAttrInfo::ad},
    {"magic_attack", "magic_attack1", &RoleBattleAttrInfo::ap},
    {"ad_defence", "ad_defence1", &RoleBattleAttrInfo::adDefense},
    {"ap_defence", "ap_defence1", &RoleBattleAttrInfo::apDefense},
    {"speed", "speed1", &RoleBattleAttrInfo::speed},
    {"evade_rate", "evade_rate1", &RoleBattleAttrInfo::evadeRate},
    {"critical_strike_rate", "critical_strike_rate1", &RoleBattleAttrInfo::criticalStrikeRate},
    {"steel_blood_magic", "steel_blood_magic1", &RoleBattleAttrInfo::steelBloodMagic},
    {"steel_blood_physic", "steel_blood_physic1", &RoleBattleAttrInfo::steelBloodPhysic},
    {"sleep_defence", "sleep_defence1", &RoleBattleAttrInfo::sleepDefense},
    {"stun_defence", "stun_defence1", &RoleBattleAttrInfo::stunDefense},
    {"poison_defence", "poison_defence1", &RoleBattleAttrInfo::poisonDefense},
    {"pertrifyd_defence", "pertrifyd_defence1", &RoleBattleAttrInfo::petrifydDefense},
    {"metal_defence", "metal_defence1", &RoleBattleAttrInfo::metalDefense},
    {"wood_defence", "wood_defence1", &RoleBattleAttrInfo::woodDefense},
    {"water_defence", "water_defence1", &RoleBattleAttrInfo::waterDefense},
    {"fire_defence", "fire_defence1", &RoleBattleAttrInfo::fireDefense},
    {"earth_defence", "earth_defence1", &RoleBattleAttrInfo::earthDefense},
};

class KivPetColumnsAttrLayerTest : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first. The jewel's row then goes into data.db before a test
        // body puts that jewel into a pet.
        pettest::PetScreenFixture::SetUp();
        gametest::makeDbRows(writablePath("data.db"), kTestJewel);
    }

    // The bonus labels shown, by name.
    static std::vector<std::string> shownBonuses(const ox::Node* panel) {
        // Each entry is the label's name, a space and its text: a label reading "+ 20" becomes
        // "physics_attack1 + 20". Hidden labels are left out, so an empty list means that no bonus
        // shows.
        std::vector<std::string> names;
        for (const BattleLabel& row : kBattleLabels)
            if (shown(named(panel, row.bonus)))
                names.push_back(std::string(row.bonus) + " " + label(panel, row.bonus));
        return names;
    }
};

TEST_F(KivPetColumnsAttrLayerTest, ValuesGoToTheirLabelsAndNoBonusShowsWithoutAdditions) {
    // Emberfox at level 12: its two starting skills add nothing.
    Pet* pet = addPet(3001, 12);
    KivPetColumnsAttrLayer* panel = open(KivPetColumnsAttrLayer::layer());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getContent(), nullptr);
    EXPECT_GT(panel->getContent()->getContentSize().height, 0);
    // The panel is created without a pet. This call fills it and can be repeated for another pet
    // on the same panel.
    panel->updateUi(pet);

    const RoleAttrInfo own = pet->getRoleInfo().getAttrInfo();
    // The label names do not follow the field names: "strength" shows the defence value, while the
    // strength value goes to "power". "endurance" shows stamina and "quick" shows dexterity.
    const struct {
        const char* name;
        float value;
    } base[] = {{"endurance", own.stamina},
                {"power", own.strength},
                {"magic", own.magic},
                {"strength", own.defence},
                {"quick", own.dexterity}};
    for (const auto& row : base) {
        SCOPED_TRACE(row.name);
        char expected[32];
        // The five base values are printed with one decimal, so 12 would read "12.0". The battle
        // values below are whole numbers.
        std::snprintf(expected, sizeof expected, "%0.1f", static_cast<double>(row.value));
        EXPECT_EQ(label(panel, row.name), expected);
    }
    for (const BattleLabel& row : kBattleLabels) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(label(panel, row.value), std::to_string(own.battleAttr.*row.field));
    }
    // Makes sure that at least one compared value is not simply zero.
    EXPECT_GT(own.battleAttr.hp, 0);
    EXPECT_TRUE(shownBonuses(panel).empty());
}

// Two jewels raise a value and one lowers it. The lowered defence must not appear as a bonus, so
// the list holds exactly two entries, in the order of the label table.
TEST_F(KivPetColumnsAttrLayerTest, OnlyBonusesAboveZeroShowBesideTheirValues) {
    Pet* pet = addPet(3001, 5);
    pet->setJewel(0, 100001);  // hp +50
    pet->setJewel(1, 100201);  // attack +20
    pet->setJewel(2, 109001);  // defence -30
    pet->studySkill(11003);    // a passive skill raising maximum HP
    KivPetColumnsAttrLayer* panel = open(KivPetColumnsAttrLayer::layer());
    ASSERT_NE(panel, nullptr);
    panel->updateUi(pet);

    const int hpBonus = pet->getAddBattleAttrInfo().hp;
    // The jewel alone gives 50, so a larger sum proves that the passive skill is counted as well.
    // The exact sum is read from the pet because it depends on the skill's own data.
    EXPECT_GT(hpBonus, 50);
    EXPECT_EQ(shownBonuses(panel),
              (std::vector<std::string>{"hp1 + " + std::to_string(hpBonus), "physics_attack1 + 20"}));

    // Another pet without additions hides them again.
    Pet* plain = addPet(3002);
    // The panel still carries the first pet's bonuses, so the update has to hide them and not
    // merely skip them.
    panel->updateUi(plain);
    EXPECT_TRUE(shownBonuses(panel).empty());
}

}  // namespace
