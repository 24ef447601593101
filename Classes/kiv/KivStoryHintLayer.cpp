/*
 * Shows a hint that belongs to a pair of map and story step. update asks updateUi in each frame,
 * which compares the current pair with the one last built and calls rebuild only on a difference.
 * rebuild replaces the children, so at most one hint is present.
 */
#include "kiv/KivStoryHintLayer.h"

#include <string>

#include "MapLayer.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "base/Log.h"
#include "kiv/KivLoaderFactory.h"
#include "label/LabelTTF.h"
#include "label/Utf8.h"

namespace {
constexpr size_t kShortestHint = 5;
constexpr int kTextTag = 0;
}  // namespace

void KivStoryHintLayer::onEnter() {
    ox::Layer::onEnter();
    scheduleUpdate();
}

void KivStoryHintLayer::onExit() {
    unscheduleUpdate();
    ox::Layer::onExit();
}

void KivStoryHintLayer::update(float dt) {
    (void)dt;
    updateUi();
}

void KivStoryHintLayer::updateUi() {
    WorldLayer* world = WorldLayer::getInstance();
    if (!world || world->isChangingMap() || !world->getCurrentMap())
        return;
    const unsigned mapId = world->getCurrentMap()->getMapId();
    const unsigned storyId = StoryManager::currentStoryId();
    if (mapId == m_mapId && storyId == m_storyId)
        return;
    // Stored before the build, so a layout that fails to load is logged once and not tried again
    // in each frame.
    m_mapId = mapId;
    m_storyId = storyId;
    rebuild();
}

void KivStoryHintLayer::rebuild() {
    removeAllChildren();
    const StoryManager* story = StoryManager::getInstance();
    const std::string hint = story ? story->getHintKivi(static_cast<int>(m_mapId)) : std::string();
    // Counts characters and not bytes: three Chinese characters take 9 bytes in UTF-8 but are
    // still too short.
    if (ox::Utf8::length(hint) < kShortestHint)
        return;
    if (hint.find(".kivi") != std::string::npos) {
        if (ox::Node* layout = KivLoaderFactory::loadNodeFromLayout(hint.c_str()))
            addChild(layout);
        else
            ox::logError("KivStoryHintLayer: story %u map %u: hint layout %s cannot be read", m_storyId, m_mapId,
                         hint.c_str());
        return;
    }
    ox::Node* common = KivLoaderFactory::loadNodeFromLayout(kTextLayout);
    if (!common) {
        ox::logError("KivStoryHintLayer: story %u map %u: %s cannot be read", m_storyId, m_mapId, kTextLayout);
        return;
    }
    addChild(common);
    if (auto* text = dynamic_cast<ox::LabelTTF*>(common->getChildByTag(kTextTag)))
        text->setString(hint);
}
