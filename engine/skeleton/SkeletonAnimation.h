#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/Node.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/TrackEntry.h"
#include "sprite/SpriteFrame.h"

namespace ox {

// A 2D skeleton playing its animations on numbered tracks. Headless, only time is modelled: each update
// advances every track's current entry by dt x the time scale. A looping entry reports Complete at the end of
// every pass; one that does not loop reports Complete once at its end and, when nothing is queued behind it,
// ends there and leaves its track empty. A queued entry takes over when the entry before it reaches the
// queued entry's delay; the entry it replaces ends (End), the new one starts (Start). Mixes are kept on the
// entries; bones are not posed, so a mix takes no time here.
//
// Listeners run after the skeleton's state has changed (at the end of the update or call that caused the
// events), in order; they may set, queue or clear animations, or remove the node.
class SkeletonAnimation final : public Node {
public:
    using TrackListener = std::function<void(int trackIndex, int loopCount)>;

    // Null, with one log line, when a file is missing or broken. `scale` scales the skeleton's geometry.
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale = 1);
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // Replaces the track's current entry and drops what was queued behind it. Null, with a log line, for an
    // unknown animation (the track is left as it was).
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues behind the track's last entry. A delay above 0 is measured from the start of that entry; 0 or
    // below means at its end less the mix between the two, plus the delay. On an empty track the entry
    // becomes current at once and starts after the delay.
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    // Null when the track is empty.
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    float getMix(const std::string& fromAnimation, const std::string& toAnimation) const;
    void setDefaultMix(float duration) { m_defaultMix = duration; }
    float getDefaultMix() const { return m_defaultMix; }

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    void setStartListener(TrackListener listener) { m_startListener = std::move(listener); }
    // The loop count is the number of passes completed, from 1.
    void setCompleteListener(TrackListener listener) { m_completeListener = std::move(listener); }
    void setEndListener(TrackListener listener) { m_endListener = std::move(listener); }

    const SkeletonData* getSkeletonData() const { return m_data.get(); }
    bool hasAnimation(const std::string& name) const { return m_data->findAnimation(name) != nullptr; }

    void onEnter() override;
    void update(float dt) override;
    // The region attachments the tracks' current entries pose (track order), tinted by the node's colour and
    // opacity; a region the atlas or its page lacks shows as the magenta stand-in (reported once). A track
    // whose entry ended keeps the last pose it gave.
    void draw() override;

private:
    SpriteFrame* regionFrame(const std::string& region);

    enum class EventKind { Start, Complete, End };
    struct PendingEvent {
        EventKind kind;
        int trackIndex;
        int loopCount;
    };

    bool checkTrack(int trackIndex, const char* operation) const;
    std::unique_ptr<TrackEntry> makeEntry(int trackIndex, const SkeletonAnimationInfo& animation,
                                          bool loop) const;
    // Ends the current entry (with what is queued behind it) and makes `entry` current.
    void setCurrent(int trackIndex, std::unique_ptr<TrackEntry> entry);
    void advanceTrack(int trackIndex, float delta);
    void queueCompletes(TrackEntry& entry, float before);
    void drainEvents();

    std::shared_ptr<const SkeletonData> m_data;
    std::map<std::string, RefPtr<SpriteFrame>> m_regionFrames;
    // Per track, the animation and time it last posed the skeleton with.
    std::vector<std::pair<std::string, float>> m_posed;
    std::vector<std::unique_ptr<TrackEntry>> m_tracks;
    // Entries that ended, kept until the next update so pointers handed out stay valid meanwhile.
    std::vector<std::unique_ptr<TrackEntry>> m_ended;
    std::map<std::pair<std::string, std::string>, float> m_mixes;
    float m_defaultMix = 0;
    float m_timeScale = 1;
    std::vector<PendingEvent> m_events;
    bool m_draining = false;
    TrackListener m_startListener;
    TrackListener m_completeListener;
    TrackListener m_endListener;
};

}  // namespace ox
