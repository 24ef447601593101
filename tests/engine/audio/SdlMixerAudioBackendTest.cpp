/*
 * Runs the SDL mixer backend on a silent driver, feeding it a generated WAV tone and an
 * undecodable file from temporary resources. Two tests call the backend directly, so they choose
 * the effect ids themselves and no engine check comes in between. The last one goes through the
 * engine and checks that the installed factory supplies the backend of each new instance.
 */
#include "audio/sdl/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "engine/sprite/SpriteTestSupport.h"

namespace {

// A short mono 16-bit tone as a WAV file.
std::string toneWav() {
    // 2205 samples at 22050 a second last 0.1 s.
    const uint32_t rate = 22050, samples = 2205;
    std::string wav;
    // WAV numbers are stored low byte first, whatever the host's byte order: 4446, or 0x115E,
    // becomes 5E 11 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 36 remaining header bytes plus 4410
    // bytes of samples make 4446.
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    // The first 1 selects plain PCM, the second is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second, here 44100, followed by bytes per sample frame and bits per sample. The
    // three must agree with the rate and the channel count.
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    // A square wave: the sign flips every 25 samples, so a period is 50 samples and the pitch 441
    // Hz. The cast turns -8000 into 57536, which has the same 16 bits.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / 25) % 2 ? 8000 : -8000));
    return wav;
}

// The sound device is SDL's silent one, so the test needs no sound card.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is initialised, so it must be set before open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        res.text("sound/tone.wav", toneWav());
        res.text("sound/broken.wav", "RIFF but nothing a decoder takes");
        std::string error;
        backend = ox::SdlMixerAudioBackend::open(error);
        ASSERT_NE(backend, nullptr) << error;
    }
    void TearDown() override {
        // The device is closed while the driver setting it was opened with is still in place.
        backend.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    ox_test::TempResources res;
    std::unique_ptr<ox::SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerAudioBackendTest, PlaysPreloadsAndUnloadsAndRecordsEveryRequestAsTheHeadlessBackendDoes) {
    backend->preloadEffect("sound/tone.wav");
    // The preload fills a cache keyed by file name. Both plays below use the same name, and the
    // unload brings the count back to 0.
    EXPECT_EQ(backend->loadedEffectCount(), 1u);
    backend->setEffectsVolume(0.5f);
    backend->playEffect(1, "sound/tone.wav", true);
    backend->pauseEffect(1);
    backend->resumeEffect(1);
    backend->stopEffect(1);
    backend->playEffect(2, "sound/tone.wav", false);
    backend->pauseAllEffects();
    backend->resumeAllEffects();
    backend->stopAllEffects();
    backend->unloadEffect("sound/tone.wav");
    EXPECT_EQ(backend->loadedEffectCount(), 0u);
    backend->playBackgroundMusic("sound/tone.wav", true);
    EXPECT_TRUE(backend->isMusicLoaded("sound/tone.wav"));
    backend->setBackgroundMusicVolume(0.25f);
    backend->pauseBackgroundMusic();
    backend->resumeBackgroundMusic();
    backend->rewindBackgroundMusic();
    // Only the stop with release is expected to drop the loaded track; the calls before it work on
    // music that stays loaded.
    backend->stopBackgroundMusic(true);
    EXPECT_FALSE(backend->isMusicLoaded("sound/tone.wav"));

    const std::vector<std::string> sounds = backend->record().texts("sound");
    const std::vector<std::string> expected = {"preload sound/tone.wav",
                                               "volume 0.5",
                                               "play sound/tone.wav id=1 loop",
                                               "pause id=1",
                                               "resume id=1",
                                               "stop id=1",
                                               "play sound/tone.wav id=2",
                                               "pause all",
                                               "resume all",
                                               "stop all",
                                               "unload sound/tone.wav"};
    EXPECT_EQ(sounds, expected);
    const std::vector<std::string> music = backend->record().texts("music");
    const std::vector<std::string> expectedMusic = {
        "play sound/tone.wav loop", "volume 0.25", "pause", "resume", "rewind", "stop release"};
    EXPECT_EQ(music, expectedMusic);
}

// Both files are tried three times. The broken one must give a single log line, so the failure is
// remembered between plays; the missing one must give none here, as the engine logs missing files
// itself.
TEST_F(SdlMixerAudioBackendTest, ABrokenSoundIsReportedOnceAndAMissingOneIsLeftToTheEngine) {
    ox_test::LogCatcher log;
    for (int i = 0; i < 3; ++i) {
        backend->playEffect(static_cast<unsigned>(10 + i), "sound/broken.wav", false);
        backend->playEffect(static_cast<unsigned>(20 + i), "sound/none.wav", false);
    }
    int broken = 0, missing = 0;
    for (const std::string& line : log.lines()) {
        // The comparison adds 1 for a matching line and 0 otherwise.
        broken += line.find("sound/broken.wav") != std::string::npos;
        missing += line.find("sound/none.wav") != std::string::npos;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(backend->loadedEffectCount(), 0u);
}

TEST_F(SdlMixerAudioBackendTest, EveryAudioEngineTakesItsBackendFromTheFactory) {
    backend.reset();
    ox::AudioEngine::end();
    // A factory is consulted when an engine is created, so the old engine is ended first.
    ox::AudioEngine::setBackendFactory([]() -> std::unique_ptr<ox::AudioBackend> {
        std::string ignored;
        return ox::SdlMixerAudioBackend::open(ignored);
    });
    EXPECT_NE(dynamic_cast<ox::SdlMixerAudioBackend*>(ox::AudioEngine::getInstance()->getBackend()), nullptr);
    ox::AudioEngine::end();
    // A second engine shows that the factory stays installed across end().
    EXPECT_NE(dynamic_cast<ox::SdlMixerAudioBackend*>(ox::AudioEngine::getInstance()->getBackend()), nullptr);
    // The factory outlives any engine, so it is removed here to keep it from later tests. Null
    // brings the headless backend back, from the next instance on.
    ox::AudioEngine::setBackendFactory(nullptr);
    ox::AudioEngine::end();
    EXPECT_NE(ox::AudioEngine::getInstance()->getHeadlessBackend(), nullptr);
    ox::AudioEngine::end();
}

}  // namespace
