/*
 * Plays named keyframe sequences on the nodes of one layout. Starting a sequence applies its
 * values for time 0 and registers with the scheduler, whose ticks go through update() to apply()
 * until the elapsed time reaches the duration and finish() reports the end. m_running is an index
 * into m_sequences, or -1 when idle, so code that changes that list has to keep the two in step.
 * The root owns the manager through RootLink, while the manager points back at the root without
 * retaining it.
 */
#include "layout/AnimationManager.h"

#include <algorithm>
#include <cmath>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "scene/Node.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"

namespace ox {

// Held only by the document root (as its user object): when the root goes, the link goes with it and tells
// the manager, which the reader may still hold.
class AnimationManager::RootLink final : public Ref {
public:
    // The link takes its own reference, so the root keeps the manager alive even when the reader
    // has let go of it.
    explicit RootLink(AnimationManager* manager) : m_manager(manager) { m_manager->retain(); }
    ~RootLink() override {
        // Has to come before release(), which may delete the manager.
        m_manager->forgetDocument();
        m_manager->release();
    }
    AnimationManager* manager() const { return m_manager; }

private:
    AnimationManager* m_manager;
};

namespace {

// Frame steps add up in floats; the same slack as the scheduler's lets 60 steps of 1/60 s reach one second.
constexpr float kTimeSlack = 1e-5f;

float lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

// Clamps before the cast, which would otherwise wrap: 300 becomes 255 rather than 44. Halves round
// up, so 127.5 becomes 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// The reader resolved the name when it read the key, so the cache finds it unless it has been purged since.
void applyFrame(Node* node, const std::string& frameKey) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameKey);
    // Without a frame the node keeps the picture it has. A node that is neither kind of sprite is
    // left alone as well.
    if (!frame)
        return;
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setDisplayFrame(frame);
    else if (auto* nine = dynamic_cast<Scale9Sprite*>(node))
        nine->setSpriteFrame(frame);
}

}  // namespace

AnimationManager::~AnimationManager() {
    // The scheduled lambda captures a plain `this`, so the registration must not outlive the
    // manager.
    unschedule();
}

AnimationManager* AnimationManager::forNode(const Node* root) {
    if (!root)
        return nullptr;
    // A user object can be of another class; the cast then yields null and the node counts as
    // having no manager.
    auto* link = dynamic_cast<RootLink*>(root->getUserObject());
    return link ? link->manager() : nullptr;
}

void AnimationManager::attachToRoot(Node* root) {
    m_root = root;
    if (!root)
        return;
    if (root->getUserObject()) {
        logError(
            "layout timelines: the root %s already has a user object; its timelines are reachable only "
            "through the reader",
            root->getTypeName().c_str());
        return;
    }
    auto* link = new RootLink(this);
    root->setUserObject(link);
    // Gives up the reference from `new`, leaving the root as the holder. If it were kept, the link
    // would outlive the root and forgetDocument() would not run.
    link->release();
}

// The root must be set before this is called. It is left out of the retained nodes because
// retaining it would close a cycle from root to link to manager and back, and none of them would
// be freed. The other nodes are retained so that the plain pointers in the tracks stay valid when
// a node leaves the scene.
void AnimationManager::addSequence(TimelineSequence sequence) {
    HeldSequence held;
    for (const TimelineTrack& track : sequence.tracks) {
        if (track.node && track.node != m_root)
            held.held.emplace_back(track.node);
    }
    // Moved only now, since the loop above still reads the tracks.
    held.sequence = std::move(sequence);
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        if (m_sequences[i].sequence.name == held.sequence.name) {
            // Without the stop, update() would carry on in the new tracks from the old sequence's
            // elapsed time.
            if (m_running == static_cast<int>(i))
                stopAnimations();
            m_sequences[i] = std::move(held);
            return;
        }
    }
    m_sequences.push_back(std::move(held));
}

// The result points into m_sequences and is good only until that vector changes.
const AnimationManager::HeldSequence* AnimationManager::findSequence(const std::string& name) const {
    for (const HeldSequence& s : m_sequences) {
        if (s.sequence.name == name)
            return &s;
    }
    return nullptr;
}

std::string AnimationManager::getRunningSequenceName() const {
    return m_running >= 0 ? m_sequences[m_running].sequence.name : std::string();
}

std::string AnimationManager::getAutoPlaySequenceName() const {
    // When several sequences are flagged, the first one added wins.
    for (const HeldSequence& s : m_sequences) {
        if (s.sequence.autoplay)
            return s.sequence.name;
    }
    return std::string();
}

std::vector<std::string> AnimationManager::getSequenceNames() const {
    std::vector<std::string> names;
    for (const HeldSequence& s : m_sequences)
        names.push_back(s.sequence.name);
    return names;
}

float AnimationManager::getSequenceDuration(const char* name) const {
    const HeldSequence* s = name ? findSequence(name) : nullptr;
    return s ? s->sequence.duration : -1.0f;
}

void AnimationManager::setAnimationCompletedCallback(Ref* target, SEL_CallFunc callback) {
    m_callbackTarget = target;
    m_callback = callback;
}

void AnimationManager::runAnimationsForSequenceNamed(const char* name) {
    const char* shown = name ? name : "(null)";
    // Tested before the lookup: the list is empty by then, and the log would wrongly blame the
    // name.
    if (m_documentGone) {
        logError("layout timelines: sequence \"%s\" not run, its document is gone", shown);
        return;
    }
    const HeldSequence* s = name ? findSequence(name) : nullptr;
    if (!s) {
        logError("layout timelines: no sequence named \"%s\"", shown);
        return;
    }
    // The distance from the first element is the index, so a pointer to the third sequence gives
    // 2.
    m_running = static_cast<int>(s - m_sequences.data());
    m_elapsed = 0;
    apply(s->sequence, 0);
    // Even a sequence of zero duration ends in update(), on a later tick, and not here.
    schedule();
}

void AnimationManager::stopAnimations() {
    m_running = -1;
    m_elapsed = 0;
    unschedule();
}

void AnimationManager::update(float dt) {
    if (m_running < 0)
        return;
    // A call-back may release the reader that holds this manager.
    RefPtr<AnimationManager> keep(this);
    const TimelineSequence& seq = m_sequences[m_running].sequence;
    m_elapsed += dt;
    if (m_elapsed + kTimeSlack >= seq.duration) {
        // Uses the duration and not the elapsed time, so a late tick at 1.02 s still applies the
        // values for 1 s in a one-second sequence.
        apply(seq, seq.duration);
        finish();
        return;
    }
    apply(seq, m_elapsed);
}

void AnimationManager::finish() {
    const TimelineSequence& seq = m_sequences[m_running].sequence;
    // Copied before any call-back runs, because `seq` refers into m_sequences and a call-back may
    // replace sequences or drop the document.
    std::string name = seq.name;
    Ref* layoutTarget = seq.callbackTarget;
    SEL_CallFuncN layoutCallback = seq.callback;
    Node* root = m_root;

    // Reset before the call-backs; done afterwards, it would cancel a sequence that one of them
    // had just started.
    m_running = -1;
    m_elapsed = 0;
    unschedule();
    m_lastCompleted = name;

    // Any of these may start another sequence; each sees the state the one before left.
    if (layoutTarget && layoutCallback)
        (layoutTarget->*layoutCallback)(root);
    if (m_callbackTarget && m_callback)
        (m_callbackTarget->*m_callback)();
    if (m_listener) {
        // Runs a copy, as the listener may install another one and so destroy the function while
        // it is executing.
        CompletedListener listener = m_listener;
        listener(name);
    }
}

// Needs keys sorted by time. With keys at 0, 1 and 3 s and a time of 1.5, `next` stops at 2, so
// `before` is the key at 1 s, `after` the key at 3 s and f is 0.25; an x going from 10 to 30
// becomes 15. Ahead of the first key or past the last, f stays 0 and that end key's values hold.
void AnimationManager::apply(const TimelineSequence& sequence, float time) {
    for (const TimelineTrack& track : sequence.tracks) {
        if (!track.node || track.keys.empty())
            continue;
        // The last key at or before `time`, and the one after it.
        size_t next = 0;
        while (next < track.keys.size() && track.keys[next].time <= time)
            ++next;
        const TimelineKey& before = track.keys[next == 0 ? 0 : next - 1];
        const TimelineKey& after = track.keys[next < track.keys.size() ? next : track.keys.size() - 1];
        float f = 0;
        if (next > 0 && next < track.keys.size() && after.time > before.time) {
            f = (time - before.time) / (after.time - before.time);
        }
        auto value = [&](int i) { return lerp(before.values[i], after.values[i], f); };

        Node* node = track.node;
        switch (track.property) {
            case TimelineProperty::Position:
                node->setPosition(value(0), value(1));
                break;
            case TimelineProperty::Scale:
                node->setScaleX(value(0));
                node->setScaleY(value(1));
                break;
            case TimelineProperty::Rotation:
                node->setRotation(value(0));
                break;
            case TimelineProperty::Opacity:
                node->setOpacity(toByte(value(0)));
                break;
            case TimelineProperty::Color:
                node->setColor(Color3B(toByte(value(0)), toByte(value(1)), toByte(value(2))));
                break;
            case TimelineProperty::Visible:
                // Takes `before` without blending, so the switch happens at the key itself.
                node->setVisible(before.values[0] != 0);
                break;
            case TimelineProperty::Frame:
                applyFrame(node, before.text);
                break;
        }
    }
}

void AnimationManager::schedule() {
    // The scheduler keeps one registration per target, so this is safe while already scheduled.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float dt) { update(dt); });
}

void AnimationManager::unschedule() {
    // This also runs from the destructor, where asking for the instance must not bring a director
    // into being.
    if (Director* d = Director::getInstanceIfExists())
        d->getScheduler()->unscheduleUpdate(this);
}

void AnimationManager::forgetDocument() {
    // Comes first because it resets m_running, which would otherwise index the list emptied below.
    stopAnimations();
    m_documentGone = true;
    m_root = nullptr;
    m_sequences.clear();
}

}  // namespace ox
