#pragma once

#include <memory>
#include <string>

namespace ox {

// One animation on a track of a skeleton: the current one or one queued behind it. Entries belong to their
// skeleton; a pointer stays valid until the entry has ended and the skeleton's next update has run.
class TrackEntry final {
public:
    int getTrackIndex() const { return m_trackIndex; }
    const std::string& getAnimationName() const { return m_animationName; }
    bool getLoop() const { return m_loop; }
    // Seconds this entry has played, in the skeleton's scaled time.
    float getTime() const { return m_time; }
    // The animation's length in seconds.
    float getDuration() const { return m_duration; }
    // For a queued entry: the time of the entry before it at which this one starts.
    float getDelay() const { return m_delay; }
    float getMixDuration() const { return m_mixDuration; }
    // Loops completed so far.
    int getLoopCount() const { return m_loopCount; }
    // The entry queued behind this one, or null.
    TrackEntry* getNext() const { return m_next.get(); }
    // Past the end of the animation (a looping one never is).
    bool isComplete() const { return !m_loop && m_time >= m_duration; }

private:
    friend class SkeletonAnimation;

    int m_trackIndex = 0;
    std::string m_animationName;
    bool m_loop = false;
    float m_time = 0;
    float m_duration = 0;
    float m_delay = 0;
    // Left of the delay of an entry added to an empty track.
    float m_wait = 0;
    float m_mixDuration = 0;
    int m_loopCount = 0;
    bool m_completed = false;
    std::unique_ptr<TrackEntry> m_next;
};

}  // namespace ox
