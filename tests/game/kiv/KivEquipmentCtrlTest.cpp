/*
 * Exercises an item cell by building it from its layout, initialising it with item ids, counts and
 * flags, and reading back its child nodes. Presses go straight to the cell's select handler, apart
 * from one real tap; touch-down may put a tip into the running scene and touch-up takes it out
 * again, unless a delegate claims the press first. The award effect is followed frame by frame,
 * since its sprites and text are also children of the scene. Tests that open tips or play effects
 * therefore need the cell inside the scene before they start.
 */
#include "kiv/KivEquipmentCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Director.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "label/Utf8.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrame.h"
#include "sprite/SpriteFrameCache.h"

namespace {

class KivEquipmentCtrlTest : public toolkittest::ToolkitFixture {
protected:
    // Puts the cell in the scene before initialising it, because its tips and award effects become
    // children of that scene. The first flag turns tips on, and the owned count is off. Returns
    // null when the layout gives no cell, so callers can assert on the result.
    KivEquipmentCtrl* openCell(unsigned itemId, int count, const ox::Vec2& at = ox::Vec2(400, 300)) {
        KivEquipmentCtrl* cell = KivEquipmentCtrl::layer();
        if (!cell)
            return nullptr;
        cell->setPosition(at);
        scene->addChild(cell);
        cell->initialize(itemId, count, true, false, false, true, true, false);
        return cell;
    }

    // Calls the handler without a sender, so a test can hold a touch-down open for as long as it
    // likes and choose how the touch ends.
    static void press(KivEquipmentCtrl* cell, unsigned int event) { cell->onSelect(nullptr, event); }

    // Looks at direct children only: a node nested deeper, such as the icon inside a cell, is not
    // counted.
    size_t sceneChildrenOf(const std::string& typeName) const {
        size_t count = 0;
        for (ox::Node* child : scene->getChildren())
            if (child->getTypeName() == typeName)
                ++count;
        return count;
    }
};

// Stands in for a screen that wants presses for itself. It notes which cell asked, and its return
// value decides the rest: true claims the press, false lets the cell go on to open its tip.
struct Taker final : KivEquipmentCtrlDelegate {
    bool onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) override {
        asked = cell;
        return take;
    }
    bool take = true;
    KivEquipmentCtrl* asked = nullptr;
};

TEST_F(KivEquipmentCtrlTest, TheFrameFollowsTheRarityAndIsAlwaysSized) {
    const struct Case {
        unsigned item;
        const char* frame;  // null: the layout's frame stays
    } cases[] = {
        {10000, nullptr},
        {10001, "ui_bag_iconbg_000.png"},
        {10002, "ui_bag_iconbg_001.png"},
        {10003, "ui_bag_iconbg_002.png"},
        {10004, "ui_bag_iconbg_003.png"},
        {10005, nullptr},
        {99999, nullptr},  // no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        KivEquipmentCtrl* cell = KivEquipmentCtrl::layer();
        ASSERT_NE(cell, nullptr);
        // Has to be read before initialize, which may replace it. For the rows without a frame
        // name it is the expected result.
        ox::SpriteFrame* layoutFrame = cell->getIconBg()->getSpriteFrame();
        cell->initialize(c.item, 1, true, false, false, true, true, false);
        ox::SpriteFrame* expected =
            c.frame ? ox::SpriteFrameCache::getInstance()->spriteFrameByName(c.frame) : layoutFrame;
        // Compares pointers, so the cell and the test have to get the same cached frame object,
        // not merely one that looks alike.
        EXPECT_EQ(cell->getIconBg()->getSpriteFrame(), expected);
        EXPECT_EQ(cell->getIconBg()->getPreferredSize(), ox::Size(80, 82));
    }
}

// A plain count of 1 keeps its text but hides the container, unless the last flag forces it. In
// owned mode the container shows even for 1, the text becomes owned/needed, and the colour is
// green once the need is met: 5 of 5 is green, 3 of 5 is red.
TEST_F(KivEquipmentCtrlTest, CountShowsAloneOrAgainstWhatIsOwned) {
    // The owned amounts must be in the box before a cell is initialised. Item 10003 is left out on
    // purpose to give the 0 in "(0/1)".
    box->doAddItem(10001, 3, false);
    box->doAddItem(10002, 5, false);
    const ox::Color3B green(0, 255, 0), red(255, 0, 0);
    const struct Case {
        const char* what;
        unsigned item;
        int count;
        bool showOwned, alwaysShowCount;
        const char* text;
        bool containerShown;
        const ox::Color3B* color;  // null: not checked
    } cases[] = {
        {"one", 10001, 1, false, false, "1", false, nullptr},
        {"one, always shown", 10001, 1, false, true, "1", true, nullptr},
        {"two", 10001, 2, false, false, "2", true, nullptr},
        {"3 owned of 5", 10001, 5, true, false, "(3/5)", true, &red},
        {"5 owned of 5", 10002, 5, true, false, "(5/5)", true, &green},
        {"none owned of 1", 10003, 1, true, false, "(0/1)", true, &red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KivEquipmentCtrl* cell = KivEquipmentCtrl::layer();
        ASSERT_NE(cell, nullptr);
        cell->initialize(c.item, c.count, true, false, c.showOwned, true, true, c.alwaysShowCount);
        EXPECT_EQ(cell->getCountLabel()->getString(), c.text);
        EXPECT_EQ(cell->getCountContainer()->isVisible(), c.containerShown);
        if (c.color) {
            EXPECT_EQ(cell->getCountLabel()->getColor(), *c.color);
        }
    }
}

TEST_F(KivEquipmentCtrlTest, FlagsHideThePlateTheCountAndTheHint) {
    KivEquipmentCtrl* cell = KivEquipmentCtrl::layer();
    ASSERT_NE(cell, nullptr);
    ox::Node* hint = cell->getChildByName("hint");
    // Shown first, so that the later check proves initialize hides it rather than finding it
    // hidden by the layout.
    hint->setVisible(true);
    cell->initialize(10001, 4, true, false, false, false, false, false);
    EXPECT_FALSE(cell->getChildByName("bg")->isVisible());
    EXPECT_FALSE(cell->getCountLabel()->isVisible());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_NE(cell->getIcon()->getTexture(), nullptr);
    // A texture alone does not tell which part of it is drawn, so the rect is checked too.
    EXPECT_EQ(cell->getIcon()->getTextureRect().size, ox::Size(32, 32));
}

TEST_F(KivEquipmentCtrlTest, HoldingTheCellShowsItsTipUntilTheFingerLifts) {
    KivEquipmentCtrl* cell = openCell(10001, 2);
    ASSERT_NE(cell, nullptr);
    tap(toolkittest::ToolkitFixture::centreOf(cell));  // touch-down opens, touch-up closes
    EXPECT_EQ(cell->getTips(), nullptr);
    EXPECT_EQ(sceneChildrenOf("KivEquipmentCtrlTips"), 0u);

    press(cell, ox::ControlEvent::TouchDown);
    KivEquipmentCtrlTips* tips = cell->getTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), scene);
    EXPECT_EQ(tips->getNameLabel()->getString(), "Silver feather");
    EXPECT_EQ(tips->getCoinLabel()->getString(), "300");
    // Centred over the cell's top, 8 points down.
    const ox::Size tipSize = tips->getTipsContentSize();
    EXPECT_FLOAT_EQ(tips->getPositionX(), 400 + 43);
    // A tip 100 high would be centred at 300 + 86 + 50 - 8 = 428. Its lower edge at 378 is then 8
    // points under the cell's top at 386.
    EXPECT_FLOAT_EQ(tips->getPositionY(), 300 + 86 + tipSize.height / 2 - 8);
    // Hiding only makes the tip invisible. The node stays alive and attached until a touch-up,
    // which is why it can still be read on the next line.
    cell->hideTips();
    EXPECT_FALSE(tips->isVisible());
    press(cell, ox::ControlEvent::TouchUpOutside);
    EXPECT_EQ(cell->getTips(), nullptr);
    EXPECT_EQ(sceneChildrenOf("KivEquipmentCtrlTips"), 0u);
}

TEST_F(KivEquipmentCtrlTest, ATipNearTheRightEdgeMovesLeftByHalfItsWidth) {
    KivEquipmentCtrl* cell = openCell(10001, 1, ox::Vec2(880, 100));
    press(cell, ox::ControlEvent::TouchDown);
    ASSERT_NE(cell->getTips(), nullptr);
    const float width = cell->getTips()->getTipsContentSize().width;
    // The cell's centre is at 880 + 43 = 923. A tip 200 wide moves to 823, which brings its right
    // edge back to the cell's centre line.
    EXPECT_FLOAT_EQ(cell->getTips()->getPositionX(), 880 + 43 - width / 2);
}

TEST_F(KivEquipmentCtrlTest, ADelegateThatTakesThePressGetsNoTip) {
    KivEquipmentCtrl* cell = openCell(10001, 1);
    Taker taker;
    cell->setDelegate(&taker);
    press(cell, ox::ControlEvent::TouchDown);
    EXPECT_EQ(taker.asked, cell);
    EXPECT_EQ(cell->getTips(), nullptr);
    // The touch-up still arrives after a claimed press, so the cell must cope with having no tip
    // to close.
    press(cell, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(sceneChildrenOf("KivEquipmentCtrlTips"), 0u);

    // Same delegate, now declining: the answer it gives suppresses the tip, not its mere presence.
    taker.take = false;
    press(cell, ox::ControlEvent::TouchDown);
    EXPECT_NE(cell->getTips(), nullptr);
}

TEST_F(KivEquipmentCtrlTest, AnEmptyCellOrADisabledTipIgnoresPresses) {
    KivEquipmentCtrl* empty = openCell(0, 1);
    press(empty, ox::ControlEvent::TouchDown);
    EXPECT_EQ(empty->getTips(), nullptr);
    KivEquipmentCtrl* quiet = openCell(10001, 1);
    // A second initialize on a live cell replaces the earlier flags; the third argument turns tips
    // off here. The delegate is not asked either, so this flag is tested before the delegate gets
    // its turn.
    quiet->initialize(10001, 1, false, false, false, true, true, false);
    Taker taker;
    quiet->setDelegate(&taker);
    press(quiet, ox::ControlEvent::TouchDown);
    EXPECT_EQ(quiet->getTips(), nullptr);
    EXPECT_EQ(taker.asked, nullptr);
}

TEST_F(KivEquipmentCtrlTest, NamesLongerThanThirtyTwoBytesShowWholeAndNoNameOverflows) {
    KivEquipmentCtrl* cell = openCell(10006, 1);
    press(cell, ox::ControlEvent::TouchDown);
    ASSERT_NE(cell->getTips(), nullptr);
    EXPECT_EQ(cell->getTips()->getNameLabel()->getString(), "Feather of the far northern mountain wind");
    press(cell, ox::ControlEvent::TouchUpInside);

    // 60 three-byte characters do not fit the row's 128 bytes: cut after the last whole character.
    cell->initialize(10007, 1, true, false, false, true, true, false);
    press(cell, ox::ControlEvent::TouchDown);
    const std::string name = cell->getTips()->getNameLabel()->getString();
    // 42 characters of three bytes make 126. A 43rd would need 129 and pass the 128 bytes.
    EXPECT_EQ(name.size(), 126u);
    EXPECT_EQ(ox::Utf8::length(name), 42u);
    // Decoding and encoding must give back the same bytes, which checks that the cut left no
    // partial character at the end.
    EXPECT_EQ(ox::Utf8::encode(ox::Utf8::decode(name)), name);
}

TEST_F(KivEquipmentCtrlTest, AwardEffectsLeaveOnlyTheLatestTextAndFlyEveryIcon) {
    KivEquipmentCtrl* cell = openCell(10001, 2);
    // Taken as a baseline, so that sprites already in the scene do not disturb the counts. Two
    // effects must add two icons but leave a single text, the second call replacing the first
    // one's.
    const size_t sprites = sceneChildrenOf("ox::Sprite");
    cell->doReceiveAwardEffect();
    cell->doReceiveAwardEffect();
    EXPECT_EQ(sceneChildrenOf("ox::Sprite"), sprites + 2);
    ASSERT_EQ(sceneChildrenOf("KivStrokeLabelTTF"), 1u);
    auto* text = dynamic_cast<KivStrokeLabelTTF*>(scene->getChildByTag(KivEquipmentCtrl::kAwardTextTag));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find("Silver feather"), std::string::npos);
    EXPECT_NE(text->getString().find('2'), std::string::npos);
    EXPECT_EQ(text->getFontSize(), 28);
    const ox::Size win = ox::Director::getInstance()->getWinSize();
    EXPECT_EQ(text->getPosition(), ox::Vec2(win.width / 2, win.height / 2));
    // The icons rise and go within a second, the text a second later.
    frames(61);
    EXPECT_EQ(sceneChildrenOf("ox::Sprite"), sprites);
    EXPECT_EQ(sceneChildrenOf("KivStrokeLabelTTF"), 1u);
    // This makes 121 frames since the effects began: the icons were gone by frame 61, while the
    // text was still up.
    frames(60);
    EXPECT_EQ(sceneChildrenOf("KivStrokeLabelTTF"), 0u);
}

TEST_F(KivEquipmentCtrlTest, ACellPlacedInAnotherLayoutReadsItsOwn) {
    // The outer layout gives the cell only a name and a position. The count label can thus come
    // only from the cell's own layout, and the outer position must survive that nested load.
    writeLayout("reward_row.kivi",
                "<node kind=\"Layer\">"
                "  <node class=\"KivEquipmentCtrl\" name=\"cell\" position=\"10,20\"/>"
                "</node>");
    // Must exist before the load, so that it catches any member that fails to bind.
    kivtest::Log log;
    ox::Node* root = KivLoaderFactory::loadNodeFromLayout("reward_row.kivi");
    ASSERT_NE(root, nullptr);
    auto* cell = dynamic_cast<KivEquipmentCtrl*>(root->getChildByName("cell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(log.memberFaults().empty());
    EXPECT_EQ(cell->getPosition(), ox::Vec2(10, 20));
    ASSERT_NE(cell->getCountLabel(), nullptr);
    cell->initialize(10003, 7, true, false, false, true, true, false);
    EXPECT_EQ(cell->getCountLabel()->getString(), "7");
}

}  // namespace
