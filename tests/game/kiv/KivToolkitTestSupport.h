#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "BItemBox.h"
#include "TextDb.h"
#include "User.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "event/TouchDispatcher.h"
#include "game/kiv/KivTestSupport.h"
#include "label/FontCache.h"
#include "platform/HostCall.h"

namespace toolkittest {

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// Items of every rarity, one with a name longer than the row's field and one just over 32 bytes.
inline std::string itemTables() {
    std::string cjk;
    for (int i = 0; i < 60; ++i)
        cjk += "\xE5\xAE\x9D";  // U+5B9D
    return "BEGIN;"
           "CREATE TABLE item(id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER,"
           " diamond_price INTEGER, name TEXT, icon TEXT, desc TEXT, rarity INTEGER, can_use INTEGER,"
           " can_read INTEGER, play_guideid INTEGER, desc2 TEXT, mailId INTEGER, param INTEGER);"
           "INSERT INTO item VALUES"
           " (10000, 1, 0, 5, 0, 'Pebble', 'icon/item_10001.png', 'Grey.', 0, 0, 0, 0, '', 0, 0),"
           " (10001, 1, 0, 300, 0, 'Silver feather', 'icon/item_10001.png', 'Shiny.', 1, 0, 0, 0, '', 0, 0),"
           " (10002, 1, 0, 30, 0, 'Glass bead', 'icon/item_30001.png', 'Clear.', 2, 0, 0, 0, '', 0, 0),"
           " (10003, 1, 0, 40, 0, 'Ember core', 'icon/item_60002.png', 'Warm.', 3, 0, 0, 0, '', 0, 0),"
           " (10004, 1, 0, 50, 0, 'Star shard', 'icon/item_60002.png', 'Bright.', 4, 0, 0, 0, '', 0, 0),"
           " (10005, 1, 0, 60, 0, 'Odd relic', 'icon/item_60002.png', 'Unknown.', 5, 0, 0, 0, '', 0, 0),"
           " (10006, 1, 0, 70, 0, 'Feather of the far northern mountain wind', 'icon/item_10001.png', "
           "'Long.',"
           "  1, 0, 0, 0, '', 0, 0),"
           " (10007, 1, 0, 80, 0, '" +
           cjk +
           "', 'icon/item_10001.png', 'Longer still.', 1, 0, 0, 0, '', 0, 0);"
           "COMMIT;";
}

// The packaged layouts, images and texts over a test package of its own (an item table), a manual clock, a
// host with the music switch on, the inventory and the player account, and a running scene.
class ToolkitFixture : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        // Own files first (the database, layouts a test writes), then the packaged ones.
        ox::FileUtils::getInstance()->setSearchPaths(
            {packagePath(""), std::string(ORVIX_PACKAGED_DIR) + "/"});
        package(itemTables());
        clock = std::make_shared<ox::ManualTimeSource>(1709283600.0, 3600000);
        ox::Clock::setSource(clock);
        host = std::make_shared<ox::ScriptedHostBackend>();
        host->define(kHost, "isMusicEnabled", "()Z",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        host->define(kHost, "startGetTime", "(F)V",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue(); });
        host->define(kHost, "MobclickAgentEvents",
                     "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue(); });
        ox::HostCall::setBackend(host);
        BGMManager::createInstance();
        box = BItemBox::createInstance();
        TextDb::loadTextDbInfos();
        ox::EventLog::clear();
        scene = runScene();
    }

    void TearDown() override {
        ox::Director::purgeDirector();
        User::deleteInstance();
        BItemBox::deleteInstance();
        BGMManager::deleteInstance();
        TextDb::purge();
        ox::FontCache::destroyInstance();
        ox::HostCall::setBackend(nullptr);
        ox::Clock::setSource(nullptr);
        ox::EventLog::clear();
        kivtest::KivFixture::TearDown();
    }

    // One finger down and up at world points, with a frame between, as the runner's tap does.
    void tap(const ox::Vec2& at) { drag(at, at); }
    void drag(const ox::Vec2& from, const ox::Vec2& to) {
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        touches->touchDown(0, from);
        frames(1);
        if (!(to == from))
            touches->touchMove(0, to);
        touches->touchUp(0, to);
    }
    // The centre of a node in world space.
    static ox::Vec2 centreOf(const ox::Node* node) {
        const ox::Size& size = node->getContentSize();
        return node->convertToWorldSpace(ox::Vec2(size.width / 2, size.height / 2));
    }

    std::vector<std::string> sounds() const { return ox::EventLog::texts("sound"); }

    std::shared_ptr<ox::ManualTimeSource> clock;
    std::shared_ptr<ox::ScriptedHostBackend> host;
    BItemBox* box = nullptr;
    ox::Scene* scene = nullptr;
};

}  // namespace toolkittest
