/*
 * Checks that sound and display settings travel between the settings singleton, the audio engine
 * and the save slot. A slot is opened first, then createInstance loads the settings and pushes the
 * volumes into the engine. On saving, the volumes are taken from the engine, while quality and the
 * two flags come from the values set on the manager.
 */
#include "SettingManager.h"

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "audio/AudioEngine.h"
#include "save/SaveFile.h"

namespace {

class SettingManagerTest : public playertest::PlayerFixture {
protected:
    // The volumes live in the engine singleton, so it is ended here; otherwise one test's volumes
    // would carry over into the next.
    void TearDown() override {
        SettingManager::deleteInstance();
        ox::AudioEngine::end();
        playertest::PlayerFixture::TearDown();
    }
    static ox::AudioEngine* audio() { return ox::AudioEngine::getInstance(); }
};

TEST_F(SettingManagerTest, NewSlotPlaysAtTheDefaultVolumes) {
    openSlot();
    // Both volumes start away from the defaults, so 0.6 and 0.25 can only have been applied by
    // createInstance.
    audio()->setBackgroundMusicVolume(1);
    audio()->setEffectsVolume(1);
    SettingManager* settings = SettingManager::createInstance();
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(settings->getQuality(), 1.0f);
    EXPECT_TRUE(settings->isShowHeroGuide());
    EXPECT_FALSE(settings->isShowBranchStory());
}

TEST_F(SettingManagerTest, SettersApplyAtOnceAndTheSaveHoldsTheEnginesVolumes) {
    openSlot();
    SettingManager* settings = SettingManager::createInstance();
    settings->setMusicVolumn(0.3f);
    settings->setSoundVolumn(0.8f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.8f);
    settings->setQuality(0.5f);
    settings->setHeroGuide(false);
    settings->setShowBranchStory(true);
    // Someone else turned the effects down after the setting: the save takes the engine's value.
    audio()->setEffectsVolume(0.1f);

    SaveFile* file = saveAndReopen();
    // Volumes and quality are stored as text with six decimals, the flags as the numbers 0 and 1.
    EXPECT_EQ(file->getStringItem("MusicVolumn"), "0.300000");
    EXPECT_EQ(file->getStringItem("SoundVolumn"), "0.100000");
    EXPECT_EQ(file->getStringItem("Quality"), "0.500000");
    EXPECT_EQ(file->getUintItem("ShowHeroGuide"), 0u);
    EXPECT_EQ(file->getUintItem("BranchStory"), 1u);

    // Both singletons are dropped so that the values checked next can come only from the save, not
    // from memory.
    SettingManager::deleteInstance();
    ox::AudioEngine::end();
    settings = SettingManager::createInstance();
    EXPECT_FLOAT_EQ(settings->getMusicVolumn(), 0.3f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.1f);
    EXPECT_FLOAT_EQ(settings->getQuality(), 0.5f);
    EXPECT_FALSE(settings->isShowHeroGuide());
    EXPECT_TRUE(settings->isShowBranchStory());
}

TEST_F(SettingManagerTest, MalformedValuesReadAsZeroAndFlagsOnlyAsOne) {
    // Text is read as far as it forms a number: "0.75abc" gives 0.75, while "loud" and the empty
    // text give 0, not the default volume. A flag is true only for exactly 1, so 2 reads as false.
    SaveFile* file = openSlot();
    file->setStringItem("MusicVolumn", "loud");
    file->setStringItem("Quality", "");
    file->setStringItem("SoundVolumn", "0.75abc");
    file->setUintItem("ShowHeroGuide", 2);
    file->setUintItem("BranchStory", 1);
    file->writeMd5();
    SettingManager* settings = SettingManager::createInstance();
    EXPECT_FLOAT_EQ(settings->getMusicVolumn(), 0.0f);
    EXPECT_FLOAT_EQ(settings->getSoundVolumn(), 0.75f);
    EXPECT_FLOAT_EQ(settings->getQuality(), 0.0f);
    EXPECT_FALSE(settings->isShowHeroGuide());
    EXPECT_TRUE(settings->isShowBranchStory());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
}

}  // namespace
