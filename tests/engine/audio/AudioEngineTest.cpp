/*
 * Drives the audio engine through its public calls and compares what a recording backend and the
 * global event log hold afterwards. The fixture ends the engine singleton around each test, so
 * effect ids, volumes and the current track begin from their defaults. Requests are read back as
 * text lines in two categories, music and sound, while log output is captured in a list for the
 * tests on warnings. The last test swaps the recorder for a small backend of its own, to see the
 * calls as a backend gets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/HeadlessAudioBackend.h"
#include "base/EventLog.h"
#include "base/Log.h"

namespace {

using Texts = std::vector<std::string>;

// Each test starts from a fresh engine with an empty event log; missing-file warnings are silenced.
class AudioEngineTest : public ::testing::Test {
protected:
    // Ending an engine writes an "end" line to the event log, so the log is cleared after end()
    // and not before; otherwise a leftover engine would leave a line among those the tests
    // compare.
    void SetUp() override {
        ox::AudioEngine::end();
        ox::EventLog::clear();
        // The sink captures this, so it must not outlive the fixture. The previous sink is kept
        // here for TearDown() to put back.
        m_oldSink = ox::setLogSink([this](ox::LogPriority, const std::string&, const std::string& text) {
            logLines.push_back(text);
        });
        audio = ox::AudioEngine::getInstance();
        recorder = audio->getHeadlessBackend();
        // A fatal failure in SetUp() skips the test body, which is why the tests can use recorder
        // without a null check.
        ASSERT_TRUE(recorder);
    }
    void TearDown() override {
        ox::AudioEngine::end();
        ox::setLogSink(m_oldSink);
        ox::EventLog::clear();
    }

    ox::AudioEngine* audio = nullptr;
    // Borrowed from the engine, so never deleted here. After end() or setBackend() a test has to
    // ask the engine again instead of using this pointer.
    ox::HeadlessAudioBackend* recorder = nullptr;
    std::vector<std::string> logLines;

private:
    ox::LogSink m_oldSink;
};

// The same two lists are checked against the backend's own record and against the global event
// log, so a request must arrive in both with the same text and in the same order.
TEST_F(AudioEngineTest, RecordsEveryRequestInOrderAndReportsItUnderItsCategory) {
    audio->preloadBackgroundMusic("music/bgm_denglu.mp3");
    audio->playBackgroundMusic("music/bgm_denglu.mp3", true);
    // Ids are handed out in order of play: this one is 1 and the looping walk sound is 2, which is
    // how they show up in the expected lines.
    unsigned int open = audio->playEffect("sound/sys_open.mp3");
    audio->pauseBackgroundMusic();
    unsigned int loop = audio->playEffect("sound/walk.mp3", true);
    audio->pauseEffect(loop);
    audio->resumeEffect(loop);
    audio->resumeBackgroundMusic();
    audio->rewindBackgroundMusic();
    audio->setBackgroundMusicVolume(0.5f);
    audio->setEffectsVolume(0.25f);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopEffect(open);
    audio->stopAllEffects();
    audio->preloadEffect("sound/hit.mp3");
    audio->unloadEffect("sound/hit.mp3");
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic("music/battle.mp3");
    audio->stopBackgroundMusic(true);

    const Texts music = {"preload music/bgm_denglu.mp3",
                         "play music/bgm_denglu.mp3 loop",
                         "pause",
                         "resume",
                         "rewind",
                         "volume 0.5",
                         "stop",
                         "play music/battle.mp3",
                         "stop release"};
    const Texts sound = {"play sound/sys_open.mp3 id=1",
                         "play sound/walk.mp3 id=2 loop",
                         "pause id=2",
                         "resume id=2",
                         "volume 0.25",
                         "pause all",
                         "resume all",
                         "stop id=1",
                         "stop all",
                         "preload sound/hit.mp3",
                         "unload sound/hit.mp3"};
    EXPECT_EQ(recorder->texts("music"), music);
    EXPECT_EQ(recorder->texts("sound"), sound);
    EXPECT_EQ(ox::EventLog::texts("music"), music);
    EXPECT_EQ(ox::EventLog::texts("sound"), sound);
    // The two categories interleave in the order of the calls.
    ASSERT_GE(recorder->calls().size(), 4u);
    // Splitting by category loses the order between music and sound, so the raw list is checked
    // too. Entries 0 and 1 are the music preload and play, 2 is the first effect and 3 the music
    // pause.
    EXPECT_EQ(recorder->calls()[2].text, "play sound/sys_open.mp3 id=1");
    EXPECT_EQ(recorder->calls()[3].text, "pause");
}

// One row: the volume asked for, the value the getter must return, and the recorded text, which
// shows the clamped number. A request of 1.5 is kept as 1 and recorded as "volume 1".
struct VolumeCase {
    float requested;
    float kept;
    const char* recorded;
};

// NaN fails every ordered comparison, so a clamp built from < and > can let it through unchanged;
// its row pins the result to 0.
TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    const VolumeCase cases[] = {
        {0.6f, 0.6f, "volume 0.6"}, {-0.5f, 0, "volume 0"}, {1.5f, 1, "volume 1"},
        {0, 0, "volume 0"},         {1, 1, "volume 1"},     {NAN, 0, "volume 0"},
    };
    for (const auto& c : cases) {
        // Dropping the earlier rows leaves one line per category, so each list can be compared
        // whole.
        recorder->clear();
        audio->setBackgroundMusicVolume(c.requested);
        audio->setEffectsVolume(c.requested);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.requested;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept) << c.requested;
        EXPECT_EQ(recorder->texts("music"), Texts{c.recorded}) << c.requested;
        EXPECT_EQ(recorder->texts("sound"), Texts{c.recorded}) << c.requested;
    }
}

TEST_F(AudioEngineTest, EffectIdsCountUpAndZeroIsNoEffect) {
    EXPECT_EQ(audio->playEffect("sound/a.mp3"), 1u);
    EXPECT_EQ(audio->playEffect("sound/a.mp3"), 2u);
    EXPECT_EQ(audio->playEffect("sound/b.mp3", true), 3u);
    // Null and empty names both give 0 and leave the counter at 3, so the next real effect gets 4.
    EXPECT_EQ(audio->playEffect(nullptr), 0u);
    EXPECT_EQ(audio->playEffect(""), 0u);
    EXPECT_EQ(audio->playEffect("sound/c.mp3"), 4u);  // a refused request uses no id

    // A refused playEffect() returns 0, and a caller may pass that straight on. Such calls must
    // stop in the engine and leave no line in the record.
    recorder->clear();
    audio->pauseEffect(0);
    audio->resumeEffect(0);
    audio->stopEffect(0);
    EXPECT_TRUE(recorder->calls().empty());
}

// Playing a missing file still counts as a request: two effects and one track make three recorded
// calls. The null track name adds none, and it leaves the earlier track as the current file.
TEST_F(AudioEngineTest, MissingFileIsPlayedAsSilenceAndReportedOnce) {
    audio->playEffect("sound/none.mp3");
    audio->playEffect("sound/none.mp3");
    audio->playBackgroundMusic("music/none.mp3", true);
    audio->playBackgroundMusic(nullptr, true);
    int missing = 0, unnamed = 0;
    for (const auto& line : logLines) {
        if (line.find("not found") != std::string::npos)
            ++missing;
        if (line.find("AudioEngine::playBackgroundMusic: no file name") != std::string::npos)
            ++unnamed;
    }
    EXPECT_EQ(missing, 2);  // one per file
    EXPECT_EQ(unnamed, 1);
    EXPECT_EQ(recorder->calls().size(), 3u);
    EXPECT_EQ(audio->getBackgroundMusicFile(), "music/none.mp3");
}

// One step of a sequence, with the state expected after it. The actions are lambdas without
// captures, so they convert to plain function pointers; an empty file means no current track.
struct MusicStep {
    const char* what;
    void (*act)(ox::AudioEngine*);
    bool playing;
    const char* file;
};

TEST_F(AudioEngineTest, MusicPlayingStateFollowsPlayPauseResumeAndStop) {
    // Rewind sets a paused track playing again. A plain stop keeps the file name but cannot be
    // resumed, while a stop with release also empties the name.
    const MusicStep steps[] = {
        {"nothing yet", [](ox::AudioEngine*) {}, false, ""},
        {"pause before play", [](ox::AudioEngine* a) { a->pauseBackgroundMusic(); }, false, ""},
        {"play", [](ox::AudioEngine* a) { a->playBackgroundMusic("music/town.mp3", true); }, true,
         "music/town.mp3"},
        {"pause", [](ox::AudioEngine* a) { a->pauseBackgroundMusic(); }, false, "music/town.mp3"},
        {"resume", [](ox::AudioEngine* a) { a->resumeBackgroundMusic(); }, true, "music/town.mp3"},
        {"pause again", [](ox::AudioEngine* a) { a->pauseBackgroundMusic(); }, false, "music/town.mp3"},
        {"rewind restarts", [](ox::AudioEngine* a) { a->rewindBackgroundMusic(); }, true, "music/town.mp3"},
        {"stop keeps the track", [](ox::AudioEngine* a) { a->stopBackgroundMusic(); }, false,
         "music/town.mp3"},
        {"resume after stop", [](ox::AudioEngine* a) { a->resumeBackgroundMusic(); }, false,
         "music/town.mp3"},
        {"play once", [](ox::AudioEngine* a) { a->playBackgroundMusic("music/win.mp3"); }, true,
         "music/win.mp3"},
        {"stop and release", [](ox::AudioEngine* a) { a->stopBackgroundMusic(true); }, false, ""},
    };
    // All steps act on the same engine and start from what the step before left, so moving or
    // adding one changes what the later ones must expect.
    for (const auto& s : steps) {
        s.act(audio);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), s.playing) << s.what;
        EXPECT_EQ(audio->getBackgroundMusicFile(), s.file) << s.what;
    }
}

TEST_F(AudioEngineTest, EndReportsItselfAndTheNextInstanceStartsAfresh) {
    audio->setBackgroundMusicVolume(0.3f);
    audio->playBackgroundMusic("music/town.mp3", true);
    audio->playEffect("sound/a.mp3");
    ox::AudioEngine::end();
    // The closing line goes to the music category, so it comes last there although an effect was
    // played after the music.
    EXPECT_EQ(ox::EventLog::texts("music").back(), "end");

    // From here on only fresh is used, since the fixture's audio and recorder belong to the engine
    // that was just ended.
    ox::AudioEngine* fresh = ox::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(fresh->getBackgroundMusicVolume(), 1);
    EXPECT_FLOAT_EQ(fresh->getEffectsVolume(), 1);
    EXPECT_FALSE(fresh->isBackgroundMusicPlaying());
    EXPECT_EQ(fresh->playEffect("sound/a.mp3"), 1u);
    ASSERT_TRUE(fresh->getHeadlessBackend());
    // The one call is the effect played just above: neither creating the engine nor reading its
    // volumes leaves a record.
    EXPECT_EQ(fresh->getHeadlessBackend()->calls().size(), 1u);
}

// A backend of our own receives the requests already checked and clamped.
TEST_F(AudioEngineTest, AnotherBackendReceivesTheRequests) {
    // Notes only the calls this test looks at. It writes to a vector outside itself, because the
    // engine owns the backend and the list is read after the engine has ended.
    class Spy final : public ox::AudioBackend {
    public:
        explicit Spy(std::vector<std::string>* seen) : m_seen(seen) {}
        void preloadBackgroundMusic(const std::string&) override {}
        void playBackgroundMusic(const std::string& file, bool) override {
            m_seen->push_back("music " + file);
        }
        void stopBackgroundMusic(bool) override {}
        void pauseBackgroundMusic() override {}
        void resumeBackgroundMusic() override {}
        void rewindBackgroundMusic() override {}
        void setBackgroundMusicVolume(float) override {}
        void playEffect(unsigned int id, const std::string& file, bool) override {
            m_seen->push_back("sound " + file + " " + std::to_string(id));
        }
        void pauseEffect(unsigned int) override {}
        void resumeEffect(unsigned int) override {}
        void stopEffect(unsigned int) override {}
        void pauseAllEffects() override {}
        void resumeAllEffects() override {}
        void stopAllEffects() override {}
        void preloadEffect(const std::string&) override {}
        void unloadEffect(const std::string&) override {}
        void setEffectsVolume(float volume) override {
            m_seen->push_back("volume " + std::to_string(volume));
        }
        void end() override { m_seen->push_back("end"); }

    private:
        std::vector<std::string>* m_seen;
    };
    std::vector<std::string> seen;
    audio->setBackend(std::make_unique<Spy>(&seen));
    // The getter gives null once the backend in use is not the headless one.
    EXPECT_EQ(audio->getHeadlessBackend(), nullptr);
    audio->playBackgroundMusic("music/a.mp3", true);
    audio->playEffect("sound/b.mp3");
    // 7 is clamped to 1 before the backend sees it, and std::to_string prints a float with six
    // decimals, hence "volume 1.000000".
    audio->setEffectsVolume(7);
    // Has to happen while seen is alive: left to TearDown(), the spy's end() would push into a
    // destroyed vector.
    ox::AudioEngine::end();
    EXPECT_EQ(seen, (std::vector<std::string>{"music music/a.mp3", "sound sound/b.mp3 1", "volume 1.000000",
                                              "end"}));
    // An effect was played above, yet the log has no sound line, so the engine does not write that
    // line itself when another backend is in use.
    EXPECT_TRUE(ox::EventLog::texts("sound").empty());
}

}  // namespace
