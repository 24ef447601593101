#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BGMManager.h"
#include "TextDb.h"
#include "activity/ActivityInfoChangeEvent.h"
#include "activity/ActivityManager.h"
#include "base/Director.h"
#include "game/activity/ActivityTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "label/FontCache.h"
#include "label/LabelTTF.h"
#include "layout/NodeLoaderLibrary.h"
#include "platform/FileUtils.h"
#include "scene/Scene.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace activitytest {

// Counts what the activity list would hear.
class InfoChanges final : public ActivityInfoChangeEvent {
public:
    void onActivityInfoChange() override { ++count; }
    int count = 0;
};

// The text of a label node; a marker text for no label.
inline std::string textOf(ox::Node* label) {
    auto* text = dynamic_cast<ox::LabelTTF*>(label);
    return text ? text->getString() : "<no label>";
}
// The text of the screen's label of that name.
inline std::string labelOf(ox::Node* screen, const char* name) {
    return textOf(screen->getChildByName(name));
}

// The activity screens over the packaged layouts and texts: start() makes the activities of the fixture's
// tables plus `sql` through the game's manager, loads the texts and runs a scene to add screens to.
class ActivityScreenFixture : public ActivityFixture {
protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        host->define(playertest::kHost, "isMusicEnabled", "()Z",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        ox::FileUtils::getInstance()->setSearchPaths(
            {packagePath(""), std::string(ORVIX_PACKAGED_DIR) + "/"});
        KivLoaderFactory::registerLayoutLoaders();
        BGMManager::createInstance();
    }
    void TearDown() override {
        ox::Director::purgeDirector();
        ox::NodeLoaderLibrary::purgeSharedLibrary();
        ox::SpriteFrameCache::destroyInstance();
        ox::TextureCache::destroyInstance();
        ox::FontCache::destroyInstance();
        BGMManager::deleteInstance();
        ActivityFixture::TearDown();
    }

    void start(const std::string& sql, int heroLevel = 5) {
        startActivities(sql, heroLevel);
        TextDb::loadTextDbInfos();
        scene = ox::Scene::create();
        ox::Director::getInstance()->runWithScene(scene);
        ox::Director::getInstance()->mainLoop();
        manager = ActivityManager::createInstance();
    }

    // Adds the screen to the running scene and runs a frame, so it has entered.
    template <class Screen>
    Screen* show(Screen* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen)
            scene->addChild(screen, 100);
        ox::Director::getInstance()->mainLoop();
        return screen;
    }

    template <class Activity>
    Activity* activity(const char* id) const {
        return dynamic_cast<Activity*>(manager->getActivity(id));
    }

    ox::Scene* scene = nullptr;
    ActivityManager* manager = nullptr;
};

}  // namespace activitytest
