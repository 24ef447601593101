#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "game/GameTestSupport.h"
#include "IAPWrapper.h"
#include "LockUiManager.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "User.h"
#include "analytics/MobClickCpp.h"
#include "base/EventLog.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "shop/GiftPackageManager.h"
#include "shop/IAPManager.h"

namespace shoptest {

constexpr const char* kVersion = "1.0.3";

// Goods of the shop over the toolkit's items: one priced in both currencies, one in diamonds only, one in
// coins only and one in neither; the setting "shopItems"; a story of three steps and the lock "GiftPacket",
// open from the start unless a test says otherwise.
inline std::string shopTables(bool giftPacketOpen, const std::string& shopItems) {
    return "INSERT INTO item VALUES"
           " (10008, 1, 50, 10, 1, 'Trail bread', 'icon/food_40001.png', 'Hero food.', 0, 1, 0, 0, '', 0, 0),"
           " (10009, 1, 0, 0, 5, 'Coin pouch', 'icon/food_40003.png', 'Coins inside.', 1, 1, 0, 0, '', 0, 0),"
           " (60001, 6, 0, 10, 20, 'Iron shard', 'icon/item_60001.png', 'For smiths.', 0, 0, 0, 0, '', 0, 0),"
           " (60002, 6, 40, 40, 0, 'Ember core', 'icon/item_60002.png', 'Warm.', 2, 0, 0, 0, '', 0, 0),"
           " (60003, 6, 0, 5, 0, 'Dull shard', 'icon/item_60001.png', 'Worth nothing.', 0, 0, 0, 0, '', 0, 0);"
           "CREATE TABLE game_config(key TEXT, value TEXT);"
           "INSERT INTO game_config VALUES ('DefaultStoryId', '1'), ('shopItems', '" +
           shopItems +
           "');"
           "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
           "INSERT INTO story VALUES (1, 2, 'One'), (2, 3, 'Two'), (3, -1, 'Three');"
           "CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);"
           "INSERT INTO lock_ui VALUES ('GiftPacket', " +
           std::string(giftPacketOpen ? "0" : "2") + "), ('ChallengeLevel', 2);";
}

// The packaged layouts and texts, the toolkit's running scene and inventory, and the game's state the shop
// reads: an open slot, the player account, the story with its locks, the pet model, the limited-time rotation,
// the purchase bridge and fulfilment, and a host that answers the version, remote values and the store.
class ShopFixture : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        host->define(toolkittest::kHost, "getVersion", "()Ljava/lang/String;",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::string(kVersion); });
        host->define(toolkittest::kHost, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                     [this](const std::vector<ox::HostValue>& args) {
                         auto found = remote.find(args.at(0).s);
                         return ox::HostValue::string(found == remote.end() ? "" : found->second);
                     });
        host->define(toolkittest::kHost, "PayRMB", "(Ljava/lang/String;I)V",
                     [this](const std::vector<ox::HostValue>& args) {
                         payments.push_back(args.at(0).s + " " + std::to_string(args.at(1).i));
                         return ox::HostValue();
                     });
        umeng::MobClickCpp::clearRecordedCalls();
        IAPManager::deleteInstance();
    }

    void TearDown() override {
        ox::Director::purgeDirector();
        GiftPackageManager::deleteInstance();
        IAPManager::deleteInstance();
        IAPWrapper::deleteInstance();
        PetManager::deleteInstance();
        LockUiManager::deleteInstance();
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        umeng::MobClickCpp::clearRecordedCalls();
        toolkittest::ToolkitFixture::TearDown();
    }

    // The tables, then the slot and the managers, as the game scene's load makes them.
    void startGame(bool giftPacketOpen = true, const std::string& shopItems = "10008#10009#60001") {
        gametest::makeDbRows(packagePath("data.db"), shopTables(giftPacketOpen, shopItems));
        Db3Reader::resetCopiedFlag();
        GameConfigDb::purge();
        SaveFile::createInstance(0);
        User::createInstance();
        StoryManager::createInstance();
        LockUiManager::createInstance();
        PetManager::createInstance();
        GiftPackageManager::createInstance();
        IAPWrapper::createInstance();
    }

    void setSwitch(const char* name, bool on) { remote[std::string(name) + kVersion] = on ? "1" : "0"; }

    void setBalances(int coins, int diamonds) {
        box->decCoin(box->getCoin(), DEC_COIN_COIN_SHOP_BUY);
        box->decDiamond(box->getDiamond(), DEC_DIAMOND_BUY_ITEM);
        box->addCoin(coins, ADD_COIN_DEBUG);
        box->addDiamond(diamonds, ADD_DIAMOND_DEBUG);
    }

    static void fillCages() {
        PetManager* pets = PetManager::getInstance();
        pets->setCageCount(PetManager::kMaxCageCount);
    }

    template <class Screen>
    Screen* open(Screen* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen)
            scene->addChild(screen);
        return screen;
    }

    static std::string label(ox::Node* root, const char* name) {
        auto* shown = dynamic_cast<ox::LabelTTF*>(root->getChildByName(name));
        return shown ? shown->getString() : "(none)";
    }
    static bool shown(ox::Node* root, const char* name) {
        ox::Node* node = root->getChildByName(name);
        if (!node)
            return false;
        for (; node && node != root; node = node->getParent())
            if (!node->isVisible())
                return false;
        return true;
    }
    static std::string tipsText(KivTipsCtrl* tips) {
        return tips && tips->getLabel() && tips->isVisible() ? tips->getLabel()->getString() : "(none)";
    }
    // The analytics library's calls whose text starts with the prefix.
    static std::vector<std::string> analytics(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& call : umeng::MobClickCpp::recordedCalls())
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
    // The named events sent through the host: "<name> [keys] [values]".
    static std::vector<std::string> hostEvents(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : ox::EventLog::texts("host"))
            if (line.rfind("MobclickAgentEvents \"" + name + "\"", 0) == 0)
                found.push_back(line.substr(line.find(' ') + 1));
        return found;
    }

    std::map<std::string, std::string> remote;
    std::vector<std::string> payments;
};

}  // namespace shoptest
