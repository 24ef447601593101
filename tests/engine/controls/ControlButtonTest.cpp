/*
 * Drives a ControlButton through the touch dispatcher of a running scene and checks its events,
 * zoom, title, background and size. A touch that goes down on the button belongs to it until
 * release, and moving in or out of its box switches the highlight, which in turn picks the title,
 * colour, background and scale. The fixture's recorder hears every control event, so the tests
 * compare whole sequences. The last test has a handler remove the screen that holds the button.
 */
#include "controls/ControlButton.h"

#include <gtest/gtest.h>

#include "engine/controls/ControlTestSupport.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"

namespace {

namespace CE = ox::ControlEvent;
using oxtest::EventRecorder;

// A 100 x 40 button centred at (200, 200): it covers (150, 180) to (250, 220).
class ControlButtonTest : public oxtest::RunningSceneTest {
protected:
    void SetUp() override {
        // The base class has to run first, since it creates the scene that the button is added to.
        RunningSceneTest::SetUp();
        m_button = ox::ControlButton::create(ox::LabelTTF::create("OK", "", 20), ox::Scale9Sprite::create());
        ASSERT_NE(m_button, nullptr);
        m_button->setPreferredSize(ox::Size(100, 40));
        m_button->setPosition(200, 200);
        m_button->addTargetWithActionForControlEvents(&m_recorder, &EventRecorder::onEvent, CE::AllEvents);
        scene()->addChild(m_button);
    }

    // A plain pointer; the scene's reference keeps the button alive.
    ox::ControlButton* m_button = nullptr;
    // As a fixture member it is destroyed after TearDown, so it outlives the director's purge.
    EventRecorder m_recorder;
};

TEST_F(ControlButtonTest, TouchSequencesFireTheirEvents) {
    struct Step {
        char kind;  // 'd' down, 'm' move, 'u' up
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<unsigned int> events;
    };
    // Crossing the border replaces the plain drag event: the move to 400 gives DragExit alone, the
    // one to 420 DragOutside, and the return DragEnter. A touch that starts outside is not the
    // button's, even if it later moves in. Two opposite corners show that the edges count as
    // inside.
    const Case cases[] = {
        {"tap", {{'d', 200, 200}, {'u', 200, 200}}, {CE::TouchDown, CE::TouchUpInside}},
        {"release outside", {{'d', 200, 200}, {'u', 400, 400}}, {CE::TouchDown, CE::TouchUpOutside}},
        {"drag out and back",
         {{'d', 200, 200},
          {'m', 210, 205},
          {'m', 400, 200},
          {'m', 420, 200},
          {'m', 200, 200},
          {'u', 200, 200}},
         {CE::TouchDown, CE::DragInside, CE::DragExit, CE::DragOutside, CE::DragEnter, CE::TouchUpInside}},
        {"down outside", {{'d', 10, 10}, {'m', 200, 200}, {'u', 200, 200}}, {}},
        {"edge of the box", {{'d', 150, 180}, {'u', 250, 220}}, {CE::TouchDown, CE::TouchUpInside}},
    };
    for (const auto& c : cases) {
        // The button and recorder are shared by the cases, so old events have to go first.
        m_recorder.events.clear();
        for (const auto& s : c.steps) {
            if (s.kind == 'd')
                down(s.x, s.y);
            if (s.kind == 'm')
                move(s.x, s.y);
            if (s.kind == 'u')
                up(s.x, s.y);
        }
        EXPECT_EQ(m_recorder.events, c.events) << c.name;
        EXPECT_FALSE(m_button->isHighlighted()) << c.name;
        EXPECT_FALSE(m_button->isPushed()) << c.name;
    }
}

TEST_F(ControlButtonTest, IgnoresTouchesWhileDisabledOrHidden) {
    ox::Node* holder = ox::Node::create();
    scene()->addChild(holder);
    // Holds the button while it has no parent; the reference is given back once the holder has
    // taken it.
    m_button->retain();
    m_button->removeFromParent();
    holder->addChild(m_button);
    m_button->release();

    struct Case {
        const char* name;
        bool enabled, visible, parentVisible;
        bool fires;
    };
    const Case cases[] = {
        {"normal", true, true, true, true},
        {"disabled", false, true, true, false},
        {"hidden", true, false, true, false},
        {"hidden parent", true, true, false, false},
    };
    for (const auto& c : cases) {
        // Sets all three flags in each case, so nothing carries over from the one before.
        m_button->setEnabled(c.enabled);
        m_button->setVisible(c.visible);
        holder->setVisible(c.parentVisible);
        m_recorder.events.clear();
        down(200, 200);
        up(200, 200);
        EXPECT_EQ(!m_recorder.events.empty(), c.fires) << c.name;
    }
}

TEST_F(ControlButtonTest, ZoomsWhileHeldAndReturnsOnRelease) {
    // A scale other than 1 shows that the zoom multiplies the button's own scale: 0.5 becomes 0.5
    // * 1.1 = 0.55, and release brings back 0.5, not 1.
    m_button->setScale(0.5f);
    down(200, 200);
    EXPECT_FLOAT_EQ(m_button->getScale(), 0.5f * ox::ControlButton::kDefaultZoomScale);
    move(400, 400);  // dragged off: no longer highlighted
    EXPECT_FLOAT_EQ(m_button->getScale(), 0.5f);
    move(200, 200);
    // Coming back in zooms again from 0.5, not from an already zoomed scale.
    EXPECT_FLOAT_EQ(m_button->getScale(), 0.55f);
    up(200, 200);
    EXPECT_FLOAT_EQ(m_button->getScale(), 0.5f);

    m_button->setZoomOnTouchDown(false);
    down(200, 200);
    EXPECT_FLOAT_EQ(m_button->getScale(), 0.5f);
    // Turning the zoom off must leave the highlight working.
    EXPECT_TRUE(m_button->isHighlighted());
    up(200, 200);
}

TEST_F(ControlButtonTest, ShowsTheTitleAndColourOfItsState) {
    m_button->setTitleForState("Press", ox::ControlState::Highlighted);
    m_button->setTitleColorForState(ox::Color3B(255, 0, 0), ox::ControlState::Highlighted);
    m_button->setTitleForState("Off", ox::ControlState::Disabled);
    // The same label stays in use and gets new text and colour when the state changes, so the
    // pointer is fetched once.
    auto* label = dynamic_cast<ox::LabelTTF*>(m_button->getTitleLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "OK");

    down(200, 200);
    EXPECT_EQ(m_button->getCurrentTitle(), "Press");
    EXPECT_EQ(label->getString(), "Press");
    EXPECT_EQ(label->getColor(), ox::Color3B(255, 0, 0));
    up(200, 200);
    EXPECT_EQ(label->getString(), "OK");
    // Normal was given no colour of its own, so this also shows that the red does not stick.
    EXPECT_EQ(label->getColor(), ox::Color3B::white());

    m_button->setEnabled(false);
    EXPECT_EQ(label->getString(), "Off");
    EXPECT_EQ(m_button->getTitleForState(ox::ControlState::Selected), "OK")
        << "a state without a title uses normal's";
}

TEST_F(ControlButtonTest, BackgroundPerStateAndSizing) {
    ox::Scale9Sprite* normal = m_button->getBackgroundSprite();
    ox::Scale9Sprite* pressed = ox::Scale9Sprite::create();
    m_button->setBackgroundSpriteForState(pressed, ox::ControlState::Highlighted);
    EXPECT_EQ(m_button->getContentSize(), ox::Size(100, 40));
    EXPECT_EQ(pressed->getContentSize(), ox::Size(100, 40)) << "a new background takes the preferred size";

    down(200, 200);
    // The getter returns the background of the current state, so it changes during the press; the
    // normal one is hidden, not removed.
    EXPECT_EQ(m_button->getBackgroundSprite(), pressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    up(200, 200);
    EXPECT_EQ(m_button->getBackgroundSprite(), normal);

    // Without a preferred size the background hugs the title plus the margins.
    m_button->setPreferredSize(ox::Size());
    const ox::Size title = m_button->getTitleLabel()->getContentSize();
    // The margin is counted on both sides, hence twice in each direction.
    EXPECT_EQ(m_button->getContentSize(), ox::Size(title.width + 2 * ox::ControlButton::kDefaultMarginH,
                                                   title.height + 2 * ox::ControlButton::kDefaultMarginV));
    // A preferred size smaller than the title still shows the whole title.
    m_button->setPreferredSize(ox::Size(4, 4));
    // Here the size is exactly the title's: the margins are not added when a preferred size is
    // set.
    EXPECT_EQ(m_button->getContentSize(), title);
}

TEST_F(ControlButtonTest, ButtonMayCloseItsScreenFromItsHandler) {
    ox::Node* popup = ox::Node::create();
    scene()->addChild(popup);
    ox::ControlButton* close = ox::ControlButton::create("Close", "", 20);
    close->setPosition(50, 50);
    popup->addChild(close);
    int calls = 0;
    // With a null target the lambda is the whole handler. It captures local variables by
    // reference, so no event may reach it after the test returns.
    close->addTargetWithActionForControlEvents(
        nullptr,
        [&](ox::Ref*, unsigned int) {
            ++calls;
            // The button is still sending its event here. The removed nodes stay alive because the
            // tree's reference waits in the pool until the frame ends.
            popup->removeFromParent();
        },
        CE::TouchUpInside);
    down(50, 50);
    up(50, 50);
    // Lets the pool drain, so from here on neither popup nor close may be used.
    frames(2);
    EXPECT_EQ(calls, 1);
    down(50, 50);
    up(50, 50);
    EXPECT_EQ(calls, 1) << "gone buttons take no touches";
}

}  // namespace
