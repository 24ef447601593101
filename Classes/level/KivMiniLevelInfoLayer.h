#pragma once

#include "kiv/KivScreen.h"
#include "level/KivLevelPauseLayer.h"
#include "level/KivStarConditionInfoLayer.h"

namespace ox {
class ControlButton;
}

// The in-level HUD ("mini_level_info.kivi"), a part of the map HUD: the star panel of the level being played
// (made on the first update, kept for every later level), a light circling the panel once all three stars
// are met, and the button that pauses the level: "quite_battle_btn" on story, elite, challenge and town levels,
// "btn_car" on a big map, none on a car map. The world layer shows it and updates it every frame while the
// hero is in a level. At most one exists.
class KivMiniLevelInfoLayer final : public KivScreen<KivMiniLevelInfoLayer>,
                                    public KivLevelPauseLayerEvent,
                                    public KivStarConditionInfoLayerEvent,
                                    public KivLiveInstance<KivMiniLevelInfoLayer> {
public:
    // The light goes round (50, 50) at a radius of 32, once a second.
    static constexpr float kOrbitCentre = 50;
    static constexpr float kOrbitRadius = 32;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Null when the layout cannot be read; the map HUD adds it.
    static KivMiniLevelInfoLayer* layer();

    void onEnter() override;
    void update(float dt) override;

    void updateUi();
    // True while a pause popup is open, else what the star panel says.
    bool mustBeShow();

    void onPause(ox::Ref* sender, unsigned int controlEvent);

    void onStarConditionInfoLayerAllComplete(bool allComplete) override;
    void onKivLevelPauseLayerExit() override;

    KivStarConditionInfoLayer* getStarPanel() const { return m_starPanel; }
    ox::Node* getParticle() const { return m_particle; }
    ox::ControlButton* getQuitBattleButton() const { return m_quiteBattleBtn; }
    ox::ControlButton* getCarButton() const { return m_btnCar; }

private:
    ox::Node* m_content = nullptr;
    ox::Node* m_particle = nullptr;
    ox::ControlButton* m_quiteBattleBtn = nullptr;
    ox::ControlButton* m_btnCar = nullptr;
    KivStarConditionInfoLayer* m_starPanel = nullptr;
    float m_time = 0;
};

class KivMiniLevelInfoLayerLoader final : public KivNodeLoader<KivMiniLevelInfoLayerLoader, KivMiniLevelInfoLayer> {
};
