/*
 * Checks a monster's bar: level, name, hit point fill and text, and a row of buff icons. SetUp
 * puts a fresh bar on the scene, and the helpers turn its state into plain vectors that can be
 * compared in one go. The buff tests add and remove icons by buff id and expect the row to stay
 * packed from slot 0, with id 0 marking an empty slot.
 */
#include "kiv/KivMonsterHpCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BuffDb.h"
#include "game/kiv/KivRoleWidgetTestSupport.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

// Five packaged images, one per buff id below, so a shifted icon can be told apart.
const char* const kIcons[] = {"program/ui_main.png", "program/ui_btn.png", "program/ui_btn_down.png",
                              "program/ui_tips_bg.png", "program/ui_box_bg.png"};

class KivMonsterHpCtrlTest : public rolewidgettest::WidgetFixture {
protected:
    void SetUp() override {
        // Must come first, since the bar is added to the scene that the base fixture provides.
        rolewidgettest::WidgetFixture::SetUp();
        bar = KivMonsterHpCtrl::layer();
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
    }

    // Buff id n (1 to 5) has icon n - 1; higher ids reuse them.
    static BuffDbInfo buff(unsigned id) {
        BuffDbInfo info;
        info.id = id;
        info.icon = kIcons[(id - 1) % 5];
        return info;
    }
    // Relies on the texture cache returning the same texture for the same path, so comparing
    // pointers tells which icon a slot shows.
    static ox::Texture2D* iconOf(unsigned id) {
        return ox::TextureCache::getInstance()->addImage(buff(id).icon);
    }

    // Lists the buff ids from left to right, as a copy that later changes to the bar do not touch.
    std::vector<unsigned> slots() const {
        std::vector<unsigned> ids;
        for (int i = 0; i < KivMonsterHpCtrl::kBuffSlots; ++i)
            ids.push_back(bar->getBuffIdOfSlot(i));
        return ids;
    }
    std::vector<bool> shownSlots() const {
        std::vector<bool> shown;
        for (int i = 0; i < KivMonsterHpCtrl::kBuffSlots; ++i)
            shown.push_back(bar->getBuffSlot(i)->isVisible());
        return shown;
    }
    std::string text(const char* member) const {
        return dynamic_cast<ox::LabelTTF*>(bar->getChildByName(member))->getString();
    }

    KivMonsterHpCtrl* bar = nullptr;
};

TEST_F(KivMonsterHpCtrlTest, OpensWithLevelNameAndBuffsHidden) {
    EXPECT_FALSE(bar->getChildByName("level")->isVisible());
    EXPECT_FALSE(bar->getChildByName("name")->isVisible());
    // The literal 6 also pins the number of slots: another kBuffSlots would give a vector of
    // another length.
    EXPECT_EQ(shownSlots(), std::vector<bool>(6, false));
    bar->setLevel(12);
    bar->setName("Mossback");
    EXPECT_EQ(text("level"), "lv12");
    EXPECT_EQ(text("name"), "Mossback");
    EXPECT_TRUE(bar->getChildByName("level")->isVisible());
    EXPECT_TRUE(bar->getChildByName("name")->isVisible());
}

TEST_F(KivMonsterHpCtrlTest, TheFillAndTextFollowTheHp) {
    struct Case {
        int hp;
        int maxHp;
        float ratio;
        const char* shown;
    };
    const Case cases[] = {
        {100, 100, 1.0f, "100/100"},
        {50, 100, 0.5f, "50/100"},
        {1, 3, 1.0f / 3, "1/3"},
        {0, 250, 0, "0/250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The ratio and the numbers are passed in separate calls, so both are needed before the
        // checks. The casts keep 1 of 3 from becoming 0 by integer division.
        bar->setHpRatio(static_cast<float>(c.hp) / static_cast<float>(c.maxHp));
        bar->setHp(c.hp, c.maxHp);
        EXPECT_FLOAT_EQ(bar->getHpRatio(), c.ratio);
        // The fill shrinks by its horizontal scale alone; its height must stay at 1.
        EXPECT_FLOAT_EQ(bar->getChildByName("fg")->getScaleX(), c.ratio);
        EXPECT_FLOAT_EQ(bar->getChildByName("fg")->getScaleY(), 1);
        EXPECT_EQ(text("hp"), c.shown);
    }
}

TEST_F(KivMonsterHpCtrlTest, BuffIconsFillFromTheLeftAndCloseUpWhenOneGoes) {
    struct Case {
        const char* what;
        std::vector<unsigned> added;
        std::vector<unsigned> removed;
        std::vector<unsigned> slots;
    };
    // In added, id 0 stands for a buff without an icon; in slots it means empty. With 5, 7, 9
    // shown, removing 7 moves 9 from slot 2 to slot 1 and empties slot 2.
    const Case cases[] = {
        {"three in order", {5, 7, 9}, {}, {5, 7, 9, 0, 0, 0}},
        {"the middle one goes", {5, 7, 9}, {7}, {5, 9, 0, 0, 0, 0}},
        {"the first one goes", {1, 2, 3}, {1}, {2, 3, 0, 0, 0, 0}},
        {"the last of six goes", {1, 2, 3, 4, 5, 6}, {6}, {1, 2, 3, 4, 5, 0}},
        {"a seventh is not shown", {1, 2, 3, 4, 5, 6, 7}, {}, {1, 2, 3, 4, 5, 6}},
        {"the unshown seventh going changes nothing", {1, 2, 3, 4, 5, 6, 7}, {7}, {1, 2, 3, 4, 5, 6}},
        {"an icon-less buff takes no slot", {1, 0, 3}, {}, {1, 3, 0, 0, 0, 0}},
        {"the freed slot takes the next buff", {1, 2, 3}, {2}, {1, 3, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop runs over a copy, because each removal shifts the icons that remain.
        for (unsigned id : slots())
            bar->removeBuffIcon(id);
        // Also shows that a seventh buff is dropped, not queued: after ids 1 to 6 are removed, a
        // waiting 7 would turn up here.
        ASSERT_EQ(slots(), std::vector<unsigned>(6, 0));
        for (unsigned id : c.added) {
            if (id == 0) {
                // The icon text "0" marks a buff without a picture. It keeps the nonzero id 8, so
                // if it did take a slot, the comparison would show it.
                BuffDbInfo plain = buff(8);
                plain.icon = "0";
                bar->addBuffIcon(plain);
            } else {
                bar->addBuffIcon(buff(id));
            }
        }
        for (unsigned id : c.removed)
            bar->removeBuffIcon(id);
        EXPECT_EQ(slots(), c.slots);
        for (int i = 0; i < KivMonsterHpCtrl::kBuffSlots; ++i) {
            EXPECT_EQ(bar->getBuffSlot(i)->isVisible(), c.slots[i] != 0) << "slot " << i;
            if (c.slots[i] != 0) {
                EXPECT_EQ(bar->getBuffSlot(i)->getTexture(), iconOf(c.slots[i])) << "slot " << i;
                // The rectangle is checked as well as the texture, because a slot that kept the
                // rectangle of its previous icon would show the new one at the wrong size.
                const ox::Size full = iconOf(c.slots[i])->getContentSize();
                EXPECT_EQ(bar->getBuffSlot(i)->getTextureRect().size, full) << "slot " << i;
            }
        }
    }
}

TEST_F(KivMonsterHpCtrlTest, AnIconThatDoesNotLoadTakesNoSlot) {
    kivtest::Log log;
    BuffDbInfo broken = buff(4);
    broken.icon = "icon/no_such_buff.png";
    bar->addBuffIcon(broken);
    // A good buff added after the broken one must land in slot 0, which proves that no gap was
    // left.
    bar->addBuffIcon(buff(2));
    EXPECT_EQ(slots(), (std::vector<unsigned>{2, 0, 0, 0, 0, 0}));
}

}  // namespace
