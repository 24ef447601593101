// Two purchases reported within one write cycle, then the process killed at each point of what follows:
// after a restart every purchase is granted exactly once and the slot checks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/save/IoProbe.h"
#include "game/save/SaveTestSupport.h"
#include "save/SaveFile.h"
#include "save/SaveFileDb.h"
#include "shop/IAPManager.h"

namespace {

const char* const kFirst = "com.vostrelgame.kemtr.yb1";
const char* const kSecond = "com.vostrelgame.kemtr.yb4";
// The child got through everything without reaching the call it was to be killed at.
constexpr int kExitNotKilled = 10;
constexpr int kExitFailed = 11;
constexpr long kMostCalls = 2000;

// The player's state: how often each product was granted, saved with the slot.
class Grants final : public Savable {
public:
    explicit Grants(SaveFile* file) {
        if (file->isValid())
            for (auto& count : counts)
                count.second = file->getUintItem(count.first.c_str());
    }
    void doSave(SaveFile* file) override {
        for (const auto& count : counts)
            file->setUintItem(count.first.c_str(), count.second);
    }
    std::map<std::string, unsigned> counts = {{kFirst, 0}, {kSecond, 0}};
};

// The game as it enters the slot: the slot opens, the player's state loads, the first map change ends.
struct Game {
    Game() : file(SaveFile::createInstance(0)), grants(std::make_unique<Grants>(file)) {
        IAPManager::setGrantHandler([this](const char* productId) {
            ++grants->counts[productId];
            return true;
        });
        IAPManager::sharedInstance()->handleCachedProduct();
    }
    ~Game() {
        IAPManager::deleteInstance();
        IAPManager::setGrantHandler(nullptr);
        grants.reset();
        SaveFile::deleteInstance();
    }
    // A frame that collects a requested save, then the writer's cycle.
    bool frame() {
        file->update(1.0f / 60);
        return file->waitForIdle();
    }

    SaveFile* file;
    std::unique_ptr<Grants> grants;
};

[[noreturn]] void runPurchasingChild(const std::string& folder, long killBefore) {
    Game game;
    // A snapshot is collected and waits for the writer; the store reports two purchases meanwhile.
    game.file->setNeedSaveFlag(true);
    game.file->update(1.0f / 60);
    IAPManager::sharedInstance()->onProductPurchasedNotify(kFirst);
    IAPManager::sharedInstance()->onProductPurchasedNotify(kSecond);

    ioprobe::killBefore(folder, killBefore);
    for (int frame = 0; frame < 5; ++frame) {
        if (!game.frame())
            _exit(kExitFailed);
        IAPManager::sharedInstance()->handleCachedProduct();
    }
    _exit(IAPManager::sharedInstance()->getKeptPurchases().empty() ? kExitNotKilled : kExitFailed);
}

class IAPManagerCrashTest : public savetest::SaveFixture {
protected:
    std::string folder() const {
        std::string path = ox::FileUtils::getInstance()->getWritablePath();
        return path.substr(0, path.size() - 1);
    }

    // A slot saved before, nothing bought yet.
    void startOver() {
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            std::filesystem::remove_all(entry.path());
        Game game;
        ASSERT_TRUE(saveNow(game.file));
    }
};

TEST_F(IAPManagerCrashTest, TwoPurchasesInOneWriteCycleAreGrantedOnceWhereverTheProcessIsKilled) {
    IAPManager::deleteInstance();
    bool everyPointTried = false;
    long kills = 0;
    for (long n = 1; n <= kMostCalls && !everyPointTried; ++n) {
        SCOPED_TRACE("killed before call " + std::to_string(n));
        startOver();
        ASSERT_EQ(SaveFile::getInstance(), nullptr) << "the child must not inherit an open slot";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            runPurchasingChild(folder(), n);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), kExitNotKilled) << "the child's game failed";
            everyPointTried = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            ++kills;
        }

        EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), SaveFileDb::SlotState::Saved) << "the slot checks";
        // The restart: the game enters the slot again and saves.
        Game game;
        ASSERT_TRUE(game.frame());
        IAPManager::sharedInstance()->handleCachedProduct();
        EXPECT_EQ(game.grants->counts[kFirst], 1u);
        EXPECT_EQ(game.grants->counts[kSecond], 1u);
        EXPECT_TRUE(IAPManager::sharedInstance()->getKeptPurchases().empty());
        EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), SaveFileDb::SlotState::Saved);
        if (HasFailure())
            break;
    }
    RecordProperty("kill_points", std::to_string(kills));
    EXPECT_TRUE(everyPointTried) << "no run got through the cycle";
    EXPECT_GT(kills, 10);
}

}  // namespace
