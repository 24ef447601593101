#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "base/Director.h"
#include "base/Log.h"
#include "kiv/KivLoaderFactory.h"
#include "layout/NodeLoaderLibrary.h"
#include "scene/Scene.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace kivtest {

// The "%s function:%s line:%d" lines of members that stayed null.
inline const std::regex& memberFaultLine() {
    static const std::regex kLine("^\\S+ function:onAssignMember line:[0-9]+$");
    return kLine;
}

// Collects log lines with their priorities while it lives.
class Log {
public:
    Log() {
        m_previous =
            ox::setLogSink([this](ox::LogPriority priority, const std::string&, const std::string& text) {
                (priority == ox::LogPriority::Error ? errors : others).push_back(text);
            });
    }
    ~Log() { ox::setLogSink(m_previous); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    std::vector<std::string> matching(const std::regex& pattern) const {
        std::vector<std::string> found;
        for (const std::string& line : errors)
            if (std::regex_search(line, pattern))
                found.push_back(line);
        return found;
    }
    std::vector<std::string> memberFaults() const { return matching(memberFaultLine()); }

    std::vector<std::string> errors;
    std::vector<std::string> others;

private:
    ox::LogSink m_previous;
};

// The registered names whose class, or loader class, is not the name (plus "Loader").
struct RenamedClass {
    const char* name;
    const char* className;
    const char* loaderName;
};
inline const std::vector<RenamedClass> kRenamedClasses = {
    {"KivArmatureNormalSize", "KivGmArmatureNormalSize", "KivGmArmatureNormalSizeLoader"},
    {"KivShopScene", "KivShopLayer", "KivShopLayerLoader"},
    {"KivGetItemsLayer", "KivGetItemsCtrl", "KivGetItemsCtrlLoader"},
    {"KivAchievementItem", "KivAchievementlItem", "KivAchievementItemLoader"},
    {"KivAssistantUnLockLayer", "KivAssistantUnLockLayer", "KivAssistantrUnLockLayerLoader"},
    {"KivPetHangLayer", "KivPetHangLayer", "KivPetHookLayerLoader"},
};

inline std::string classOfName(const std::string& name) {
    for (const RenamedClass& renamed : kRenamedClasses)
        if (name == renamed.name)
            return renamed.className;
    return name;
}

inline std::string loaderOfName(const std::string& name) {
    for (const RenamedClass& renamed : kRenamedClasses)
        if (name == renamed.name)
            return renamed.loaderName;
    return name + "Loader";
}

// A package folder of the test's own (layouts written by the test) or the packaged demo content, with the
// game's loaders registered; everything the loaders and screens touch is dropped afterwards.
class KivFixture : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        KivLoaderFactory::registerLayoutLoaders();
    }
    void TearDown() override {
        ox::Director::purgeDirector();
        ox::NodeLoaderLibrary::purgeSharedLibrary();
        ox::SpriteFrameCache::destroyInstance();
        ox::TextureCache::destroyInstance();
        gametest::PackageFixture::TearDown();
    }

    void usePackagedContent() { ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR); }
    void writeLayout(const std::string& name, const std::string& text) {
        gametest::writeText(packagePath("kivi/" + name), text);
    }

    // A running scene to put screens in (its first frame has run).
    ox::Scene* runScene() {
        ox::Scene* scene = ox::Scene::create();
        ox::Director::getInstance()->runWithScene(scene);
        frames(1);
        return scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ox::Director::getInstance()->mainLoop();
    }
};

}  // namespace kivtest
