#pragma once

#include "kiv/KivHoldToSkip.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Node;
class Sprite;
class Touch;
}  // namespace ox

// The skip control of a running cutscene ("cutscenes_jump.kivi"): tap it, then hold anywhere for 3 s and play
// jumps to the target label. At most one lives; it stays on the game scene's popup layer until it is used or
// the script ends.
class KivCutscenesJumpLayer final : public KivScreen<KivCutscenesJumpLayer>,
                                    public KivLiveInstance<KivCutscenesJumpLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Creates the control on the first call (on the game scene's popup layer, or over the running scene when
    // no game runs) and sets its target label; a later call only changes the target. Null when the layout
    // cannot be read or there is nothing to put it on.
    static KivCutscenesJumpLayer* showlayer(unsigned target);

    unsigned getTarget() const { return m_target; }
    const KivHoldToSkip& getHoldToSkip() const { return m_holdToSkip; }

    void onEnter() override;
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;
    void onTouchCancelled(ox::Touch* touch) override;

    void onScreen(ox::Ref* sender, unsigned int controlEvent);

private:
    void onSkip();

    ox::LabelTTF* m_skipTip = nullptr;
    ox::ControlButton* m_screenBtn = nullptr;
    ox::Node* m_circleNode = nullptr;
    ox::Sprite* m_topCircle = nullptr;
    ox::LabelTTF* m_secondCount = nullptr;

    unsigned m_target = 0;
    bool m_attached = false;
    KivHoldToSkip m_holdToSkip;
};

class KivCutscenesJumpLayerLoader final : public KivNodeLoader<KivCutscenesJumpLayerLoader, KivCutscenesJumpLayer> {};
