#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class Touch;
}

// The hint shown once in the home town after a lost battle ("battle_lose_hint.kivi"): it leads to the
// guidance scene or closes.
class KivBattleLoseHintLayer final : public KivScreen<KivBattleLoseHintLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The hint, autoreleased; null when the layout cannot be read. The world layer adds it.
    static KivBattleLoseHintLayer* layer();
    void initialize() {}

    // Removes the hint, then pushes the guidance scene.
    void onHint(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    bool onTouchBegan(ox::Touch* touch) override;
};

class KivBattleLoseHintLayerLoader final : public KivNodeLoader<KivBattleLoseHintLayerLoader, KivBattleLoseHintLayer> {};
