#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "BItemBox.h"
#include "RateUsManager.h"
#include "ShareWrapper.h"
#include "TextDb.h"
#include "User.h"
#include "base/Clock.h"
#include "base/EventLog.h"
#include "controls/Control.h"
#include "game/kiv/KivTestSupport.h"
#include "platform/HostCall.h"
#include "save/SaveFile.h"

namespace systest {

constexpr const char* kHost = "com/brindlework/orvix/Orvix";
constexpr const char* kVersion = "1.0.3";

// Fires the control's handlers for a release inside it, as a tap does.
inline void press(ox::Node* node) {
    auto* control = dynamic_cast<ox::Control*>(node);
    ASSERT_NE(control, nullptr) << "no control to press";
    control->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
}

// The first node of that name in the tree below `root` (depth first).
inline ox::Node* find(ox::Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    for (ox::Node* child : root->getChildren()) {
        if (child->getName() == name)
            return child;
        if (ox::Node* found = find(child, name))
            return found;
    }
    return nullptr;
}

// The packaged layouts and texts in a running scene, a manual clock, a scripted host that answers the
// remote values of `remote`, an open save slot and the player state the system screens touch.
class SystemScreenFixture : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        const char* zone = getenv("TZ");
        m_hadZone = zone != nullptr;
        m_zone = zone ? zone : "";
        setenv("TZ", "UTC", 1);
        tzset();
        clock = std::make_shared<ox::ManualTimeSource>(1709283600.0, 3600000);
        ox::Clock::setSource(clock);
        host = std::make_shared<ox::ScriptedHostBackend>();
        host->define(kHost, "getVersion", "()Ljava/lang/String;",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::string(kVersion); });
        host->define(kHost, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                     [this](const std::vector<ox::HostValue>& args) {
                         auto found = remote.find(args.at(0).s);
                         return ox::HostValue::string(found == remote.end() ? "" : found->second);
                     });
        host->define(kHost, "isMusicEnabled", "()Z",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        ox::HostCall::setBackend(host);
        SaveFile::setWriteInterval(std::chrono::hours(1));
        SaveFile::createInstance(0);
        User::createInstance();
        BItemBox::createInstance();
        RateUsManager::createInstance();
        BGMManager::createInstance();
        ShareWrapper::createInstance();
        TextDb::loadTextDbInfos();
        ox::EventLog::clear();
        scene = runScene();
    }

    void TearDown() override {
        ox::Director::purgeDirector();
        ShareWrapper::deleteInstance();
        BGMManager::deleteInstance();
        RateUsManager::deleteInstance();
        BItemBox::deleteInstance();
        User::deleteInstance();
        TextDb::purge();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        ox::HostCall::setBackend(nullptr);
        ox::Clock::setSource(nullptr);
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ox::EventLog::clear();
        kivtest::KivFixture::TearDown();
    }

    // A host method answering a fixed truth, or nothing; its calls show up as "host" events.
    void defineBool(const char* method, bool answer) {
        host->define(kHost, method, "()Z",
                     [answer](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(answer); });
    }
    void defineVoid(const char* method, const char* signature) {
        host->define(kHost, method, signature,
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue(); });
    }

    // The first node of the type among the running scene's children.
    template <class T>
    T* shown() const {
        ox::Scene* running = ox::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        for (ox::Node* child : running->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // Collects a save now, as the next global tick would; the items the slot would store.
    SaveFile::Items collectSave() {
        SaveFile* file = SaveFile::getInstance();
        file->update(1.0f / 60);
        return file->getItems();
    }

    std::shared_ptr<ox::ManualTimeSource> clock;
    std::shared_ptr<ox::ScriptedHostBackend> host;
    std::map<std::string, std::string> remote;
    ox::Scene* scene = nullptr;

private:
    bool m_hadZone = false;
    std::string m_zone;
};

}  // namespace systest
