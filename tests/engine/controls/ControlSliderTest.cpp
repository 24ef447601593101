/*
 * Checks how a ControlSlider turns numbers and touches into a value. A finger's x along the track
 * maps linearly onto the range, the result is held within the allowed limits, and ValueChanged is
 * sent when the value really differs from the old one. Changing one end of the range may push the
 * other end and the value along. The slider is built from plain nodes, with the track giving its
 * size.
 */
#include "controls/ControlSlider.h"

#include <gtest/gtest.h>

#include "engine/controls/ControlTestSupport.h"

namespace {

namespace CE = ox::ControlEvent;
using oxtest::EventRecorder;

// A 200 x 20 slider from 0 to 100 with its left end at x = 100 and its centre line at y = 100.
class ControlSliderTest : public oxtest::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        m_track = ox::Node::create();
        m_track->setContentSize(ox::Size(200, 20));
        m_thumb = ox::Node::create();
        m_thumb->setContentSize(ox::Size(20, 20));
        m_slider = ox::ControlSlider::create(m_track, ox::Node::create(), m_thumb);
        ASSERT_NE(m_slider, nullptr);
        // The minimum stays at its default of 0, so a value is also the percentage along the
        // track.
        m_slider->setMaximumValue(100);
        m_slider->setPosition(200, 100);
        m_slider->addTargetWithActionForControlEvents(&m_recorder, &EventRecorder::onEvent, CE::AllEvents);
        scene()->addChild(m_slider);
    }

    ox::ControlSlider* m_slider = nullptr;
    ox::Node* m_track = nullptr;
    ox::Node* m_thumb = nullptr;
    EventRecorder m_recorder;
};

TEST_F(ControlSliderTest, SetValueClampsAndFiresOnlyOnChange) {
    EXPECT_EQ(m_slider->getContentSize(), ox::Size(200, 20)) << "the track sizes the slider";
    struct Case {
        float set;
        float value;
        bool fires;
    };
    // The order matters, because each case starts from the value the one before left. Setting -10
    // moves 25 to 0 and fires; setting 100 right after 250 was cut to 100 changes nothing.
    const Case cases[] = {
        {25, 25, true}, {25, 25, false}, {-10, 0, true}, {250, 100, true}, {100, 100, false}, {50, 50, true},
    };
    for (const auto& c : cases) {
        m_recorder.events.clear();
        m_slider->setValue(c.set);
        EXPECT_EQ(m_slider->getValue(), c.value) << "set " << c.set;
        EXPECT_EQ(m_recorder.events,
                  c.fires ? std::vector<unsigned int>{CE::ValueChanged} : std::vector<unsigned int>{})
            << "set " << c.set;
    }
    // The last value is 50, half of the 200 wide track, in the slider's own coordinates.
    EXPECT_FLOAT_EQ(m_thumb->getPositionX(), 100) << "the thumb sits at the value";
}

TEST_F(ControlSliderTest, RangeChangesKeepMinimumBelowMaximum) {
    m_slider->setValue(80);
    m_slider->setMaximumValue(60);
    EXPECT_EQ(m_slider->getValue(), 60);
    // A minimum of 70 passes the maximum of 60, so the maximum moves to 70 + 1 and the value of 60
    // rises to 70.
    m_slider->setMinimumValue(70);
    EXPECT_EQ(m_slider->getMinimumValue(), 70);
    EXPECT_EQ(m_slider->getMaximumValue(), 71);
    EXPECT_EQ(m_slider->getValue(), 70);
    // The same in the other direction: the minimum drops to 10 - 1, and the value falls from 70 to
    // 10.
    m_slider->setMaximumValue(10);
    EXPECT_EQ(m_slider->getMinimumValue(), 9);
    EXPECT_EQ(m_slider->getValue(), 10);
}

TEST_F(ControlSliderTest, DragPicksTheValueUnderTheFingerWithinTheAllowedRange) {
    m_slider->setMinimumAllowedValue(10);
    m_slider->setMaximumAllowedValue(90);
    // (150 - 100) / 200 of the range gives 25.
    down(150, 100);  // a quarter along the track
    EXPECT_FLOAT_EQ(m_slider->getValue(), 25);
    EXPECT_TRUE(m_slider->isSelected());
    move(250, 130);  // off the track vertically still drags
    EXPECT_FLOAT_EQ(m_slider->getValue(), 75);
    move(400, 100);
    EXPECT_FLOAT_EQ(m_slider->getValue(), 90);
    move(0, 100);
    EXPECT_FLOAT_EQ(m_slider->getValue(), 10);
    // x = 110 would be 5, which is held at 10. The value does not change, so the release adds no
    // fifth event.
    up(110, 100);
    EXPECT_FLOAT_EQ(m_slider->getValue(), 10);
    EXPECT_FALSE(m_slider->isSelected());
    EXPECT_EQ(m_recorder.events, (std::vector<unsigned int>{CE::ValueChanged, CE::ValueChanged,
                                                            CE::ValueChanged, CE::ValueChanged}));
}

TEST_F(ControlSliderTest, TouchesOnTheThumbPastTheEndCountAndOthersDoNot) {
    struct Case {
        ox::Vec2 at;
        bool taken;
    };
    // At value 0 the thumb is centred on x = 100 and covers 90 to 110, so 95 hits and 85 misses.
    // The first touch leaves the value at 0, so the thumb has not moved for the second.
    const Case cases[] = {
        {{95, 100}, true},  // the thumb hangs 10 past the left end
        {{85, 100}, false},
        {{200, 115}, false},  // above the track
    };
    for (const auto& c : cases) {
        down(c.at.x, c.at.y);
        EXPECT_EQ(m_slider->isSelected(), c.taken) << c.at.x << ", " << c.at.y;
        up(c.at.x, c.at.y);
    }
    m_slider->setEnabled(false);
    down(200, 100);
    EXPECT_FALSE(m_slider->isSelected());
    up(200, 100);
}

}  // namespace
