#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Db3Reader.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "kiv/KivLoaderFactory.h"
#include "platform/FileUtils.h"
#include "platform/HostCall.h"
#include "scene/Scene.h"

// What the benchmarks that play the game share: the packaged content, a writable folder of its own, a host that
// answers the music switch (off), the game's database copied and its loaders, a running scene, and no log
// output; all dropped at the end.
class PackagedScope {
public:
    PackagedScope() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-bench-XXXXXX").string();
        m_root = mkdtemp(pattern.data()) ? pattern : std::string();
        ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
        ox::FileUtils::getInstance()->setWritablePath(m_root + "/");
        m_host = std::make_shared<ox::ScriptedHostBackend>();
        m_host->define("com/brindlework/orvix/Orvix", "isMusicEnabled", "()Z",
                       [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(false); });
        ox::HostCall::setBackend(m_host);
        m_previousSink = ox::setLogSink([](ox::LogPriority, const std::string&, const std::string&) {});
        Db3Reader::copydb();
        KivLoaderFactory::registerLayoutLoaders();
        ox::Director::getInstance()->runWithScene(ox::Scene::create());
        ox::Director::getInstance()->mainLoop();
    }
    ~PackagedScope() {
        ox::Director::purgeDirector();
        ox::HostCall::setBackend(nullptr);
        ox::setLogSink(m_previousSink);
        ox::EventLog::clear();
        ox::FileUtils::destroyInstance();
        if (!m_root.empty())
            std::filesystem::remove_all(m_root);
    }
    PackagedScope(const PackagedScope&) = delete;
    PackagedScope& operator=(const PackagedScope&) = delete;

private:
    std::string m_root;
    std::shared_ptr<ox::ScriptedHostBackend> m_host;
    ox::LogSink m_previousSink;
};
