/*
 * Plays named skeleton animations on numbered tracks and draws the resulting pose. Each track owns
 * its current TrackEntry, which owns the entry queued after it; update moves time forward, hands
 * over between entries and queues Start, Complete and End events, and draw turns the tracks' times
 * into quads. Events wait in m_events until drainEvents calls the listeners, so a step over the
 * tracks is done before a listener can change them. Ended entries are parked in m_ended until a
 * later update, so pointers returned by setAnimation and addAnimation stay valid that long.
 */
#include "skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/Geometry.h"
#include "render/Renderer.h"
#include "skeleton/SkeletonRig.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace ox {

namespace {
// A track index far past any the game uses is a mistake, not a request for that many tracks.
constexpr int kMaxTracks = 64;
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                     const std::string& atlasFile, float scale) {
    return createObject<SkeletonAnimation>(skeletonFile, atlasFile, scale);
}

// The anchor is chosen so that, in points, it equals minus the corner of the bounds: x = -100 and
// width 200 give 0.5, or 100 points, by which draw shifts the skeleton's origin. Data without
// bounds skips the division and takes the bottom centre.
bool SkeletonAnimation::init(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    if (!Node::init())
        return false;
    m_data = SkeletonData::load(skeletonFile, atlasFile, scale);
    if (!m_data)
        return false;
    setContentSize(Size(m_data->getWidth(), m_data->getHeight()));
    // The origin of the skeleton is where it stands; the anchor puts it there.
    if (m_data->hasBounds())
        setAnchorPoint(Vec2(-m_data->getX() / m_data->getWidth(), -m_data->getY() / m_data->getHeight()));
    else
        setAnchorPoint(Vec2(0.5f, 0));
    return true;
}

void SkeletonAnimation::onEnter() {
    // Comes first so that m_running is already set and the update below is not scheduled as
    // paused.
    Node::onEnter();
    // Scheduled on entering rather than at creation, as a removal with clean-up drops the update.
    scheduleUpdate();
}

// Accepts 0 to 63. The upper limit matters because setCurrent grows m_tracks to fit the index.
bool SkeletonAnimation::checkTrack(int trackIndex, const char* operation) const {
    if (trackIndex >= 0 && trackIndex < kMaxTracks)
        return true;
    logError("SkeletonAnimation::%s: track %d is out of range (%s)", operation, trackIndex,
             m_data->getSkeletonFile().c_str());
    return false;
}

std::unique_ptr<TrackEntry> SkeletonAnimation::makeEntry(int trackIndex,
                                                         const SkeletonAnimationInfo& animation,
                                                         bool loop) const {
    auto entry = std::make_unique<TrackEntry>();
    entry->m_trackIndex = trackIndex;
    entry->m_animationName = animation.name;
    entry->m_loop = loop;
    entry->m_duration = animation.duration;
    return entry;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!checkTrack(trackIndex, "setAnimation"))
        return nullptr;
    const SkeletonAnimationInfo* animation = m_data->findAnimation(name);
    if (!animation) {
        logError("SkeletonAnimation::setAnimation: %s has no animation %s", m_data->getSkeletonFile().c_str(),
                 name.c_str());
        return nullptr;
    }
    auto entry = makeEntry(trackIndex, *animation, loop);
    // The mix is looked up before setCurrent retires the current entry. Whatever was queued behind
    // that entry is owned by it and goes with it.
    if (TrackEntry* current = getCurrent(trackIndex))
        entry->m_mixDuration = getMix(current->m_animationName, name);
    TrackEntry* result = entry.get();
    setCurrent(trackIndex, std::move(entry));
    drainEvents();
    return result;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (!checkTrack(trackIndex, "addAnimation"))
        return nullptr;
    const SkeletonAnimationInfo* animation = m_data->findAnimation(name);
    if (!animation) {
        logError("SkeletonAnimation::addAnimation: %s has no animation %s", m_data->getSkeletonFile().c_str(),
                 name.c_str());
        return nullptr;
    }
    auto entry = makeEntry(trackIndex, *animation, loop);
    TrackEntry* result = entry.get();
    TrackEntry* last = getCurrent(trackIndex);
    if (!last) {
        // An empty track has no entry to measure from, so the new one becomes current at once and
        // waits out the delay itself; a negative delay counts as none.
        entry->m_wait = std::max(0.0f, delay);
        setCurrent(trackIndex, std::move(entry));
        drainEvents();
        return result;
    }
    while (last->m_next)
        last = last->m_next.get();
    entry->m_mixDuration = getMix(last->m_animationName, name);
    // A delay of zero or less counts from the last entry's end less the mix: with duration 2 and
    // mix 0.2, 0 becomes 1.8 and -0.5 becomes 1.3. A positive delay counts from that entry's
    // start. For a looping entry the duration is a single pass.
    if (delay <= 0)
        delay += last->m_duration - entry->m_mixDuration;
    entry->m_delay = std::max(0.0f, delay);
    last->m_next = std::move(entry);
    return result;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= m_tracks.size())
        return nullptr;
    return m_tracks[static_cast<size_t>(trackIndex)].get();
}

// Empties the slots but leaves m_posed alone, so the skeleton keeps the pose last recorded there.
// Queued entries go with their owners and raise no events.
void SkeletonAnimation::clearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (!m_tracks[i])
            continue;
        m_events.push_back(PendingEvent{EventKind::End, static_cast<int>(i), m_tracks[i]->m_loopCount});
        m_ended.push_back(std::move(m_tracks[i]));
    }
    drainEvents();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (!getCurrent(trackIndex))
        return;
    auto& slot = m_tracks[static_cast<size_t>(trackIndex)];
    m_events.push_back(PendingEvent{EventKind::End, trackIndex, slot->m_loopCount});
    m_ended.push_back(std::move(slot));
    drainEvents();
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation,
                               float duration) {
    for (const std::string* name : {&fromAnimation, &toAnimation}) {
        if (!m_data->findAnimation(*name)) {
            logError("SkeletonAnimation::setMix: %s has no animation %s", m_data->getSkeletonFile().c_str(),
                     name->c_str());
            return;
        }
    }
    // Holds for this direction only, and for entries made afterwards, as an entry takes its mix
    // when it is set or added.
    m_mixes[{fromAnimation, toAnimation}] = duration;
}

float SkeletonAnimation::getMix(const std::string& fromAnimation, const std::string& toAnimation) const {
    auto it = m_mixes.find({fromAnimation, toAnimation});
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

// Queues End for the replaced entry before Start for the new one and leaves draining to the
// caller, since advanceTrack comes here in the middle of an update. The index must have passed
// checkTrack or belong to an existing track.
void SkeletonAnimation::setCurrent(int trackIndex, std::unique_ptr<TrackEntry> entry) {
    if (static_cast<size_t>(trackIndex) >= m_tracks.size())
        m_tracks.resize(static_cast<size_t>(trackIndex) + 1);
    auto& slot = m_tracks[static_cast<size_t>(trackIndex)];
    if (slot) {
        m_events.push_back(PendingEvent{EventKind::End, trackIndex, slot->m_loopCount});
        m_ended.push_back(std::move(slot));
    }
    slot = std::move(entry);
    m_events.push_back(PendingEvent{EventKind::Start, trackIndex, 0});
}

void SkeletonAnimation::queueCompletes(TrackEntry& entry, float before) {
    const float duration = entry.m_duration;
    if (entry.m_loop) {
        // A looping animation without length has no passes to count.
        if (duration <= 0)
            return;
        // Counts the pass boundaries crossed in this step, so a long step reports each one. With
        // duration 1, before 0.5 and time 3.2, n runs from 1 to 3; a step starting at exactly 3.0
        // begins at 4, so no pass is reported twice.
        const int passes = static_cast<int>(std::floor(entry.m_time / duration));
        for (int n = static_cast<int>(std::floor(before / duration)) + 1; n <= passes; ++n) {
            entry.m_loopCount = n;
            m_events.push_back(PendingEvent{EventKind::Complete, entry.m_trackIndex, n});
        }
    } else if (!entry.m_completed && entry.m_time >= duration) {
        // The flag is needed because an entry waiting for its successor's delay can stay current
        // past its end.
        entry.m_completed = true;
        entry.m_loopCount = 1;
        m_events.push_back(PendingEvent{EventKind::Complete, entry.m_trackIndex, 1});
    }
}

// Loops so that one long step can pass through several queued entries. Completes are queued before
// the hand-over, so an entry's Complete precedes its End.
void SkeletonAnimation::advanceTrack(int trackIndex, float delta) {
    TrackEntry* entry = getCurrent(trackIndex);
    while (entry) {
        if (entry->m_wait > 0) {
            entry->m_wait -= delta;
            if (entry->m_wait > 0)
                return;
            // Only the time beyond the wait moves the animation: a wait of 0.1 and a delta of 0.25
            // leave -0.15, so delta becomes 0.15.
            delta = -entry->m_wait;
            entry->m_wait = 0;
        }
        const float before = entry->m_time;
        entry->m_time += delta;
        queueCompletes(*entry, before);

        TrackEntry* next = entry->m_next.get();
        if (next && entry->m_time >= next->m_delay) {
            // What the old entry ran past the hand-over carries into the new one.
            delta = entry->m_time - next->m_delay;
            setCurrent(trackIndex, std::move(entry->m_next));
            entry = getCurrent(trackIndex);
            continue;
        }
        if (!next && !entry->m_loop && entry->m_time >= entry->m_duration) {
            // The skeleton stays in the pose the animation ended in.
            if (m_posed.size() <= static_cast<size_t>(trackIndex))
                m_posed.resize(static_cast<size_t>(trackIndex) + 1);
            // Recorded here because the entry leaves its slot now, before draw could read its
            // final time.
            m_posed[static_cast<size_t>(trackIndex)] = {entry->m_animationName, entry->m_duration};
            m_events.push_back(PendingEvent{EventKind::End, trackIndex, entry->m_loopCount});
            m_ended.push_back(std::move(m_tracks[static_cast<size_t>(trackIndex)]));
        }
        return;
    }
}

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> keep(this);  // a listener may remove the node
    if (!m_draining)
        m_ended.clear();
    const float delta = dt * m_timeScale;
    if (delta < 0)
        return;
    for (size_t i = 0; i < m_tracks.size(); ++i)
        advanceTrack(static_cast<int>(i), delta);
    drainEvents();
}

void SkeletonAnimation::drainEvents() {
    // Events raised by a listener join the queue being drained, so listeners never nest.
    if (m_draining)
        return;
    m_draining = true;
    RefPtr<SkeletonAnimation> keep(this);
    for (size_t i = 0; i < m_events.size(); ++i) {
        // Both the event and the listener are copied: a listener may queue more events, which can
        // reallocate m_events, or replace itself while it runs. Checking the live size on each
        // pass picks up the added events.
        const PendingEvent e = m_events[i];
        TrackListener listener;
        switch (e.kind) {
            case EventKind::Start:
                listener = m_startListener;
                break;
            case EventKind::Complete:
                listener = m_completeListener;
                break;
            case EventKind::End:
                listener = m_endListener;
                break;
        }
        if (listener)
            listener(e.trackIndex, e.loopCount);
    }
    m_events.clear();
    m_draining = false;
}

SpriteFrame* SkeletonAnimation::regionFrame(const std::string& name) {
    auto it = m_regionFrames.find(name);
    if (it != m_regionFrames.end())
        return it->second.get();
    const SkeletonRig::Region* region = m_data->getRig() ? m_data->getRig()->region(name) : nullptr;
    Texture2D* page =
        region ? TextureCache::getInstance()->addImage(m_data->getAtlasFolder() + region->page) : nullptr;
    SpriteFrame* frame = nullptr;
    if (page) {
        frame = SpriteFrame::createWithTexture(page, region->rect, region->rotated, region->offset,
                                               region->original);
    } else {
        logError("SkeletonAnimation: %s: region %s is not in its atlas or its page does not load",
                 m_data->getSkeletonFile().c_str(), name.c_str());
        frame = SpriteFrameCache::getInstance()->standInFrame();
    }
    m_regionFrames[name] = frame;
    return frame;
}

void SkeletonAnimation::draw() {
    Renderer& renderer = Renderer::current();
    const SkeletonRig* rig = m_data->getRig();
    if (!renderer.drawsPixels() || !rig)
        return;
    if (m_posed.size() < m_tracks.size())
        m_posed.resize(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        const TrackEntry* entry = m_tracks[i].get();
        if (!entry)
            continue;
        // A looping entry wraps, so 3.2 with duration 1 shows 0.2; others stop at their last
        // moment.
        float time = entry->m_time;
        if (entry->m_loop && entry->m_duration > 0)
            time = std::fmod(time, entry->m_duration);
        else
            time = std::min(time, entry->m_duration);
        m_posed[i] = {entry->m_animationName, time};
    }
    std::vector<std::pair<std::string, float>> tracks;
    // Slots with an empty name have no recorded pose and are left out; the rest, ended tracks
    // included, keep their track order.
    for (const auto& posed : m_posed)
        if (!posed.first.empty())
            tracks.push_back(posed);
    // Skeleton space has its origin at the anchor point.
    AffineTransform toNode;
    toNode.tx = getAnchorPointInPoints().x;
    toNode.ty = getAnchorPointInPoints().y;
    Color4B color = geometry::premultiplied(getColor(), getDisplayedOpacity());
    for (const SkeletonRig::Placement& p : rig->pose(tracks)) {
        SpriteFrame* frame = regionFrame(p.region);
        if (!frame || !frame->getTexture())
            continue;
        const Size& original = frame->getOriginalSize();
        AffineTransform fit;
        // Scales the frame's original size to the placement's: 50 over 100 gives 0.5, and a size
        // of zero leaves the scale at 1. The fit is applied first, then the placement, then the
        // shift to the anchor.
        fit.a = p.size.width > 0 && original.width > 0 ? p.size.width / original.width : 1;
        fit.d = p.size.height > 0 && original.height > 0 ? p.size.height / original.height : 1;
        Quad quad = frame->centredQuad(toNode.concat(p.transform).concat(fit), color);
        renderer.drawQuads(frame->getTexture(), nullptr, BlendFunc::alphaPremultiplied(), &quad, 1);
    }
}

}  // namespace ox
