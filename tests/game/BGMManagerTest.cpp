/*
 * Drives the music manager against a recording audio engine and compares the event texts that
 * reached the engine, in order, with the expected ones. A scripted host answers whether music is
 * enabled, and a one-row configuration table names the town music. The fixture puts the host in
 * place before it creates the manager and then clears the log, so a test starts without the events
 * of its own preparation. Several tests clear the log again after further preparation for the same
 * reason.
 */
#include "BGMManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "SettingManager.h"
#include "audio/AudioEngine.h"
#include "base/EventLog.h"
#include "platform/HostCall.h"

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// A fresh audio engine and facade, a host whose music switch the test turns, and a configuration table with
// the town music.
class BGMManagerTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(
            "CREATE TABLE game_config(key TEXT, value TEXT);"
            "INSERT INTO game_config VALUES('NormalCityMusic', 'music/bgm_town.mp3');");
        m_host = std::make_shared<ox::ScriptedHostBackend>();
        // The lambda reads the member at the time of the call, so a test can flip musicEnabled
        // midway and the next question gets the new answer.
        m_host->define(kHost, "isMusicEnabled", "()Z", [this](const std::vector<ox::HostValue>&) {
            return ox::HostValue::boolean(musicEnabled);
        });
        ox::HostCall::setBackend(m_host);
        ox::AudioEngine::end();
        bgm = BGMManager::createInstance();
        ox::EventLog::clear();
    }

    void TearDown() override {
        // The manager goes first, while the engine log and the host are still in place, and the
        // log is cleared after it because deletion itself records events.
        BGMManager::deleteInstance();
        ox::HostCall::setBackend(nullptr);
        ox::EventLog::clear();
        gametest::PackageFixture::TearDown();
    }

    // What reached the audio engine, as its recorder reports it.
    static Texts music() { return ox::EventLog::texts("music"); }
    static Texts sound() { return ox::EventLog::texts("sound"); }

    // The application going to the background (straight to the engine, as the application does) and back.
    void backgroundAndForeground() {
        ox::AudioEngine::getInstance()->pauseBackgroundMusic();
        bgm->resumeBackgroundMusicFromDevice();
    }

    BGMManager* bgm = nullptr;
    bool musicEnabled = true;

private:
    std::shared_ptr<ox::ScriptedHostBackend> m_host;
};

TEST_F(BGMManagerTest, CreationAppliesTheDefaultVolumes) {
    // The fixture has already cleared the events of its own manager, so the creation is repeated
    // here with the log emptied between deletion and creation.
    BGMManager::deleteInstance();
    ox::EventLog::clear();
    BGMManager::createInstance();
    EXPECT_EQ(music(), (Texts{"volume 0.6"}));
    EXPECT_EQ(sound(), (Texts{"volume 0.25"}));
    EXPECT_FLOAT_EQ(ox::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(ox::AudioEngine::getInstance()->getEffectsVolume(), 0.25f);
}

TEST_F(BGMManagerTest, TheTrackAlreadyPlayingIsNotRestarted) {
    bgm->playMusic("music/bgm_level.mp3");
    bgm->playMusic("music/bgm_level.mp3");
    EXPECT_EQ(music(), (Texts{"play music/bgm_level.mp3 loop"}));
    EXPECT_EQ(bgm->getCurrentMusic(), "music/bgm_level.mp3");

    bgm->playMusic("music/bgm_boss.mp3");
    bgm->playMusic("music/bgm_level.mp3");
    EXPECT_EQ(music(), (Texts{"play music/bgm_level.mp3 loop", "play music/bgm_boss.mp3 loop",
                              "play music/bgm_level.mp3 loop"}));
}

TEST_F(BGMManagerTest, AShortNameGivesTheTownMusicByTheSameRules) {
    for (const char* name : {"", "a", "ab"}) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        // Without this stop, the second pass would find the town music still playing from the
        // first and record no play at all; the clear then drops the stop event itself.
        bgm->stopBackgroundMusic();
        ox::EventLog::clear();
        bgm->playMusic(name);
        bgm->playMusic(name);                  // the town music now plays: not restarted
        bgm->playMusic("music/bgm_town.mp3");  // nor by its own name
        EXPECT_EQ(music(), (Texts{"play music/bgm_town.mp3 loop"}));
        EXPECT_EQ(bgm->getCurrentMusic(), "music/bgm_town.mp3");
    }
    ox::EventLog::clear();
    bgm->playMusic(nullptr);
    EXPECT_TRUE(music().empty());
}

TEST_F(BGMManagerTest, WithoutAUsableTownMusicAShortNamePlaysNothing) {
    for (const char* town : {"", "ab"}) {
        SCOPED_TRACE(std::string("town \"") + town + "\"");
        package(std::string("CREATE TABLE game_config(key TEXT, value TEXT);"
                            "INSERT INTO game_config VALUES('NormalCityMusic', '") +
                town + "');");
        // Both calls come after the package is replaced and before the next lookup, so the second
        // pass works with the town value "ab" and not with the one read in the first.
        Db3Reader::resetCopiedFlag();
        GameConfigDb::purge();
        bgm->playMusic("music/bgm_level.mp3");
        ox::EventLog::clear();
        bgm->playMusic("");
        EXPECT_TRUE(music().empty());
        EXPECT_EQ(bgm->getCurrentMusic(), "music/bgm_level.mp3");
    }
}

TEST_F(BGMManagerTest, NothingStartsWhileTheHostsMusicSwitchIsOff) {
    // The loop sound and the pause mark are set up while the switch is still on, so the calls
    // below have something they could resume and a handle they could overwrite.
    bgm->playLoopSound("sound/walk.mp3");
    const unsigned walking = bgm->getLoopSound();
    ASSERT_NE(walking, 0u);
    bgm->pauseBackgroundMusic();
    ox::EventLog::clear();

    musicEnabled = false;
    bgm->playMusic("music/bgm_level.mp3");
    EXPECT_EQ(bgm->playSound("sound/sys_open.mp3"), 0u);
    bgm->playLoopSound("sound/rain.mp3");
    bgm->resumeLoopSound();
    bgm->resumeBackgroundMusic();
    bgm->resumeBackgroundMusicFromDevice();
    EXPECT_TRUE(music().empty());
    EXPECT_TRUE(sound().empty());
    EXPECT_EQ(bgm->getLoopSound(), walking);  // the old handle stays
    // A refused play does not record its track as current, otherwise the same track would count as
    // already playing once the switch is back on.
    EXPECT_TRUE(bgm->getCurrentMusic().empty());
    EXPECT_TRUE(bgm->isPausedByGame());  // resuming while off leaves the mark

    // Asked anew on every call: the switch back on plays again.
    musicEnabled = true;
    EXPECT_NE(bgm->playSound("sound/sys_open.mp3"), 0u);
    bgm->playMusic("music/bgm_level.mp3");
    EXPECT_EQ(music(), (Texts{"play music/bgm_level.mp3 loop"}));
}

TEST_F(BGMManagerTest, AHostThatCannotAnswerCountsAsMusicOff) {
    ox::HostCall::setBackend(nullptr);
    gametest::LogCapture log;
    bgm->playMusic("music/bgm_level.mp3");
    EXPECT_EQ(bgm->playSound("sound/sys_open.mp3"), 0u);
    EXPECT_TRUE(music().empty());
    EXPECT_TRUE(sound().empty());
    // Two lines for two calls: each play asks the host itself, and a failed question reads as no.
    EXPECT_EQ(log.lines(), (Texts{"isMusicEnabled failed", "isMusicEnabled failed"}));
}

TEST_F(BGMManagerTest, TheGamesPauseMarkOutlastsBackgroundAndForeground) {
    bgm->playMusic("music/bgm_level.mp3");
    bgm->pauseBackgroundMusic();
    ox::EventLog::clear();

    backgroundAndForeground();
    backgroundAndForeground();
    // Both pauses come from the direct engine calls; the return from the background adds no resume
    // while the mark is set.
    EXPECT_EQ(music(), (Texts{"pause", "pause"}));  // never resumed
    EXPECT_TRUE(bgm->isPausedByGame());

    bgm->resumeBackgroundMusic();
    EXPECT_FALSE(bgm->isPausedByGame());
    ox::EventLog::clear();
    backgroundAndForeground();
    EXPECT_EQ(music(), (Texts{"pause", "resume"}));
}

TEST_F(BGMManagerTest, StartingOrStoppingMusicClearsThePauseMark) {
    struct Case {
        const char* name;
        void (*act)(BGMManager*);
    } cases[] = {
        {"a new track", [](BGMManager* b) { b->playMusic("music/bgm_boss.mp3"); }},
        {"stop", [](BGMManager* b) { b->stopBackgroundMusic(); }},
        {"clear", [](BGMManager* b) { b->clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bgm->playMusic("music/bgm_level.mp3");
        bgm->pauseBackgroundMusic();
        c.act(bgm);
        EXPECT_FALSE(bgm->isPausedByGame());
        // Leaves no track playing, so the first playMusic of the next row starts one instead of
        // being skipped.
        bgm->stopBackgroundMusic();
    }
}

TEST_F(BGMManagerTest, ClearForgetsTheTrackRestartsTheEngineAndReappliesTheVolumes) {
    bgm->playMusic("music/bgm_level.mp3");
    // The volume is changed behind the manager's back, so the 0.6 seen after clear shows that the
    // manager applied it again.
    ox::AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
    ox::EventLog::clear();
    bgm->clear();
    EXPECT_EQ(music(), (Texts{"stop", "end", "volume 0.6"}));
    EXPECT_TRUE(bgm->getCurrentMusic().empty());
    EXPECT_FLOAT_EQ(ox::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.6f);

    // The same track after a clear starts again.
    ox::EventLog::clear();
    bgm->playMusic("music/bgm_level.mp3");
    EXPECT_EQ(music(), (Texts{"play music/bgm_level.mp3 loop"}));
}

TEST_F(BGMManagerTest, TheLoopSoundIsDrivenThroughItsHandle) {
    bgm->playLoopSound("sound/walk.mp3");
    const unsigned id = bgm->getLoopSound();
    // The recorder writes the sound id into the event text, so the same suffix on pause, resume
    // and stop proves that they act on the sound started by playLoopSound.
    const std::string handle = " id=" + std::to_string(id);
    bgm->pauseLoopSound();
    bgm->resumeLoopSound();
    bgm->stopLoopSound();
    bgm->preloadEffect("sound/hit.mp3");
    bgm->unloadEffect("sound/hit.mp3");
    const unsigned once = bgm->playSound("sound/hit.mp3");
    EXPECT_NE(once, id);
    EXPECT_EQ(sound(), (Texts{"play sound/walk.mp3" + handle + " loop", "pause" + handle, "resume" + handle,
                              "stop" + handle, "preload sound/hit.mp3", "unload sound/hit.mp3",
                              "play sound/hit.mp3 id=" + std::to_string(once)}));
}

TEST_F(BGMManagerTest, DeletionStopsTheMusicKeepingItsDataAndEndsTheEngine) {
    bgm->playMusic("music/bgm_level.mp3");
    ox::EventLog::clear();
    BGMManager::deleteInstance();
    EXPECT_EQ(BGMManager::getInstance(), nullptr);
    EXPECT_EQ(music(), (Texts{"stop", "end"}));
}

TEST_F(BGMManagerTest, ThePlayersVolumesWinOnceTheSettingsExist) {
    SettingManager* settings = SettingManager::createInstance();
    settings->setMusicVolumn(0.3f);
    settings->setSoundVolumn(0.8f);
    bgm->clear();  // a map change restarts the engine at full volume; the settings' volumes come back
    EXPECT_FLOAT_EQ(ox::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(ox::AudioEngine::getInstance()->getEffectsVolume(), 0.8f);
    // With the settings gone, setVolumn falls back from the player's 0.3 to the default 0.6.
    SettingManager::deleteInstance();
    bgm->setVolumn();
    EXPECT_FLOAT_EQ(ox::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.6f);
}

}  // namespace
