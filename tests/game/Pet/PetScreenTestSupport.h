#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "BigMapManager.h"
#include "HangPetManager.h"
#include "Pet.h"
#include "PetManager.h"
#include "RoleExpDb.h"
#include "SensitiveWordDb.h"
#include "User.h"
#include "analytics/MobClickCpp.h"
#include "base/Clock.h"
#include "descompose/DescomposeManager.h"
#include "game/battle/TeamScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "save/SaveFile.h"

namespace pettest {

// The first direct child of that kind, or null.
template <class Child>
Child* childOf(const ox::Node* parent) {
    for (ox::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<Child*>(child))
            return found;
    return nullptr;
}

// 2024-03-15 10:30:00 UTC.
constexpr unsigned kNow = 1710498600;

// The team-screen fixture (packaged tables and texts, the player's state, a running scene) with what the pet
// screens also read: an open save slot, the word filter, the hanging and decomposition managers, a manual
// clock and a known internet time.
class PetScreenFixture : public teamtest::TeamScreenFixture {
protected:
    void SetUp() override {
        teamtest::TeamScreenFixture::SetUp();
        clock = std::make_shared<ox::ManualTimeSource>(static_cast<double>(kNow), 3600000);
        ox::Clock::setSource(clock);
        host->define(battletest::kHost, "MobclickAgentEvents",
                     "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue(); });
        SaveFile::setWriteInterval(std::chrono::hours(1));
        SaveFile::createInstance(0);
        SensitiveWordDb::createInstance();
        HangPetManager::createInstance();
        DescomposeManager::createInstance();
        User::getInstance()->setTestInternetTime(kNow);
        box = BItemBox::getInstance();
        pets = PetManager::getInstance();
        umeng::MobClickCpp::clearRecordedCalls();
        ox::EventLog::clear();
    }
    void TearDown() override {
        ox::Director::purgeDirector();
        DescomposeManager::deleteInstance();
        HangPetManager::deleteInstance();
        SensitiveWordDb::deleteInstance();
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        umeng::MobClickCpp::clearRecordedCalls();
        teamtest::TeamScreenFixture::TearDown();
        ox::Clock::setSource(nullptr);
    }

    // A pet of the packaged table at the level (the hero's level does not hold it back here).
    Pet* addPet(unsigned petId, int level = 1) {
        Pet* pet = pets->addPet(petId, false);
        RoleExpDbInfo row;
        row.level = level - 1;
        int total = 0;
        if (level > 1 && RoleExpDb::getInstance()->loadExpDbInfo(row))
            total = row.totalExp;
        pet->getRoleInfo().setExp(total);
        return pet;
    }

    template <class Screen>
    Screen* open(Screen* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen)
            root->addChild(screen);
        return screen;
    }

    // The player holds exactly so many coins or diamonds.
    void setCoins(int coins) {
        if (box->getCoin() > coins)
            box->decCoin(box->getCoin() - coins, DEC_COIN_COIN_SHOP_BUY);
        else if (box->getCoin() < coins)
            box->addCoin(coins - box->getCoin(), ADD_COIN_DEBUG);
    }
    void setDiamonds(int diamonds) {
        if (box->getDiamond() > diamonds)
            box->decDiamond(box->getDiamond() - diamonds, DEC_DIAMOND_BUY_ITEM);
        else if (box->getDiamond() < diamonds)
            box->addDiamond(diamonds - box->getDiamond(), ADD_DIAMOND_DEBUG);
    }

    static std::string label(const ox::Node* root, const char* name) { return text(named(root, name)); }
    // The text the toast shows, "(none)" while it is hidden.
    static std::string tipsText(const KivTipsCtrl* tips) {
        return tips && tips->getLabel() && tips->getLabel()->isVisible() ? tips->getLabel()->getString()
                                                                         : "(none)";
    }
    static bool saveRequested() { return SaveFile::getInstance()->getNeedSaveFlag(); }
    static void clearSaveRequest() { SaveFile::getInstance()->setNeedSaveFlag(false); }
    // Some event line of the category reads exactly so.
    static bool logged(const char* category, const std::string& line) {
        for (const std::string& text : ox::EventLog::texts(category))
            if (text == line)
                return true;
        return false;
    }
    // The host's named events "<name> [keys] [values]" of that name.
    static std::vector<std::string> hostEvents(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : ox::EventLog::texts("host"))
            if (line.rfind("MobclickAgentEvents \"" + name + "\"", 0) == 0)
                found.push_back(line.substr(line.find(' ') + 1));
        return found;
    }

    std::shared_ptr<ox::ManualTimeSource> clock;
    BItemBox* box = nullptr;
    PetManager* pets = nullptr;
};

// The pet-screen fixture with the packaged levels and the managers that say whether a level or a map is
// open, as the catch guide asks them.
class PetLevelsFixture : public PetScreenFixture {
protected:
    void SetUp() override {
        PetScreenFixture::SetUp();
        LevelDb::createInstance();
        LevelManager::createInstance();
        LevelChallengeManager::createInstance();
        BigMapManager::createInstance();
    }
    void TearDown() override {
        BigMapManager::deleteInstance();
        LevelChallengeManager::deleteInstance();
        LevelManager::deleteInstance();
        LevelDb::deleteInstance();
        PetScreenFixture::TearDown();
    }
};

}  // namespace pettest
