/*
 * Runs the frame loop and carries out scene changes in two steps. The stack calls edit `m_stack`
 * at once and leave a request through `requestSwitch`; `mainLoop` later hands it to
 * `setNextScene`, which exits the old scene and enters the new one. Within a frame the scheduler
 * runs first, then the switch, then drawing, and the autorelease pool drains last. `end` also
 * leaves just a flag, and the next `mainLoop` call destroys the director.
 */
#include "base/Director.h"

#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "event/TouchDispatcher.h"
#include "platform/GLView.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

namespace ox {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director)
        g_director = new Director();
    return g_director;
}

Director* Director::getInstanceIfExists() {
    return g_director;
}

void Director::purgeDirector() {
    if (!g_director)
        return;
    delete g_director;
    g_director = nullptr;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_touchDispatcher(new TouchDispatcher()) {
    // Actions advance as part of the scheduler's update, so pausing the director stops them too.
    m_scheduler->scheduleUpdate(m_actionManager, kPrioritySystemActions,
                                [this](float dt) { m_actionManager->update(dt); });
}

// `g_director` stays set until the services are gone, so exit handlers that ask for the director
// get this one instead of creating a second.
Director::~Director() {
    // Scenes leave first, so their nodes can still reach the scheduler and dispatcher while they exit.
    if (m_runningScene) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        m_runningScene->cleanup();
    }
    if (m_notificationNode) {
        m_notificationNode->onExit();
        m_notificationNode->cleanup();
    }
    m_actionManager->removeAllActions();
    m_runningScene.reset();
    m_nextScene.reset();
    m_stack.clear();
    m_notificationNode.reset();
    // Pooled objects have to go while the scheduler, dispatcher and action manager still exist, as
    // their destructors may use them.
    AutoreleasePool::current()->drain();
    m_scheduler->unscheduleAll();
    delete m_touchDispatcher;
    m_touchDispatcher = nullptr;
    delete m_actionManager;
    m_actionManager = nullptr;
    // Nodes freed from here on (still held elsewhere) must not reach a dead scheduler.
    g_director = nullptr;
    delete m_scheduler;
}

void Director::setOpenGLView(GLView* view) {
    m_view = view;
}

Size Director::getWinSize() const {
    return m_view ? m_view->getDesignResolutionSize() : Size(960, 640);
}

Size Director::getWinSizeInPixels() const {
    return m_view ? m_view->getFrameSize() : getWinSize();
}

Size Director::getVisibleSize() const {
    return m_view ? m_view->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    return m_view ? m_view->getVisibleOrigin() : Vec2();
}

void Director::setDefaultValues() {
    m_projection2D = true;
}

void Director::pause() {
    if (m_paused)
        return;
    m_paused = true;
}

void Director::resume() {
    m_paused = false;
}

void Director::mainLoop() {
    if (m_purgePending) {
        m_purgePending = false;
        purgeDirector();
        // The director has just deleted itself, so no member may be touched after the purge.
        return;
    }
    if (!m_animating)
        return;
    m_deltaTime = static_cast<float>(m_animationInterval);
    if (!m_paused)
        m_scheduler->update(m_deltaTime);
    // A request made during the scheduler's update takes effect in this same frame; one made while
    // drawing waits for the next. Pausing skips the update but neither the switch nor the drawing.
    if (m_switchPending)
        setNextScene();

    Renderer::current().beginFrame();
    if (m_runningScene)
        m_runningScene->visit();
    if (m_notificationNode)
        m_notificationNode->visit();
    Renderer::current().endFrame();

    ++m_totalFrames;
    m_totalTime += m_deltaTime;
    AutoreleasePool::current()->drain();
}

void Director::requestSwitch(SceneChange change, bool cleanupRunning) {
    // The target is read from the top of the stack each time, so with several requests in one
    // frame the last state of the stack wins.
    m_nextScene = m_stack.empty() ? nullptr : m_stack.back().get();
    m_pendingChange = change;
    // Several requests in one frame: the running scene is cleaned up if any of them discarded it.
    m_cleanupRunning = m_switchPending ? (m_cleanupRunning || cleanupRunning) : cleanupRunning;
    m_switchPending = true;
}

void Director::setNextScene() {
    // The request is cleared before any scene callback runs, so a new request made from onExit or
    // onEnter is kept for the next frame. The local references keep both scenes alive throughout.
    m_switchPending = false;
    RefPtr<Scene> previous = m_runningScene;
    RefPtr<Scene> next = m_nextScene;
    m_nextScene.reset();
    // A push undone by a pop in the same frame ends here: the running scene neither exits nor
    // enters again, and the listener hears nothing.
    if (previous == next)
        return;

    // A scene still on the stack (covered by a push) keeps its actions and selectors for when it comes back.
    bool stillStacked = false;
    for (const auto& s : m_stack)
        if (s == previous)
            stillStacked = true;
    if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        // The flag alone is not enough. With B running, pushing C and replacing it with D in one
        // frame sets the flag through the replace, yet B still lies under D and must keep its
        // actions.
        if (m_cleanupRunning && !stillStacked)
            previous->cleanup();
    }
    m_runningScene = next;
    m_runningChange = m_pendingChange;
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (m_sceneListener && next)
        m_sceneListener(m_pendingChange, next.get());
}

Scene* Director::getNextScene() const {
    if (m_switchPending)
        return m_nextScene.get();
    return m_runningScene.get();
}

void Director::runWithScene(Scene* scene) {
    // Starts the first scene only; with scenes already stacked the call is ignored.
    if (!scene || !m_stack.empty())
        return;
    m_stack.push_back(scene);
    requestSwitch(SceneChange::Run, false);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    if (m_stack.empty()) {
        runWithScene(scene);
        return;
    }
    m_stack.back() = scene;
    requestSwitch(SceneChange::Replace, true);
}

void Director::pushScene(Scene* scene) {
    if (!scene)
        return;
    m_stack.push_back(scene);
    requestSwitch(SceneChange::Push, false);
}

// The listener is told the change that brought `from` in, not a Replace: if a transition was
// pushed, the scene it hands over to is reported as a Push as well.
bool Director::handOver(Scene* from, Scene* to) {
    if (!from || !to)
        return false;
    for (size_t i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i] != from)
            continue;
        m_stack[i] = to;
        if (i + 1 == m_stack.size()) {
            // A switch already pending for `from` keeps its own change; otherwise `from` is running.
            const SceneChange change =
                m_switchPending && m_nextScene == from ? m_pendingChange : m_runningChange;
            requestSwitch(change, true);
        } else {
            from->cleanup();
        }
        return true;
    }
    return false;
}

void Director::popScene() {
    if (m_stack.empty())
        return;
    m_stack.pop_back();
    // Popping the last scene requests no switch. The scene stays the running one until the purge
    // takes it through its exit.
    if (m_stack.empty()) {
        end();
        return;
    }
    requestSwitch(SceneChange::Pop, true);
}

void Director::popToSceneStackLevel(int level) {
    if (level <= 0) {
        end();
        return;
    }
    if (level >= static_cast<int>(m_stack.size()))
        return;
    // Scenes between the top and the new top never run again: they are cleaned up as they leave.
    while (static_cast<int>(m_stack.size()) > level) {
        RefPtr<Scene> s = m_stack.back();
        m_stack.pop_back();
        // The running scene is spared here because `setNextScene` must call its exit handlers
        // before cleanup. From four scenes with the top one running, level 1 cleans up two here
        // and leaves the top to the switch.
        if (s != m_runningScene)
            s->cleanup();
    }
    requestSwitch(SceneChange::Pop, true);
}

// Deferred, so that a scene can call it from its own handler without destroying the director
// beneath itself.
void Director::end() {
    m_purgePending = true;
}

void Director::setNotificationNode(Node* node) {
    if (m_notificationNode) {
        m_notificationNode->onExit();
        m_notificationNode->cleanup();
    }
    m_notificationNode = node;
    if (node)
        node->onEnter();
}

}  // namespace ox
