#include "save/SaveFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "Helper.h"
#include "IoProbe.h"
#include "SaveTestSupport.h"
#include "save/SaveFileDb.h"

namespace {

using savetest::Items;

constexpr int kItemCount = 150;
constexpr int kMaxKills = 30;
constexpr auto kTimeBudget = std::chrono::seconds(20);

std::string textOf(unsigned generation, int index) {
    // Lengths change from one generation to the next, so rows move between pages as they grow and shrink.
    return std::string(static_cast<size_t>((generation * 7 + static_cast<unsigned>(index)) % 13) * 24,
                       'a' + index % 26) +
           "#" + std::to_string(generation);
}

// Every collection stamps all of its items with one new generation number.
class GenerationSavable final : public Savable {
public:
    explicit GenerationSavable(SaveFile* file) {
        if (file->isValid())
            m_generation = file->getUintItem("Generation");
    }
    void doSave(SaveFile* file) override {
        ++m_generation;
        file->setUintItem("Generation", m_generation);
        for (int i = 0; i < kItemCount; ++i) {
            file->setUintItem(SaveFile::format("Gen%d", i).c_str(), m_generation);
            file->setStringItem(SaveFile::format("Text%d", i).c_str(), textOf(m_generation, i));
        }
    }

private:
    unsigned m_generation = 0;
};

// The game in a child process: change everything, save, over and over, until it is killed.
[[noreturn]] void runSavingChild(int slot) {
    SaveFile::setWriteInterval(std::chrono::milliseconds(2));
    SaveFile* file = SaveFile::createInstance(slot);
    GenerationSavable state(file);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int frame = 1; std::chrono::steady_clock::now() < giveUp; ++frame) {
        file->setNeedSaveFlag(true);
        file->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (frame % 500 == 0)
            ox::EventLog::clear();
    }
    _exit(3);  // never reached while the parent lives
}

// The generation of a completely saved state: 0 for a slot never saved, -1 when the rows are not one whole
// snapshot (digest broken, or items of different generations).
long long wholeGeneration(const Items& items) {
    if (!SaveFile::checkValueMd5(items))
        return -1;
    auto get = [&](const std::string& name) -> const char* {
        auto found = items.find(Helper::keyChangeMd5(name));
        return found == items.end() ? nullptr : found->second.c_str();
    };
    if (!get("md5"))
        return items.empty() ? 0 : -1;
    const unsigned generation = Helper::getUintItem(get("Generation"));
    for (int i = 0; i < kItemCount; ++i) {
        const char* gen = get(SaveFile::format("Gen%d", i));
        const char* text = get(SaveFile::format("Text%d", i));
        if (!gen || !text || Helper::getUintItem(gen) != generation ||
            Helper::getStringItem(text) != textOf(generation, i))
            return -1;
    }
    return generation;
}

class SaveFileCrashTest : public savetest::SaveFixture {};

TEST_F(SaveFileCrashTest, AKilledWriterLeavesAWholeSnapshotInTheSlotOrItsBackup) {
    ASSERT_EQ(SaveFile::getInstance(), nullptr) << "the child must not inherit an open slot";
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> delayMs(5, 250);

    const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
    long long lastSlotGeneration = 0;
    int killsAfterSaving = 0;
    int kills = 0;
    for (; kills < kMaxKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        SCOPED_TRACE("kill " + std::to_string(kills));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            runSavingChild(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;

        Items slot;
        const bool slotReads = SaveFileDb::loadSaveFileDbInfo(0, slot);
        const long long slotGeneration = slotReads ? wholeGeneration(slot) : -1;
        long long backupGeneration = -1;
        if (std::filesystem::exists(backupPath())) {
            Items backup;
            if (SaveFileDb::loadDbFile(backupPath(), backup))
                backupGeneration = wholeGeneration(backup);
            // The back-up is only ever replaced whole by a copy of a checked slot.
            EXPECT_GE(backupGeneration, 0) << "the back-up is not one whole snapshot";
        }
        ASSERT_TRUE(slotGeneration >= 0 || backupGeneration >= 0)
            << "neither the slot nor its back-up holds a whole snapshot";
        if (slotGeneration >= 0) {
            EXPECT_GE(slotGeneration, lastSlotGeneration) << "the slot went back to an older state";
            lastSlotGeneration = slotGeneration;
            if (slotGeneration > 0)
                ++killsAfterSaving;
        }
    }
    EXPECT_GT(kills, 5);
    EXPECT_GT(killsAfterSaving, 0) << "no child got as far as storing a snapshot: the test proved nothing";
}

// Killed at each point of one write, from the first call on the folder to the last: the slot holds the
// snapshot before the write or the one it stores, and the back-up a whole snapshot no newer than the slot's.
TEST_F(SaveFileCrashTest, AWriteKilledAtAnyPointLeavesTheOldStateOrTheNewOne) {
    ASSERT_EQ(SaveFile::getInstance(), nullptr) << "the child must not inherit an open slot";
    std::string folder = ox::FileUtils::getInstance()->getWritablePath();
    folder.pop_back();
    bool everyPointTried = false;
    for (long n = 1; n <= 500 && !everyPointTried; ++n) {
        SCOPED_TRACE("killed before call " + std::to_string(n));
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove_all(entry.path());
        {
            // Two saves, so the back-up holds generation 1 and the slot generation 2.
            SaveFile* file = SaveFile::createInstance(0);
            GenerationSavable state(file);
            ASSERT_TRUE(saveNow(file));
            ASSERT_TRUE(saveNow(file));
            SaveFile::deleteInstance();
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveFile* file = SaveFile::createInstance(0);
            GenerationSavable state(file);
            ioprobe::killBefore(folder, n);
            _exit(saveNow(file) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        everyPointTried = WIFEXITED(status);
        ASSERT_TRUE(everyPointTried ? WEXITSTATUS(status) == 0 : WIFSIGNALED(status)) << status;

        Items slot;
        ASSERT_TRUE(SaveFileDb::loadSaveFileDbInfo(0, slot));
        const long long slotGeneration = wholeGeneration(slot);
        EXPECT_TRUE(slotGeneration == 2 || slotGeneration == 3) << slotGeneration;
        Items backup;
        ASSERT_TRUE(SaveFileDb::loadDbFile(backupPath(), backup));
        const long long backupGeneration = wholeGeneration(backup);
        EXPECT_TRUE(backupGeneration == 1 || backupGeneration == 2) << backupGeneration;
        EXPECT_LE(backupGeneration, slotGeneration);
        if (everyPointTried) {
            EXPECT_EQ(slotGeneration, 3);
            EXPECT_EQ(backupGeneration, 2);
        }
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(everyPointTried);
}

}  // namespace
