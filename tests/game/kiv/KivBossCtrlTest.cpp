/*
 * Checks a preview box that shows one role's or monster's animated figure, either an armature or a
 * skeleton, centred and optionally shrunk to fit. The fixture writes small animation files and
 * database rows whose sizes make each case easy to compute, then puts one preview into the scene.
 * initMonster looks up the monster's role and ends in the same kind of figure as initRole, and
 * each new figure replaces the one before. The fit flag is kept in the preview from one call to
 * the next. Failed lookups are checked through the error log.
 */
#include "kiv/KivBossCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "RoleDb.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "battle/MonsterAiDb.h"
#include "game/kiv/KivRoleWidgetTestSupport.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Builds the smallest armature the preview can play: an "idle" and a "run" movement and one
// texture. The texture's width and height serve as the figure's size in the fitting cases.
std::string armatureFile(const std::string& name, int width, int height) {
    return "{\"armature_data\": [{\"name\": \"" + name + "\"}], \"animation_data\": [{\"name\": \"" + name +
           "\", \"mov_data\": [{\"name\": \"idle\", \"dr\": 20}, {\"name\": \"run\", \"dr\": 10}]}], "
           "\"texture_data\": [{\"name\": \"body\", \"width\": " +
           std::to_string(width) + ", \"height\": " + std::to_string(height) + "}]}";
}

class KivBossCtrlTest : public rolewidgettest::WidgetFixture {
protected:
    void SetUp() override {
        rolewidgettest::WidgetFixture::SetUp();
        package(
            "CREATE TABLE role(id INTEGER, name TEXT, small_icon TEXT, big_icon TEXT, armature TEXT,"
            " half_box_x INTEGER, half_box_y INTEGER, use_aabb INTEGER, armature_type INTEGER);"
            "INSERT INTO role VALUES(1,'Big','s.png','b.png','big',30,60,1,0);"
            "INSERT INTO role VALUES(2,'Small','s.png','b.png','small',30,60,1,0);"
            "INSERT INTO role VALUES(3,'Wide','s.png','b.png','wide',30,60,1,0);"
            "INSERT INTO role VALUES(4,'Tall','s.png','b.png','tall',30,60,1,1);"
            "INSERT INTO role VALUES(5,'Odd','s.png','b.png','big',30,60,1,2);"
            "INSERT INTO role VALUES(6,'Lost','s.png','b.png','lost',30,60,1,0);"
            "CREATE TABLE monster_ai (id INTEGER, roleId INTEGER, arrestPetId INTEGER, level INTEGER,"
            " exp INTEGER, coin INTEGER, power INTEGER, stealItem1 INTEGER, stealItem2 INTEGER,"
            " stealItem3 INTEGER, stealCoin INTEGER, skill_1 TEXT, skill_2 TEXT, skill_3 TEXT);"
            "INSERT INTO monster_ai VALUES(40011, 2, 0, 3, 20, 8, 0, 0, 0, 0, 5, '0', '0', '0');");
        // Role 6 names the armature "lost", for which no file is written. Role 4 has armature type
        // 1, so its animation comes from the spine folder.
        writeFile("armature/big.ExportJson", armatureFile("big", 300, 400));
        writeFile("armature/small.ExportJson", armatureFile("small", 100, 80));
        writeFile("armature/wide.ExportJson", armatureFile("wide", 480, 120));
        writeFile("spine/tall.json",
                  "{\"skeleton\": {\"width\": 120, \"height\": 500}, \"bones\": [{\"name\": "
                  "\"root\"}], \"animations\": {\"idle\": {}, \"run\": {}}}");
        writeFile("spine/tall.atlas", "tall.png\nsize: 64,64\n");
        RoleDb::createInstance();
        MonsterAiDb::createInstance();
        preview = KivBossCtrl::layer();
        ASSERT_NE(preview, nullptr);
        scene->addChild(preview);
    }
    void TearDown() override {
        // The base is torn down first, so the databases and the loaded armature data are still
        // there while it runs.
        rolewidgettest::WidgetFixture::TearDown();
        MonsterAiDb::deleteInstance();
        RoleDb::deleteInstance();
        ox::ArmatureDataManager::destroyInstance();
    }

    KivBossCtrl* preview = nullptr;
};

TEST_F(KivBossCtrlTest, TheFigureStandsCentredInTheBoxAndShrinksToFitWhenAsked) {
    struct Case {
        const char* what;
        unsigned roleId;
        bool fit;
        bool skeleton;
        float scale;
        // It is half of what the height leaves free, (240 - height x scale) / 2, and goes negative
        // when an unfitted figure is taller than the box: (240 - 400) / 2 = -80.
        float y;  // the figure's foot in the 240 x 240 box
    };
    // The fitted scale is the smallest of 240 / width, 240 / height and 1. For 300 x 400 that is
    // the smaller of 0.8 and 0.6, so 0.6 and a foot at 0; for 480 x 120 it is 0.5, leaving a
    // height of 60 and a foot at 90. The 100 x 80 figure keeps scale 1, because fitting never
    // enlarges.
    const Case cases[] = {
        {"larger than the box, fitted by its height", 1, true, false, 0.6f, 0},
        {"larger than the box, not fitted", 1, false, false, 1, -80},
        {"smaller than the box", 2, true, false, 1, 80},
        {"wider than the box, fitted by its width", 3, true, false, 0.5f, 90},
        {"a skeleton, fitted", 4, true, true, 0.48f, 0},
        {"a skeleton, not fitted", 4, false, true, 1, -130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same preview serves all the cases, so each call must also remove the figure of the
        // case before; the count of children below would otherwise grow.
        preview->initRole(c.roleId, c.fit);
        EXPECT_EQ(preview->isFit(), c.fit);
        ox::Node* figure = preview->getFigure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getParent(), preview->getIconContainer());
        EXPECT_EQ(preview->getIconContainer()->getChildrenCount(), 1u) << "one animation at a time";
        EXPECT_EQ(preview->getSkeletonAnimation() != nullptr, c.skeleton);
        EXPECT_EQ(preview->getArmature() != nullptr, !c.skeleton);
        EXPECT_FLOAT_EQ(figure->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(figure->getScaleY(), c.scale);
        EXPECT_FLOAT_EQ(figure->getPositionX(), 120);
        // Compared with a tolerance, because a scale such as 0.48 has no exact float value and 500
        // x 0.48 may miss 240 by a hair.
        EXPECT_NEAR(figure->getPositionY(), c.y, 1e-3);
        if (c.skeleton) {
            ASSERT_NE(preview->getSkeletonAnimation()->getCurrent(0), nullptr);
        } else {
            EXPECT_EQ(preview->getArmature()->getAnimation()->getCurrentMovementID(), "idle");
        }
    }
}

// Role 1 is 400 high, so the scale tells the flag's state: 0.6 when fitting is on and 1 when it is
// off.
TEST_F(KivBossCtrlTest, WithoutTheFitArgumentTheLastFitFlagStays) {
    preview->initRole(1, true);
    preview->initRole(1);
    EXPECT_FLOAT_EQ(preview->getFigure()->getScaleX(), 0.6f);
    // This preview is not added to a scene, so the RefPtr is what keeps it alive.
    ox::RefPtr<KivBossCtrl> fresh(KivBossCtrl::layer());
    fresh->initRole(1);
    EXPECT_FLOAT_EQ(fresh->getFigure()->getScaleX(), 1) << "a new preview does not fit";
}

TEST_F(KivBossCtrlTest, AMonsterShowsItsRole) {
    preview->initMonster(40011);
    // Monster 40011 has role 2 in its row, and that role's armature is "small".
    ASSERT_NE(preview->getArmature(), nullptr);
    EXPECT_EQ(preview->getArmature()->getName(), "small");
    preview->initMonster(0);
    EXPECT_EQ(preview->getArmature()->getName(), "small") << "0 leaves the preview as it was";
}

// Role 2 is an armature and role 4 a skeleton, so one setter has to reach whichever kind is on
// show at the moment.
TEST_F(KivBossCtrlTest, OpacityGoesToTheFigureShown) {
    preview->initRole(2);
    preview->setArmatureOpacity(100);
    EXPECT_EQ(preview->getArmature()->getOpacity(), 100);
    preview->initRole(4);
    preview->setArmatureOpacity(40);
    EXPECT_EQ(preview->getSkeletonAnimation()->getOpacity(), 40);
}

TEST_F(KivBossCtrlTest, ARoleWithoutAUsableAnimationShowsNothingAndSaysWhy) {
    struct Case {
        const char* what;
        unsigned roleId;
        unsigned monsterId;
    };
    // A monster id other than 0 sends the case through initMonster, otherwise initRole is used.
    // Role 5 points to the existing "big" file, so only its armature type 2 can be the reason for
    // its failure.
    const Case cases[] = {
        {"no such role", 99, 0},
        {"an armature type other than 0 and 1", 5, 0},
        {"a missing armature file", 6, 0},
        {"no such monster", 0, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows a good figure first, so a null figure afterwards proves that the old one was
        // cleared. The log is opened after this call and holds only what the failing one reports.
        preview->initRole(2);
        kivtest::Log log;
        if (c.monsterId)
            preview->initMonster(c.monsterId);
        else
            preview->initRole(c.roleId);
        EXPECT_FALSE(log.errors.empty());
        // For the unknown monster only the logged error is required; what the preview shows
        // afterwards is left open here.
        if (!c.monsterId) {
            EXPECT_EQ(preview->getFigure(), nullptr);
            EXPECT_EQ(preview->getIconContainer()->getChildrenCount(), 0u);
        }
    }
}

}  // namespace
