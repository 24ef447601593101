/*
 * Holds the incoming scene for a set time and then asks the director to swap it in. Creation
 * checks the arguments, entering starts a one-shot timer, and the timer's end calls finish.
 */
#include "scene/TransitionScene.h"

#include "base/Director.h"
#include "base/Log.h"

namespace ox {

namespace {
const char* const kFinishKey = "transition finish";

template <class T>
T* makeTransition(float duration, Scene* scene) {
    auto* transition = new T();
    if (!transition->init() || !transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return makeTransition<TransitionScene>(duration, scene);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    // Written as a negated comparison so that a NaN duration is refused along with negative ones;
    // zero passes.
    if (!scene || !(duration >= 0)) {
        logError("TransitionScene: %s", scene ? "negative duration" : "no incoming scene");
        return false;
    }
    m_inScene = scene;
    m_duration = duration;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (!m_finished)
        scheduleOnce([this](float) { finish(); }, kFinishKey, m_duration);
}

void TransitionScene::finish() {
    if (m_finished)
        return;
    Director* director = Director::getInstanceIfExists();
    // Marked finished only when the hand-over succeeds, so finish can be called again after a
    // refusal.
    if (director && director->handOver(this, m_inScene.get()))
        m_finished = true;
}

TransitionProgressInOut* TransitionProgressInOut::create(float duration, Scene* scene) {
    return makeTransition<TransitionProgressInOut>(duration, scene);
}

}  // namespace ox
