#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "Helper.h"
#include "NodeTree.h"
#include "TextDb.h"
#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "event/TouchDispatcher.h"
#include "game/kiv/KivTestSupport.h"
#include "platform/HostCall.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"

namespace kivtest {

// The scenes between launch and play over the packaged layouts: a host whose music switch is on, the music
// facade, a writable folder of the test's own for the slot files and the writer under the test's control.
class SceneChainFixture : public KivFixture {
protected:
    void SetUp() override {
        KivFixture::SetUp();
        usePackagedContent();
        m_host = std::make_shared<ox::ScriptedHostBackend>();
        m_host->define("com/brindlework/orvix/Orvix", "isMusicEnabled", "()Z",
                       [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        m_host->define("com/brindlework/orvix/Orvix", "getVersion", "()Ljava/lang/String;",
                       [](const std::vector<ox::HostValue>&) { return ox::HostValue::string("1.0.3"); });
        // Remote values the test sets; none at first, so every remote switch is off.
        m_host->define("com/brindlework/orvix/Orvix", "getCustomProperty",
                       "(Ljava/lang/String;)Ljava/lang/String;",
                       [this](const std::vector<ox::HostValue>& args) {
                           auto found = remoteValues.find(args.empty() ? std::string() : args[0].s);
                           return ox::HostValue::string(found == remoteValues.end() ? "" : found->second);
                       });
        ox::HostCall::setBackend(m_host);
        ox::AudioEngine::end();
        BGMManager::createInstance();
        SaveFile::setWriteInterval(std::chrono::hours(1));
        ox::EventLog::clear();
        ox::Director::getInstance()->setSceneListener([this](ox::SceneChange, ox::Scene* scene) {
            m_sceneChanges.push_back(scene->getChildren().empty()
                                         ? scene->getTypeName()
                                         : scene->getChildren().front()->getTypeName());
        });
    }

    void TearDown() override {
        ox::Director::purgeDirector();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        TextDb::purge();
        BGMManager::deleteInstance();
        ox::HostCall::setBackend(nullptr);
        ox::EventLog::clear();
        KivFixture::TearDown();
    }

    // Runs the scene and its first frame.
    void run(ox::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        ox::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // The running scene's layer of the type, or null.
    template <class T>
    static T* runningLayer() {
        ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    // A finger on the node's centre: down, one frame, up.
    void tap(ox::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(orvix::host::worldCentre(node));
    }
    void tapAt(const ox::Vec2& at) {
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        touches->touchDown(0, at);
        frames(1);
        touches->touchUp(0, at);
    }

    std::map<std::string, std::string> remoteValues;

    // The first layer of every scene that started running, in order.
    const std::vector<std::string>& sceneChanges() const { return m_sceneChanges; }

    static std::vector<std::string> texts(const char* category) { return ox::EventLog::texts(category); }

    // Writes the values into the slot through the game's own save file, as a game would have saved them.
    // Each call is one save: the writer first copies the slot over its back-up.
    static void saveSlot(int slot, const std::map<std::string, unsigned>& uints,
                         const std::map<std::string, std::string>& strings = {}) {
        SaveFile* file = SaveFile::createInstance(slot);
        for (const auto& item : uints)
            file->setUintItem(item.first.c_str(), item.second);
        for (const auto& item : strings)
            file->setStringItem(item.first.c_str(), item.second);
        file->setNeedSaveFlag(true);
        file->update(1.0f / 60);
        ASSERT_TRUE(file->waitForIdle());
        SaveFile::deleteInstance();
    }

private:
    std::shared_ptr<ox::ScriptedHostBackend> m_host;
    std::vector<std::string> m_sceneChanges;
};

}  // namespace kivtest
