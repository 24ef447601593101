/*
 * Checks the card that shows a role's level, name, gained experience and a growing experience bar.
 * SetUp packages a small database with one role and rebuilds the role tables before the card is
 * made. Each case then fills the same card through initialize, and the bar is read at the start,
 * midway and at the end of its growth.
 */
#include "kiv/KivPlayerCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "BRoleInfo.h"
#include "game/RoleTestSupport.h"
#include "game/kiv/KivRoleWidgetTestSupport.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

using roletest::levelStart;

class KivPlayerCtrlTest : public rolewidgettest::WidgetFixture {
protected:
    void SetUp() override {
        rolewidgettest::WidgetFixture::SetUp();
        package(roletest::batch(
            roletest::roleExpTable() + roletest::battleRoleSchema() +
            roletest::battleRole(3001, "1.0", 10, 10, 10, 10, 10) + roletest::roleSchema() +
            "INSERT INTO role VALUES(3001,'Mossback','program/ui_btn.png','b.png','arm',30,60,1,0);"));
        // The level table makes itself on first use; one left by an earlier test would hold other rows.
        roletest::deleteRoleTables();
        // The tables must exist before a role is initialised from them, and TearDown deletes them
        // again so that later tests do not inherit these rows.
        roletest::createRoleTables();
        card = KivPlayerCtrl::layer();
        ASSERT_NE(card, nullptr);
        scene->addChild(card);
    }
    void TearDown() override {
        rolewidgettest::WidgetFixture::TearDown();
        roletest::deleteRoleTables();
    }

    std::string text(const char* member) const {
        return dynamic_cast<ox::LabelTTF*>(card->getChildByName(member))->getString();
    }

    KivPlayerCtrl* card = nullptr;
};

TEST_F(KivPlayerCtrlTest, FillsTheCardAndGrowsTheBarToTheNewExperience) {
    // The bar shows the part of the current level already earned: 25 of 100 gives 0.25, and 30
    // past the start of level 2 gives 30 / 150 = 0.2. At the highest level it is full from the
    // beginning and does not grow.
    struct Case {
        const char* what;
        int totalExp;
        int gain;
        bool levelledUp;
        const char* level;
        float bar;  // the bar's length once grown
        bool grows;
    };
    // Level 1 takes 100 experience, level 2 150 more; 60 is the highest level.
    const Case cases[] = {
        {"a quarter into level 1", 25, 25, false, "1", 0.25f, true},
        {"just up to level 2", levelStart(2) + 30, 80, true, "2", 30.0f / 150, true},
        {"the start of a level", levelStart(5), 10, true, "5", 0, true},
        {"the highest level", levelStart(60) + 10, 500, false, "60", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BRoleInfo role;
        role.init(3001);
        role.setExp(c.totalExp);
        // The card is reused from case to case, so initialize must replace everything the case
        // before left, including the upgrade mark and the bar's scale.
        card->initialize(&role, "Mossback", c.gain, c.levelledUp);
        EXPECT_EQ(text("level"), c.level);
        EXPECT_EQ(text("name"), "Mossback");
        EXPECT_EQ(text("exp_label"), "EXP+" + std::to_string(c.gain));
        EXPECT_EQ(card->getChildByName("upgrade")->isVisible(), c.levelledUp);
        EXPECT_FLOAT_EQ(KivPlayerCtrl::expBarRatio(role), c.bar);
        ox::Node* bar = card->getExpLayer();
        EXPECT_FLOAT_EQ(bar->getScaleX(), c.grows ? 0 : 1);
        frames(30);
        // Midway the bar must lie strictly between empty and its final length. A final length of 0
        // leaves no room between the two, so that case is skipped.
        if (c.grows && c.bar > 0) {
            EXPECT_GT(bar->getScaleX(), 0);
            EXPECT_LT(bar->getScaleX(), c.bar);
        }
        // Brings the total to 65 frames, by which time the growth must have ended.
        frames(35);
        EXPECT_NEAR(bar->getScaleX(), c.bar, 1e-5);
        EXPECT_FLOAT_EQ(bar->getScaleY(), 1);
        auto* icon = dynamic_cast<ox::Sprite*>(card->getChildByName("role_icon"));
        EXPECT_EQ(icon->getTexture(), ox::TextureCache::getInstance()->addImage("program/ui_btn.png"));
    }
}

}  // namespace
