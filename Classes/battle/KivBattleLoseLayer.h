#pragma once

#include "VideoAdCallback.h"
#include "battle/KivBattleLoseReviveCtrl.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class Touch;
}  // namespace ox

// The defeat screen of a monster or town-character battle ("battle_lose.kivi"), over the battle at z-order
// 14: the crying figure, two revive buttons at the level run's price and the quit button. A revive brings
// the whole player side back at full HP and the battle goes on; quitting leaves the battle by the level's
// and the battle's type. Nothing below it takes a tap.
class KivBattleLoseLayer final : public KivScreen<KivBattleLoseLayer>,
                                 public KivBattleLoseReviveCtrlEvent,
                                 public VideoAdCallback,
                                 public KivLiveInstance<KivBattleLoseLayer> {
public:
    static constexpr int kPriceStep = 10;
    static constexpr const char* kLoseSound = "sound/sys_battlelose.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen, initialised; autoreleased, null when the layout cannot be read. The battle adds it.
    static KivBattleLoseLayer* layer();

    // The figure crying; on big maps the quit button says so.
    void initialize();
    // Battle state 5, the lost result for story and challenge levels, the revive price on both buttons, the
    // music paused and the defeat sound.
    void onEnter() override;
    bool onTouchBegan(ox::Touch* touch) override;

    // The price of the next revive: 10 x (revives bought in this level run + 1).
    static int revivePrice();
    // (n + 1) x the configuration value "SuperReliveDiamond"; nothing uses it.
    static int getSuperReviveDiamond();

    // The pets of the line-up count one more battle, then doRevive() and the screen goes.
    void onKivBattleLoseReviveCtrlRevive() override;
    void videoAdFinished(bool finished) override;
    // Every player-side fighter back at full HP, assisters with their own points again, the music on, the
    // revive counted in the level run, the result cleared and the battle going on.
    void doRevive();

    void onQuitLevel(ox::Ref* sender, unsigned int controlEvent);
    void onFreeRevive(ox::Ref* sender, unsigned int controlEvent);

    KivBattleLoseReviveCtrl* getReviveCtrl(int i) const { return i == 0 ? m_reviveCtrl1 : m_reviveCtrl2; }
    ox::ControlButton* getQuitButton() const { return m_quitBtn; }

private:
    KivBattleLoseReviveCtrl* m_reviveCtrl1 = nullptr;
    KivBattleLoseReviveCtrl* m_reviveCtrl2 = nullptr;
    ox::Node* m_freeContainer = nullptr;
    ox::Node* m_normalContainer = nullptr;
    ox::Node* m_crying = nullptr;
    ox::ControlButton* m_quitBtn = nullptr;
    bool m_done = false;
};

class KivBattleLoseLayerLoader final : public KivNodeLoader<KivBattleLoseLayerLoader, KivBattleLoseLayer> {};
