#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "layout/SelectorResolver.h"

namespace ox {

class Node;

// What a timeline track animates. Position, scale, rotation, opacity and colour are interpolated linearly
// between keys; visibility and the sprite frame change at each key.
enum class TimelineProperty { Position, Scale, Rotation, Opacity, Color, Visible, Frame };

struct TimelineKey {
    float time = 0;
    float values[3] = {0, 0, 0};  // x,y / sx,sy / degrees / opacity / r,g,b / visible as 0 or 1
    std::string text;             // the frame name
};

struct TimelineTrack {
    Node* node = nullptr;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;  // by time
};

struct TimelineSequence {
    std::string name;
    float duration = 0;
    bool autoplay = false;
    std::vector<TimelineTrack> tracks;
    // The layout's own completion call-back, resolved on the binding target; it receives the document root.
    Ref* callbackTarget = nullptr;
    SEL_CallFuncN callback = nullptr;
};

// The named timeline sequences of one layout document. Running a sequence applies its keys to the document's
// nodes every frame, driven by the director's scheduler, and reports its end to the completion call-backs.
// The manager lives with its document root: once the root is gone every run is refused with a log line.
class AnimationManager final : public Ref {
public:
    AnimationManager() = default;
    ~AnimationManager() override;

    // The manager of the document whose root this is; null for any other node.
    static AnimationManager* forNode(const Node* root);

    Node* getRootNode() const { return m_root; }

    // Starts a sequence from its beginning, replacing the one running (which then never completes). The
    // values at time 0 are applied at once. An unknown name logs a line and changes nothing.
    void runAnimationsForSequenceNamed(const char* name);
    void runAnimations(const char* name) { runAnimationsForSequenceNamed(name); }
    // Stops the running sequence where it is, without completion call-backs.
    void stopAnimations();

    bool isRunning() const { return m_running >= 0; }
    // Empty when none runs.
    std::string getRunningSequenceName() const;
    std::string getLastCompletedSequenceName() const { return m_lastCompleted; }
    std::string getAutoPlaySequenceName() const;
    bool hasSequence(const std::string& name) const { return findSequence(name) != nullptr; }
    std::vector<std::string> getSequenceNames() const;
    // Seconds; -1 for an unknown name.
    float getSequenceDuration(const char* name) const;
    // Seconds into the running sequence.
    float getElapsed() const { return m_elapsed; }

    // Called when a sequence reaches its end: the layout's own call-back first, then the target's, then the
    // listener. Neither target nor listener is owned.
    void setAnimationCompletedCallback(Ref* target, SEL_CallFunc callback);
    using CompletedListener = std::function<void(const std::string& sequenceName)>;
    void setAnimationCompletedCallback(CompletedListener listener) { m_listener = std::move(listener); }

    // --- building (the layout reader)
    void setRootNode(Node* root) { m_root = root; }
    // A second sequence of the same name replaces the first.
    void addSequence(TimelineSequence sequence);
    // Ties the manager to the root's life: the root keeps the manager, and the manager forgets the document
    // when the root goes. Uses the root's user object.
    void attachToRoot(Node* root);

    // One frame of the running sequence; the scheduler calls it.
    void update(float dt);

private:
    struct HeldSequence {
        TimelineSequence sequence;
        std::vector<RefPtr<Node>> held;  // the animated nodes below the root
    };
    class RootLink;

    const HeldSequence* findSequence(const std::string& name) const;
    void apply(const TimelineSequence& sequence, float time);
    void schedule();
    void unschedule();
    void finish();
    void forgetDocument();

    Node* m_root = nullptr;
    bool m_documentGone = false;
    std::vector<HeldSequence> m_sequences;
    int m_running = -1;  // index into m_sequences
    float m_elapsed = 0;
    std::string m_lastCompleted;
    Ref* m_callbackTarget = nullptr;
    SEL_CallFunc m_callback = nullptr;
    CompletedListener m_listener;
};

}  // namespace ox
