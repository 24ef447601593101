#pragma once

#include <functional>

#include "base/Ref.h"
#include "misc/ProgressTimer.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Node;
}  // namespace ox

// The hold-to-skip control that cutscenes and comics share. A tap on "screen_btn" arms it ("skip_tip" shows,
// the button goes); then every touch that begins anywhere on the host starts a hold: the held time grows by
// the frame time, the ring over "circle_node" shows from 0.3 s and fills over 3 s, "second_count" counts the
// seconds down from 3. Letting go resets all of it; 3 s of one continuous hold calls the skip action once.
//
// It lives inside the host layer, which hands over its layout members, forwards "on_screen" and its touches,
// and runs the timers (they are the host's, so they stop when the host goes).
class KivHoldToSkip final {
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kRingShownAfter = 0.3f;
    static constexpr int kCountdownStart = 3;

    // The host's layout members; any of them may be null.
    struct Parts {
        ox::LabelTTF* skipTip = nullptr;
        ox::ControlButton* screenBtn = nullptr;
        ox::Node* circleNode = nullptr;
        ox::Sprite* topCircle = nullptr;
        ox::LabelTTF* secondCount = nullptr;
    };

    KivHoldToSkip() = default;
    ~KivHoldToSkip();

    // Hides the tip and the ring and builds the ring from "top_circle" (which then stays hidden: the ring
    // draws its picture). Called once, when the host first enters the scene. `onSkip` runs at the end of a
    // full hold, after the timers stopped and the ring is hidden; it may remove the host.
    void attach(ox::Node* host, const Parts& parts, std::function<void()> onSkip);

    // "on_screen": arms the control.
    void arm();
    // A touch began on the host: while armed, starts a hold (a second finger changes nothing).
    void touchBegan();
    // The touch ended or was cancelled: the hold stops and everything is reset.
    void touchEnded();

    bool isArmed() const { return m_armed; }
    bool isHolding() const { return m_holding; }
    float getHeldTime() const { return m_heldTime; }
    int getCountdown() const { return m_countdown; }
    ox::ProgressTimer* getRing() const { return m_ring.get(); }

    KivHoldToSkip(const KivHoldToSkip&) = delete;
    KivHoldToSkip& operator=(const KivHoldToSkip&) = delete;

private:
    void onFrame(float dt);
    void onSecond(float dt);
    void stopTimers();
    void resetRing();

    ox::Node* m_host = nullptr;
    Parts m_parts;
    std::function<void()> m_onSkip;
    ox::RefPtr<ox::ProgressTimer> m_ring;
    bool m_armed = false;
    bool m_holding = false;
    float m_heldTime = 0;
    int m_countdown = kCountdownStart;
};
