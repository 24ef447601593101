/*
 * Feeds finger events into a touch dispatcher and compares the calls its delegates receive with an
 * expected list. The delegates of a test write to one shared log, so the log shows both who was
 * called and in what order. Targeted delegates are asked first, by ascending priority; a touch
 * that none of them swallows goes on to the standard delegates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event/Touch.h"
#include "event/TouchDispatcher.h"

namespace {

// Logs its calls under a name, so that several recorders can share a log. The claims flag is the
// answer given to each new touch, and decides whether the later phases of that touch arrive here.
class Recorder final : public ox::TargetedTouchDelegate {
public:
    Recorder(std::string name, std::vector<std::string>* log, bool claims)
        : m_name(std::move(name)), m_log(log), m_claims(claims) {}
    bool onTouchBegan(ox::Touch*) override {
        m_log->push_back(m_name + " began");
        if (onBegan)
            onBegan();
        return m_claims;
    }
    void onTouchMoved(ox::Touch*) override { m_log->push_back(m_name + " moved"); }
    void onTouchEnded(ox::Touch*) override { m_log->push_back(m_name + " ended"); }
    void onTouchCancelled(ox::Touch* t) override {
        m_log->push_back(m_name + " cancelled " + std::to_string(t->getID()));
    }
    // Optional hook that runs inside onTouchBegan, which lets a test change the dispatcher in the
    // middle of a dispatch.
    std::function<void()> onBegan;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_claims;
};

class Standard final : public ox::StandardTouchDelegate {
public:
    explicit Standard(std::vector<std::string>* log) : m_log(log) {}
    void onTouchesBegan(const std::vector<ox::Touch*>& t) override {
        m_log->push_back("std began " + std::to_string(t.size()));
    }
    void onTouchesEnded(const std::vector<ox::Touch*>& t) override {
        m_log->push_back("std ended " + std::to_string(t.size()));
    }

private:
    std::vector<std::string>* m_log;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void tap() {
        d.touchDown(0, ox::Vec2(10, 10));
        d.touchMove(0, ox::Vec2(12, 10));
        d.touchUp(0, ox::Vec2(12, 10));
    }
    ox::TouchDispatcher d;
    std::vector<std::string> log;
};

// The delegate with priority -5 comes first although it was added second. It claims and swallows,
// so neither the other recorder nor the standard delegate hears of the touch.
TEST_F(TouchDispatcherTest, LowerPriorityFirstAndSwallowingStopsTheRest) {
    Recorder low("low", &log, true), high("high", &log, true);
    Standard standard(&log);
    d.addTargetedDelegate(&high, 10, true);
    d.addTargetedDelegate(&low, -5, true);
    d.addStandardDelegate(&standard, 0);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"low began", "low moved", "low ended"}));
}

// The first delegate claims without swallowing, so the second is asked too. The second does
// swallow, which keeps the standard delegate silent. Both claimants then get every later phase, in
// priority order.
TEST_F(TouchDispatcherTest, ClaimWithoutSwallowLetsOthersSeeTheTouch) {
    Recorder first("first", &log, true), second("second", &log, true);
    Standard standard(&log);
    d.addTargetedDelegate(&first, 0, false);
    d.addTargetedDelegate(&second, 1, true);
    d.addStandardDelegate(&standard, 0);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "second began", "first moved", "second moved",
                                             "first ended", "second ended"}));
}

// Swallowing takes effect only together with a claim. A delegate that refuses the touch gets no
// end call either.
TEST_F(TouchDispatcherTest, UnclaimedTouchReachesStandardDelegates) {
    Recorder refuses("refuses", &log, false);
    Standard standard(&log);
    d.addTargetedDelegate(&refuses, 0, true);
    d.addStandardDelegate(&standard, 0);
    d.touchDown(0, ox::Vec2(1, 1));
    d.touchUp(0, ox::Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"refuses began", "std began 1", "std ended 1"}));
}

TEST_F(TouchDispatcherTest, EqualPriorityNewestFirst) {
    Recorder older("older", &log, true), newer("newer", &log, true);
    d.addTargetedDelegate(&older, 0, true);
    d.addTargetedDelegate(&newer, 0, true);
    tap();
    EXPECT_EQ(log.front(), "newer began");
}

TEST_F(TouchDispatcherTest, DelegateRemovedDuringDispatchGetsNoMoreCalls) {
    Recorder first("first", &log, false), second("second", &log, true);
    // The second delegate is next in line when it is removed, so a dispatcher working from a list
    // copied beforehand must check for removal before each call.
    first.onBegan = [&] { d.removeDelegate(&second); };
    d.addTargetedDelegate(&first, 0, true);
    d.addTargetedDelegate(&second, 1, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
}

// Two fingers are claimed separately. Cancelling finger 3 forgets it, so its move and up do
// nothing, while finger 4 goes on and yields the only end in the log.
TEST_F(TouchDispatcherTest, ACancelledFingerEndsWithoutAnEndAndLaterCallsOfItsIdAreIgnored) {
    Recorder claims("claims", &log, true);
    d.addTargetedDelegate(&claims, 0, true);
    d.touchDown(3, ox::Vec2(1, 1));
    d.touchDown(4, ox::Vec2(2, 2));
    d.touchCancel(3, ox::Vec2(5, 5));
    d.touchMove(3, ox::Vec2(6, 6));
    d.touchUp(3, ox::Vec2(6, 6));
    d.touchCancel(9, ox::Vec2(6, 6));  // never down
    d.touchUp(4, ox::Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"claims began", "claims began", "claims cancelled 3",
                                             "claims ended"}));
}

// The back key goes to a single delegate, the one added last, and is not passed down to the older
// one.
TEST_F(TouchDispatcherTest, BackKeyGoesToTheNewestKeypadDelegate) {
    struct Keys final : ox::KeypadDelegate {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    } a, b;
    d.addKeypadDelegate(&a);
    d.addKeypadDelegate(&b);
    d.dispatchBackKey();
    EXPECT_EQ(a.backs, 0);
    EXPECT_EQ(b.backs, 1);
}

}  // namespace
