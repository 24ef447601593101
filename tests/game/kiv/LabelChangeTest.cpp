/*
 * Checks the action that counts a label's number from one value to another. Most tests drive it by
 * hand with startWithTarget and then update at a progress from 0 to 1; one lets a running scene
 * step it frame by frame. The value is from + (to - from) * t, cut toward zero and written after
 * the prefix.
 */
#include "kiv/LabelChange.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Director.h"
#include "game/kiv/KivTestSupport.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"

namespace {

class LabelChangeTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
    }
};

TEST_F(LabelChangeTest, WritesPrefixAndTruncatedValueAtEachProgress) {
    // Worked rows: 3 * 0.33 = 0.99 shows 0 and 3 * 0.34 = 1.02 shows 1; -3 * 0.5 = -1.5 shows -1;
    // 5 + 5 * 0.6 shows 8.
    const struct Case {
        const char* what;
        int from, to;
        const char* prefix;
        float t;
        const char* shown;
    } cases[] = {
        {"start", 0, 100, nullptr, 0, "0"},
        {"half way up", 0, 100, nullptr, 0.5f, "50"},
        {"end", 0, 100, nullptr, 1, "100"},
        {"half way down", 100, 0, nullptr, 0.5f, "50"},
        {"just before a third of 0 to 3", 0, 3, nullptr, 0.33f, "0"},
        {"just after a third of 0 to 3", 0, 3, nullptr, 0.34f, "1"},
        {"truncated toward zero below zero", 0, -3, nullptr, 0.5f, "-1"},
        {"through zero", -10, 10, nullptr, 0.25f, "-5"},
        {"with a prefix", 5, 10, "Power ", 0.6f, "Power 8"},
        {"a null prefix is none", 7, 7, nullptr, 0.5f, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ox::LabelTTF* label = ox::LabelTTF::create("", "", 20);
        // A null prefix in the table picks the create call without a prefix; null itself is never
        // passed.
        LabelChange* change =
            c.prefix ? LabelChange::create(1, c.from, c.to, c.prefix) : LabelChange::create(1, c.from, c.to);
        ASSERT_NE(change, nullptr);
        change->startWithTarget(label);
        // The start value is written at once, before the first update, so the label doesn't show
        // its old text for a frame.
        EXPECT_EQ(label->getString(), std::string(c.prefix ? c.prefix : "") + std::to_string(c.from));
        change->update(c.t);
        EXPECT_EQ(label->getString(), c.shown);
    }
}

TEST_F(LabelChangeTest, CountsOverFramesOnAStrokedLabelToo) {
    ox::Scene* scene = runScene();
    KivStrokeLabelTTF* label = KivStrokeLabelTTF::create("", "", 20);
    scene->addChild(label);
    label->runAction(LabelChange::create(1, 0, 100, "x"));
    // 30 frames are half of the one second, hence 50.
    frames(30);
    EXPECT_EQ(label->getString(), "x50");
    // The stroke is drawn by labels of its own, which must follow the main text.
    EXPECT_EQ(label->getStrokeLabel(0)->getString(), "x50");
    frames(30);
    EXPECT_EQ(label->getString(), "x100");
    // Once finished, the action is taken off the label.
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(LabelChangeTest, ReverseAndCloneKeepTheNumbersAndDropThePrefix) {
    LabelChange* change = LabelChange::create(2, 10, 40, "Coins ");
    // Swaps the two ends and keeps the duration. A reversed or cloned action writes bare numbers,
    // so a caller that needs the prefix must create a new action with it.
    LabelChange* back = change->reverse();
    EXPECT_EQ(back->getDuration(), 2);
    EXPECT_EQ(back->getFrom(), 40);
    EXPECT_EQ(back->getTo(), 10);
    EXPECT_EQ(back->getPrefix(), "");
    LabelChange* copy = change->clone();
    EXPECT_EQ(copy->getDuration(), 2);
    EXPECT_EQ(copy->getFrom(), 10);
    EXPECT_EQ(copy->getTo(), 40);
    EXPECT_EQ(copy->getPrefix(), "");
}

TEST_F(LabelChangeTest, ATargetWithoutTextIsLoggedAndLeftAlone) {
    kivtest::Log log;
    ox::Node* node = ox::Node::create();
    LabelChange* change = LabelChange::create(1, 0, 5);
    change->startWithTarget(node);
    change->update(1);
    // Both the start and the update meet the wrong target, yet the error is logged once.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("shows no text"), std::string::npos);
}

}  // namespace
