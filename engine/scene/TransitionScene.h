#pragma once

#include "base/Ref.h"
#include "scene/Scene.h"

namespace ox {

// A scene that stands in for the incoming scene while a scene change is handed over: once it has run for its
// duration it puts the incoming scene in its own place on the director's stack (`Director::handOver`), and
// the scene listener hears the incoming scene arrive with the change that brought the transition in.
// Headless: nothing is drawn between the two scenes, only the time of the hand-over is kept. The incoming
// scene enters when the transition ends.
class TransitionScene : public Scene {
public:
    // Null, with a log line, without an incoming scene or for a negative duration.
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return m_inScene.get(); }
    float getDuration() const { return m_duration; }

    void onEnter() override;
    // Hands the stack over to the incoming scene; nothing once done or while the transition is not on the
    // stack.
    void finish();

private:
    RefPtr<Scene> m_inScene;
    float m_duration = 0;
    bool m_finished = false;
};

// The progress-in-out transition (a radial wipe out of the old scene and into the new one on the device).
class TransitionProgressInOut final : public TransitionScene {
public:
    static TransitionProgressInOut* create(float duration, Scene* scene);
};

}  // namespace ox
