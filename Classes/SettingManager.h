#pragma once

#include "save/Savable.h"

// The player's settings: music and sound volume, graphics quality, the hero's guide arrow and the branch
// story flag. A game-scene singleton; the volumes are applied to the audio engine when it is created and
// whenever they are set.
class SettingManager final : public Savable {
public:
    static SettingManager* createInstance();
    static SettingManager* getInstance();
    static void deleteInstance();

    float getMusicVolumn() const { return m_musicVolume; }
    void setMusicVolumn(float volume);
    float getSoundVolumn() const { return m_soundVolume; }
    void setSoundVolumn(float volume);
    float getQuality() const { return m_quality; }
    // The map reads the quality when it builds.
    void setQuality(float quality);
    bool isShowHeroGuide() const { return m_showHeroGuide; }
    void setHeroGuide(bool show) { m_showHeroGuide = show; }
    bool isShowBranchStory() const { return m_showBranchStory; }
    void setShowBranchStory(bool show) { m_showBranchStory = show; }

    // The volumes are saved as the audio engine has them at save time.
    void doSave(SaveFile* file) override;
    void doLoad();

    SettingManager(const SettingManager&) = delete;
    SettingManager& operator=(const SettingManager&) = delete;

private:
    SettingManager();
    ~SettingManager() override = default;

    void applyVolumes();

    float m_quality = 1.0f;
    bool m_showHeroGuide = true;
    bool m_showBranchStory = false;
    float m_musicVolume = 0.6f;
    float m_soundVolume = 0.25f;
};
