#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "armature/ArmatureData.h"

namespace ox {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

// Plays the movements of one armature. Time is counted in frames: each update advances the current movement
// by dt x the file's frame rate x the speed scale x the movement's own scale. A looping movement wraps and
// reports LoopComplete each time; one that does not loop reports Complete when it reaches its frame count and
// then has no current movement. Start is reported at the first update after `play`.
//
// Call-backs run inside `update`; they may play, stop or remove the armature.
class ArmatureAnimation final {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
    using FrameEventCallback =
        std::function<void(Armature* armature, const std::string& eventName, int frameIndex)>;

    ArmatureAnimation(Armature* owner, std::shared_ptr<const AnimationData> data);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // `durationTo` and `loop` below 0 take the movement's own settings; `loop` 0 plays once, above 0 loops.
    // An unknown name logs and leaves the current movement playing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Ends the current movement without an event; the armature then has no current movement.
    void stop();
    void pause();
    void resume();

    void setSpeedScale(float scale) { m_speedScale = scale; }
    float getSpeedScale() const { return m_speedScale; }

    int getMovementCount() const;
    std::vector<std::string> getMovementNames() const;
    // Empty before the first play, after stop and once a movement that does not loop has ended.
    const std::string& getCurrentMovementID() const;
    // The frame the current movement is on, 0 to its frame count - 1.
    int getCurrentFrameIndex() const;
    // Frames of the current movement and the blend frames it was started with (0 when none).
    int getRawDuration() const { return m_movement ? m_movement->duration : 0; }
    // The movement last played (also once it completed or stopped: the figure keeps its last pose), or null.
    const MovementData* getPosedMovement() const { return m_movement; }
    // How far into it, in frames (fractional).
    double getCurrentFrame() const { return m_frame; }
    int getDurationTo() const { return m_durationTo; }
    bool isLoop() const { return m_loop; }

    bool isPlaying() const { return m_playing; }
    bool isPause() const { return m_paused; }
    // True when nothing plays: before the first play, after stop and after a movement that does not loop.
    bool isComplete() const { return m_complete; }

    const AnimationData* getAnimationData() const { return m_data.get(); }

    // Null clears. The listener is not owned: whoever sets it clears it before it goes away.
    void setMovementEventCallFunc(MovementEventCallback callback) {
        m_movementCallback = std::move(callback);
    }
    template <typename T>
    void setMovementEventCallFunc(T* target,
                                  void (T::*fn)(Armature*, MovementEventType, const std::string&)) {
        if (!target || !fn) {
            m_movementCallback = nullptr;
            return;
        }
        m_movementCallback = [target, fn](Armature* a, MovementEventType t, const std::string& id) {
            (target->*fn)(a, t, id);
        };
    }
    void setFrameEventCallFunc(FrameEventCallback callback) { m_frameCallback = std::move(callback); }
    template <typename T>
    void setFrameEventCallFunc(T* target, void (T::*fn)(Armature*, const std::string&, int)) {
        if (!target || !fn) {
            m_frameCallback = nullptr;
            return;
        }
        m_frameCallback = [target, fn](Armature* a, const std::string& name, int frame) {
            (target->*fn)(a, name, frame);
        };
    }

    void update(float dt);

private:
    void startMovement(const MovementData* movement, int durationTo, int loop);
    // Reports the frame events in [from, to); false when a call-back changed the movement.
    bool fireFrameEvents(double from, double to);
    bool fireMovementEvent(MovementEventType type, const std::string& movementID);

    Armature* m_owner;
    std::shared_ptr<const AnimationData> m_data;
    const MovementData* m_movement = nullptr;
    double m_frame = 0;
    float m_speedScale = 1;
    int m_durationTo = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_complete = true;
    bool m_startPending = false;
    // Changes on every play and stop, so an update notices a call-back that replaced the movement.
    unsigned long long m_generation = 0;
    MovementEventCallback m_movementCallback;
    FrameEventCallback m_frameCallback;
};

}  // namespace ox
