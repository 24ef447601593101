/*
 * Shows the start-up notice and, once the delay begun by its first onEnter() has run out, replaces
 * the scene with the title.
 */
#include "kiv/KivWarnningScene.h"

#include "base/Director.h"
#include "base/Log.h"
#include "kiv/KivMainScene.h"
#include "scene/Scene.h"

namespace {
constexpr float kShowSeconds = 2.0f;
}

ox::Scene* KivWarnningScene::scene() {
    KivWarnningScene* notice = fromLayout("warnning.kivi");
    if (!notice) {
        ox::logError("KivWarnningScene: warnning.kivi gave no notice; showing a blank one");
        notice = create();
    }
    return kiv::sceneWith(notice);
}

void KivWarnningScene::onEnter() {
    KivScreen::onEnter();
    if (m_delayStarted)
        return;
    // Set once and not cleared, so entering the scene again does not schedule a second change to
    // the title.
    m_delayStarted = true;
    scheduleOnce(&KivWarnningScene::onShowEnd, kShowSeconds);
}

void KivWarnningScene::onShowEnd(float dt) {
    (void)dt;
    if (ox::Scene* title = KivMainScene::scene())
        ox::Director::getInstance()->replaceScene(title);
}
