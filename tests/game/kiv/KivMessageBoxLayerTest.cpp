/*
 * Checks a message box with a content text, two titled buttons and a listener that is told which
 * button was released. The fixture's open builds a box and attaches it to the running scene, which
 * makes it enter and fill its labels. Tests then send control events straight to the buttons,
 * without touches, and read the result from the listener's calls or from the box's nodes. The
 * listener removes the box on each choice, so a box still attached after a press means that nobody
 * was told.
 */
#include "kiv/KivMessageBoxLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlButton.h"
#include "game/kiv/KivTestSupport.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"

namespace {

// Remembers every choice with the box's caller tag and, as the game's listeners do, removes the box.
class Listener final : public KivMessageLayerEvent {
public:
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override { record("ok", box); }
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override { record("cancel", box); }

    std::vector<std::string> calls;

private:
    // Writes the button's word and the caller tag as one string, so "ok" on a box tagged 3 gives
    // "ok 3". The tag is read before the box is removed.
    void record(const char* button, KivMessageBoxLayer* box) {
        calls.push_back(std::string(button) + " " + std::to_string(box->getCustomData()));
        box->removeFromParent();
    }
};

// The packaged message box.
class KivMessageBoxLayerTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        m_scene = runScene();
    }

    // A box that could not be made is reported here but still returned as null, because the fatal
    // ASSERT macros cannot be used in a function that returns a value. Callers therefore assert on
    // the result before using it.
    KivMessageBoxLayer* open(KivMessageLayerEvent* listener, const char* content, const char* ok,
                             const char* cancel) {
        KivMessageBoxLayer* box = KivMessageBoxLayer::layer(listener, content, ok, cancel);
        EXPECT_NE(box, nullptr);
        if (box)
            m_scene->addChild(box, 10);
        return box;
    }
    // Gives null when the child is missing or is not a control button. The name must be the one
    // the layout gives the node.
    static ox::ControlButton* button(KivMessageBoxLayer* box, const char* name) {
        return dynamic_cast<ox::ControlButton*>(box->getChildByName(name));
    }
    static ox::LabelTTF* label(KivMessageBoxLayer* box, const char* name) {
        return dynamic_cast<ox::LabelTTF*>(box->getChildByName(name));
    }

    ox::Scene* m_scene = nullptr;
    Listener m_listener;
};

TEST_F(KivMessageBoxLayerTest, ReportsEachButtonWithItsCallerTag) {
    struct Case {
        const char* button;
        unsigned int tag;
        const char* call;
    };
    const Case cases[] = {{"ok_btn", 3, "ok 3"}, {"cancel_btn", 4, "cancel 4"}, {"ok_btn", 0, "ok 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The listener is shared by all the cases, so calls from the case before must go first.
        m_listener.calls.clear();
        KivMessageBoxLayer* box = open(&m_listener, "Sure?", "OK", "Cancel");
        ASSERT_NE(box, nullptr);
        // The case with tag 0 leaves the tag unset, which makes its "ok 0" a check of the default
        // value.
        if (c.tag)
            box->setCustomData(c.tag);
        frames(1);
        ox::ControlButton* pressed = button(box, c.button);
        ASSERT_NE(pressed, nullptr);
        // The layout binds the release inside the button only.
        pressed->sendActionsForControlEvents(ox::ControlEvent::TouchDown | ox::ControlEvent::TouchUpOutside);
        EXPECT_TRUE(m_listener.calls.empty());
        pressed->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(m_listener.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(box->getParent(), nullptr);
        frames(1);
    }
}

TEST_F(KivMessageBoxLayerTest, WithoutAListenerTheButtonsDoNothing) {
    KivMessageBoxLayer* box = open(nullptr, "Sure?", "OK", "Cancel");
    ASSERT_NE(box, nullptr);
    frames(1);
    // Both presses go to the same box: with no listener there is nobody to remove it after the
    // first one, and it must still hang on the scene at the end.
    button(box, "ok_btn")->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
    button(box, "cancel_btn")->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(box->getParent(), m_scene);
}

TEST_F(KivMessageBoxLayerTest, ShowsItsTextsAndButtonsWhenItEnters) {
    // Half the window's width, which is where a centred OK button must stand.
    const float middle = ox::Director::getInstance()->getWinSize().width * 0.5f;
    struct Case {
        const char* ok;
        const char* cancel;
        bool okShown;
        bool cancelShown;
        bool okCentred;
    };
    // OK is centred only when it is shown alone. In the other two rows it stays left of the
    // middle, even in the last one, where it is hidden.
    const Case cases[] = {
        {"OK", "Cancel", true, true, false},
        {"OK", "", true, false, true},
        {"", "Cancel", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ok \"") + c.ok + "\" cancel \"" + c.cancel + "\"");
        KivMessageBoxLayer* box = open(&m_listener, "Leave the map?", c.ok, c.cancel);
        ASSERT_NE(box, nullptr);
        // No frame is run between opening and these checks, so entering alone must have set the
        // texts, the visibility and the positions.
        ox::ControlButton* ok = button(box, "ok_btn");
        ox::ControlButton* cancel = button(box, "cancel_btn");
        EXPECT_EQ(label(box, "content")->getString(), "Leave the map?");
        EXPECT_EQ(ok->getTitleForState(ox::ControlState::Normal), c.ok);
        EXPECT_EQ(ok->getTitleForState(ox::ControlState::Highlighted), c.ok);
        EXPECT_EQ(cancel->getTitleForState(ox::ControlState::Normal), c.cancel);
        EXPECT_EQ(cancel->getTitleForState(ox::ControlState::Highlighted), c.cancel);
        EXPECT_EQ(ok->isVisible(), c.okShown);
        EXPECT_EQ(cancel->isVisible(), c.cancelShown);
        if (c.okCentred) {
            EXPECT_FLOAT_EQ(ok->getPositionX(), middle);
        } else {
            EXPECT_LT(ok->getPositionX(), middle);
        }
        box->removeFromParent();
    }
}

TEST_F(KivMessageBoxLayerTest, SetTextKeepsWhatIsNotGiven) {
    KivMessageBoxLayer* box = KivMessageBoxLayer::layer(&m_listener, "Content", "OK", "Cancel");
    ASSERT_NE(box, nullptr);
    // A null argument means that the text stays as it is; only the OK title changes here. The box
    // is never added to a scene, so the getters are asked for the stored texts instead of the
    // labels.
    box->setText(nullptr, "Buy", nullptr);
    EXPECT_EQ(box->getContentText(), "Content");
    EXPECT_EQ(box->getOkTitle(), "Buy");
    EXPECT_EQ(box->getCancelTitle(), "Cancel");
    EXPECT_EQ(box->getListener(), &m_listener);
}

TEST_F(KivMessageBoxLayerTest, TextsSetAfterEnteringShowOnTheNextEntry) {
    KivMessageBoxLayer* box = open(&m_listener, "Before", "OK", "Cancel");
    ASSERT_NE(box, nullptr);
    box->setText("After", nullptr, nullptr);
    // setText on a box that has already entered leaves the label alone; the new text reaches it at
    // the next entry.
    EXPECT_EQ(label(box, "content")->getString(), "Before");
    // Holds the box while it has no parent. Without this reference the removal could destroy it
    // before it is added again.
    ox::RefPtr<KivMessageBoxLayer> keep(box);
    box->removeFromParent();
    m_scene->addChild(box);
    EXPECT_EQ(label(box, "content")->getString(), "After");
}

TEST_F(KivMessageBoxLayerTest, TheWarningLineShowsAndPushesTheContentDown) {
    KivMessageBoxLayer* box = open(&m_listener, "Sell it?", "OK", "Cancel");
    ASSERT_NE(box, nullptr);
    ox::Node* warningNode = box->getChildByName("warning_node");
    ASSERT_NE(warningNode, nullptr);
    EXPECT_FALSE(warningNode->isVisible());
    ox::LabelTTF* content = label(box, "content");
    const float y = content->getPositionY();
    // The factor 0.6 lowers the content only from a positive height; at 0 the checks below would
    // pass without any movement.
    ASSERT_GT(y, 0);

    box->showWarningNode("It is rare");
    EXPECT_TRUE(warningNode->isVisible());
    EXPECT_EQ(label(box, "warning")->getString(), "It is rare");
    EXPECT_FLOAT_EQ(content->getPositionY(), y * 0.6f);
    // Each call shrinks the current height again instead of starting from the original: 100 would
    // become 60, then 36.
    box->showWarningNode("It is very rare");
    EXPECT_FLOAT_EQ(content->getPositionY(), y * 0.6f * 0.6f);
}

TEST_F(KivMessageBoxLayerTest, EachOpeningIsABoxOfItsOwn) {
    KivMessageBoxLayer* first = open(&m_listener, "One", "OK", "");
    KivMessageBoxLayer* second = open(&m_listener, "Two", "OK", "");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Read after the second box has opened, so a label shared between the two would show "Two"
    // here.
    EXPECT_EQ(label(first, "content")->getString(), "One");
    EXPECT_EQ(label(second, "content")->getString(), "Two");
}

}  // namespace
