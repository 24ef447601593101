#pragma once

#include <functional>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace ox {

class Scene;
class Node;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class GLView;

enum class SceneChange { Run, Push, Pop, Replace };

// Drives frames and holds the scene stack. The caller runs `mainLoop()` once per frame; the step is the frame
// interval (1/60 s unless set), never the wall clock, so runs repeat exactly.
//
// Scene-stack requests (run, replace, push, pop) change the stack at once but switch the running scene only
// at the start of the next frame, so a scene may pop or replace itself from its own handler.
class Director final {
public:
    static Director* getInstance();
    // Null when no director exists (during teardown).
    static Director* getInstanceIfExists();
    // Ends every scene, drops the stack and the engine services; the next getInstance() starts afresh.
    static void purgeDirector();

    // --- view and sizes
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view.get(); }
    // The design size (the window size before a view exists).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setProjection2D() { m_projection2D = true; }
    bool isProjection2D() const { return m_projection2D; }
    void setDefaultValues();
    // What each frame starts from before the running scene draws (opaque black unless set); a map sets its
    // background colour here.
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }

    // --- frames
    void setAnimationInterval(double interval) { m_animationInterval = interval; }
    double getAnimationInterval() const { return m_animationInterval; }
    // The step of the current frame in seconds.
    float getDeltaTime() const { return m_deltaTime; }
    unsigned long long getTotalFrames() const { return m_totalFrames; }
    double getTotalTime() const { return m_totalTime; }
    // One frame: switch a pending scene, scheduler (actions included), visit the running scene, then the
    // notification node, then drain the autorelease pool. Does nothing while the loop is stopped.
    void mainLoop();
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // --- scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Pops until `level` scenes remain (1 keeps the root); 0 ends the director.
    void popToSceneStackLevel(int level);
    void popToRootScene() { popToSceneStackLevel(1); }
    // Puts `to` in the place of `from` on the stack (a transition handing over to its incoming scene). When
    // `from` is the top, `to` runs at the next switch, reported with the change that brought `from` in, and
    // `from` is cleaned up. False when `from` is not on the stack or `to` is null.
    bool handOver(Scene* from, Scene* to);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    // The scene that will run at the next frame (the stack's top), or the running one.
    Scene* getNextScene() const;
    int getSceneCount() const { return static_cast<int>(m_stack.size()); }
    void end();

    // A node outside the scene tree visited after the running scene every frame (the game's global tick hangs
    // here).
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return m_notificationNode.get(); }

    // Called whenever a scene starts running: what changed and the scene now on top.
    using SceneListener = std::function<void(SceneChange, Scene*)>;
    void setSceneListener(SceneListener listener) { m_sceneListener = std::move(listener); }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    ~Director();
    void setNextScene();
    void requestSwitch(SceneChange change, bool cleanupRunning);

    RefPtr<GLView> m_view;
    std::vector<RefPtr<Scene>> m_stack;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    bool m_switchPending = false;
    bool m_cleanupRunning = false;
    SceneChange m_pendingChange = SceneChange::Run;
    // The change that made the running scene run.
    SceneChange m_runningChange = SceneChange::Run;
    RefPtr<Node> m_notificationNode;
    SceneListener m_sceneListener;

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    TouchDispatcher* m_touchDispatcher;

    double m_animationInterval = 1.0 / 60.0;
    float m_deltaTime = 0;
    double m_totalTime = 0;
    unsigned long long m_totalFrames = 0;
    bool m_animating = true;
    bool m_paused = false;
    bool m_projection2D = false;
    Color4F m_clearColor{0, 0, 0, 1};
    bool m_purgePending = false;
};

}  // namespace ox
