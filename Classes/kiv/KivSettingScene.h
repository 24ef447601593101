#pragma once

#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class ControlSlider;
class LabelTTF;
class Sprite;
}  // namespace ox

// The settings screen ("setting.kivi") the HUD opens over the map: music and sound volume, the hero's guide
// arrow and the follow pet, the player's id and the version, and the return to the title behind a message
// box. The sliders are controls of its own laid over the layout's slider pictures: the layout draws them,
// the controls take the touches and hold the values.
class KivSettingScene final : public KivScreen<KivSettingScene>, public KivMessageLayerEvent {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen from its layout, autoreleased; null when the layout cannot be read. The HUD adds it.
    static KivSettingScene* layer();

    void onEnter() override;

    void onMain(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onOpenHeroGuide(ox::Ref* sender, unsigned int controlEvent);
    void onCloseHeroGuide(ox::Ref* sender, unsigned int controlEvent);
    void onOpenFollowPet(ox::Ref* sender, unsigned int controlEvent);
    void onCloseFollowPet(ox::Ref* sender, unsigned int controlEvent);
    // Every value change of the sliders.
    void onMusicVolumnChanged(ox::Ref* sender, unsigned int controlEvent);
    void onSoundVolumnChanged(ox::Ref* sender, unsigned int controlEvent);

    // Back to the title: ends the game scene with everything it holds.
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    // Closes the box and the settings: the player is back on the map.
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;

    ox::ControlSlider* getMusicSlider() const { return m_musicControl; }
    ox::ControlSlider* getSoundSlider() const { return m_soundControl; }

private:
    // A slider over the layout's slider picture, added to the picture's parent; null without the picture.
    ox::ControlSlider* createSlider(ox::Node* place, float value,
                                    void (KivSettingScene::*handler)(ox::Ref*, unsigned int));
    void showHeroGuideButtons(bool guideShown);
    void showFollowPetButtons(bool following);

    ox::Node* m_musicSlider = nullptr;
    ox::Node* m_soundSlider = nullptr;
    ox::ControlButton* m_openHeroGuideBtn = nullptr;
    ox::ControlButton* m_closeHeroGuideBtn = nullptr;
    ox::ControlButton* m_openFollowPetBtn = nullptr;
    ox::ControlButton* m_closeFollowPetBtn = nullptr;
    ox::Sprite* m_efficiencyIcon = nullptr;
    ox::Sprite* m_qualityIcon = nullptr;
    ox::LabelTTF* m_userId = nullptr;
    ox::LabelTTF* m_version = nullptr;

    ox::ControlSlider* m_musicControl = nullptr;  // child of the music picture's parent
    ox::ControlSlider* m_soundControl = nullptr;  // child of the sound picture's parent
};

class KivSettingSceneLoader final : public KivNodeLoader<KivSettingSceneLoader, KivSettingScene> {};
