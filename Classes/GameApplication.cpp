#include "GameApplication.h"

#include <algorithm>

#include "Engine.h"

using namespace ox;

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

void GameApplication::resetResolution() {
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::sharedView());
    Size frame = GLView::sharedView()->getFrameSize();
    float w = frame.width, h = frame.height;
    float c = 1.0f;
    if (h < 640.0f || w < 960.0f) {
        c = std::max(960.0f / w, 640.0f / h);
    } else if (h > 720.0f || w > 1136.0f) {
        c = std::min(1136.0f / w, 720.0f / h);
    }
    GLView::sharedView()->setDesignResolutionSize(w * c, h * c, ResolutionPolicy::ShowAll);
}

bool GameApplication::applicationDidFinishLaunching() {
    resetResolution();
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setProjection2D();
    Random::seed48(static_cast<long>(Clock::wallTime()));
    director->runWithScene(Scene::create());
    return true;
}

void GameApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
