#include "save/KivSaveThreadLayer.h"

#include <cstring>

#include "Helper.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeReader.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"

namespace {

const char* const kLayout = "kivi/save_thread.kivi";
constexpr float kMinimumSeconds = 1.0f;
constexpr float kHoldSeconds = 0.2f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideDistance = 300.0f;
constexpr float kSlideEaseRate = 0.3f;

}  // namespace

KivSaveThreadLayer* KivSaveThreadLayer::create() {
    return ox::createObject<KivSaveThreadLayer>();
}

KivSaveThreadLayer* KivSaveThreadLayer::layer() {
    ox::RefPtr<ox::NodeLoaderLibrary> library(ox::NodeLoaderLibrary::library());
    library->registerNodeLoader("KivSaveThreadLayer", KivSaveThreadLayerLoader::loader());
    ox::RefPtr<ox::NodeReader> reader(ox::NodeReader::create(library));
    reader->setResourceRoot("kivi/");
    ox::Node* root = reader->readNodeGraphFromFile(kLayout);
    auto* indicator = dynamic_cast<KivSaveThreadLayer*>(root);
    if (!indicator) {
        ox::logError("KivSaveThreadLayer: %s gave no KivSaveThreadLayer", kLayout);
        return nullptr;
    }
    if (!indicator->m_saving)
        ox::logError("%s function:%s line:%d", __FILE__, __FUNCTION__, __LINE__);
    if (!indicator->m_saveSuccess)
        ox::logError("%s function:%s line:%d", __FILE__, __FUNCTION__, __LINE__);
    return indicator;
}

void KivSaveThreadLayer::showLayer() {
    ox::Director* director = ox::Director::getInstanceIfExists();
    ox::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene)
        return;
    scene->addChild(this, Helper::getCurrentSceneMaxZOrder() + 1);
}

void KivSaveThreadLayer::onEnter() {
    ox::Layer::onEnter();
    scheduleUpdate();
}

void KivSaveThreadLayer::onExit() {
    unscheduleUpdate();
    ox::Layer::onExit();
}

void KivSaveThreadLayer::update(float dt) {
    if (m_done)
        return;
    m_elapsed += dt;
    if (m_elapsed <= kMinimumSeconds)
        return;
    // Once the game scene has closed the slot there is nothing left to wait for.
    SaveFile* file = SaveFile::getInstance();
    if (file && file->needShowSavingLayer())
        return;

    m_done = true;
    const bool saved = !file || !file->hasWriteError();
    if (m_saving)
        m_saving->setVisible(false);
    if (m_saveSuccess)
        m_saveSuccess->setVisible(saved);
    stopAllActions();
    runAction(ox::Sequence::create(
        ox::DelayTime::create(kHoldSeconds),
        ox::EaseOut::create(ox::MoveBy::create(kSlideSeconds, ox::Vec2(kSlideDistance, 0.0f)),
                            kSlideEaseRate),
        ox::RemoveSelf::create()));
}

bool KivSaveThreadLayer::onAssignMember(ox::Ref* target, const char* memberName, ox::Node* node) {
    if (target != this)
        return false;
    if (std::strcmp(memberName, "saving") == 0) {
        m_saving = node;
        return true;
    }
    if (std::strcmp(memberName, "saveSuccess") == 0) {
        m_saveSuccess = node;
        return true;
    }
    return false;
}

ox::SEL_CONTROL KivSaveThreadLayer::onResolveControlSelector(ox::Ref* target, const char* selectorName) {
    (void)target;
    (void)selectorName;
    return nullptr;
}

KivSaveThreadLayerLoader* KivSaveThreadLayerLoader::loader() {
    auto* loader = new KivSaveThreadLayerLoader();
    loader->autorelease();
    return loader;
}

ox::Node* KivSaveThreadLayerLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    (void)parent;
    (void)reader;
    return KivSaveThreadLayer::create();
}
