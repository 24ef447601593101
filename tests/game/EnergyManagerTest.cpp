/*
 * Checks that energy grows back by one point per 30 seconds up to 100, and that seconds short of a
 * point are kept. The tests put energy, last update time and remainder into a save slot, build a
 * manager from it and compare its answers with the fixture's clock.
 */
#include "EnergyManager.h"

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "save/SaveFile.h"

namespace {

class EnergyManagerTest : public playertest::PlayerFixture {
protected:
    void TearDown() override {
        EnergyManager::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }

    unsigned now() const { return static_cast<unsigned>(clock->wallSeconds()); }

    // An energy manager loaded from a slot holding these values.
    EnergyManager* loaded(int energy, unsigned lastTime, int elapsed) {
        // The rows of one test share a slot, opened once and then rewritten. writeMd5() follows
        // the three values so that the digest covers them.
        SaveFile* file = SaveFile::getInstance() ? SaveFile::getInstance() : openSlot();
        file->setUintItem("Energy", static_cast<unsigned>(energy));
        file->setUintItem("EnergyLastTime", lastTime);
        file->setUintItem("EnergyElapsedTime", static_cast<unsigned>(elapsed));
        file->writeMd5();
        // A live manager would keep its old state, so it goes before the new one loads.
        EnergyManager::deleteInstance();
        return EnergyManager::createInstance();
    }
};

TEST_F(EnergyManagerTest, RegeneratesOnePointPerThirtySecondsUpToTheMaximum) {
    // 20 + 25 = 45 s give one point and leave 15 s; 50000 s are worth 1666 points, cut to 100, and
    // leave 20 s.
    struct Case {
        const char* what;
        int energy, elapsed;
        int passed;  // device seconds since the last update
        int expectedEnergy, expectedElapsed;
        bool lastMoves;
    } cases[] = {
        {"remainder carried over", 90, 20, 25, 91, 15, true},
        {"nothing due yet", 90, 0, 29, 90, 29, true},
        {"exactly one point", 90, 0, 30, 91, 0, true},
        {"ten minutes from 99 stop at the cap", 99, 0, 600, 100, 0, true},
        {"many hours from empty", 0, 0, 50000, 100, 20, true},
        {"no time passed", 50, 10, 0, 50, 10, true},
        {"clock set back an hour", 50, 10, -3600, 50, 0, true},
        {"at the maximum nothing moves", 100, 5, 3600, 100, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For -3600 the unsigned subtraction wraps round to now() + 3600, a last update in the
        // future.
        const unsigned last = now() - c.passed;
        EnergyManager* energy = loaded(c.energy, last, c.elapsed);
        EXPECT_EQ(energy->getEnergy(), c.expectedEnergy);
        EXPECT_EQ(energy->getElapsedTime(), c.expectedElapsed);
        EXPECT_EQ(energy->getLastUpdateTime(), c.lastMoves ? now() : last);
    }
}

TEST_F(EnergyManagerTest, RemainderAddsUpOverManyShortUpdates) {
    EnergyManager* energy = loaded(10, now(), 0);
    for (int i = 0; i < 9; ++i) {
        clock->advance(10);
        energy->update();
    }
    // Nine steps of 10 s make 90 s, three points. Losing the remainder at each update would leave
    // 10.
    EXPECT_EQ(energy->getEnergy(), 13);
    EXPECT_EQ(energy->getElapsedTime(), 0);
}

TEST_F(EnergyManagerTest, SpendAfterAnHourAtTheMaximumComesBackAtOnce) {
    // At the maximum the last update time stands still, so the hour counts once energy drops below it.
    EnergyManager* energy = EnergyManager::createInstance();
    EXPECT_EQ(energy->getEnergy(), 100);
    clock->advance(3600);
    // The hour is worth 120 points, far more than the 5 spent.
    energy->decEnergy(5);
    EXPECT_EQ(energy->getEnergy(), 100);
}

TEST_F(EnergyManagerTest, SpendIsRefusedWhenShortAndAddHasNoCap) {
    EnergyManager* energy = loaded(3, now(), 0);
    energy->decEnergy(5);
    EXPECT_EQ(energy->getEnergy(), 3);
    energy->decEnergy(3);
    EXPECT_EQ(energy->getEnergy(), 0);
    energy->addEnergy(150);
    EXPECT_EQ(energy->getEnergy(), 150);
}

TEST_F(EnergyManagerTest, NewSlotStartsFullAndTheStateSurvivesTheSlotFile) {
    openSlot();
    EnergyManager* energy = EnergyManager::createInstance();
    EXPECT_EQ(energy->getEnergy(), 100);
    EXPECT_EQ(energy->getLastUpdateTime(), now());
    energy->decEnergy(20);
    clock->advance(45);
    // 80 plus one point for 45 s, with 15 s over. No update() was called, so getEnergy() itself
    // must count the time.
    EXPECT_EQ(energy->getEnergy(), 81);

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("Energy"), 81u);
    EXPECT_EQ(file->getUintItem("EnergyLastTime"), now());
    EXPECT_EQ(file->getUintItem("EnergyElapsedTime"), 15u);
    EnergyManager::deleteInstance();
    // The saved 15 s and these 15 s make one full point.
    clock->advance(15);
    EXPECT_EQ(EnergyManager::createInstance()->getEnergy(), 82);
}

}  // namespace
