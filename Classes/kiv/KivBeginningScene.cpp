/*
 * Builds the launch scene from its layout and leaves it on a timer. scene() wraps the layer read
 * from the layout, or a bare one when that read fails; entering starts a one-shot timer whose
 * callback hands the next scene to the director. The loader creates the layer for the layout
 * reader, and the resolver callbacks bind no handlers.
 */
#include "kiv/KivBeginningScene.h"

#include "base/Director.h"
#include "base/Log.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivWarnningScene.h"
#include "scene/Scene.h"

namespace {
constexpr float kShowSeconds = 2.0f;
}

KivBeginningScene* KivBeginningScene::create() {
    return ox::createObject<KivBeginningScene>();
}

ox::Scene* KivBeginningScene::scene() {
    ox::Scene* scene = ox::Scene::create();
    // The cast turns both a null node and a root of another class into null, so the single check
    // below covers both failures.
    auto* layer = dynamic_cast<KivBeginningScene*>(KivLoaderFactory::loadNodeFromLayout("beginning.kivi"));
    if (!layer) {
        // The launch must go on even without its picture.
        ox::logError("KivBeginningScene: beginning.kivi gave no KivBeginningScene");
        layer = create();
    }
    scene->addChild(layer);
    return scene;
}

void KivBeginningScene::onEnter() {
    ox::Layer::onEnter();
    // onEnter() can run again if the layer re-enters a scene; the flag keeps a second timer from
    // being scheduled.
    if (m_delayStarted)
        return;
    m_delayStarted = true;
    scheduleOnce(&KivBeginningScene::onDelayEnd, kShowSeconds);
}

void KivBeginningScene::onDelayEnd(float dt) {
    (void)dt;
    ox::Director::getInstance()->replaceScene(KivWarnningScene::scene());
}

ox::SEL_MenuHandler KivBeginningScene::onResolveMenuSelector(ox::Ref* target, const char* selectorName) {
    (void)target;
    (void)selectorName;
    return nullptr;
}

ox::SEL_ControlHandler KivBeginningScene::onResolveControlSelector(ox::Ref* target,
                                                                   const char* selectorName) {
    (void)target;
    (void)selectorName;
    return nullptr;
}

bool KivBeginningScene::onAssignMember(ox::Ref* target, const char* memberName, ox::Node* node) {
    (void)target;
    (void)memberName;
    (void)node;
    return true;
}

KivBeginningSceneLoader* KivBeginningSceneLoader::loader() {
    auto* l = new KivBeginningSceneLoader();
    l->autorelease();
    return l;
}

ox::Node* KivBeginningSceneLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    (void)parent;
    (void)reader;
    return KivBeginningScene::create();
}
