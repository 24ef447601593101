#pragma once

#include "kiv/KivScreen.h"

// The panel that points to ways of earning coins ("hint_coin.kivi"): the level lists, or buying coins with
// diamonds. It exists where a layout embeds it (read in place there).
class KivHintCoinLayer final : public KivScreen<KivHintCoinLayer> {
public:
    static const std::vector<KivSelector> kSelectors;

    // The panel, autoreleased; null when the layout cannot be read.
    static KivHintCoinLayer* layer();

    // Hides the panel, goes back to the game scene and opens the challenge levels once "ChallengeLevel" is
    // open, else the common levels.
    void onGoToLevel(ox::Ref* sender, unsigned int controlEvent);
    // The coin purchase popup over the running scene.
    void onBuyCoin(ox::Ref* sender, unsigned int controlEvent);
};

class KivHintCoinLayerLoader final : public KivNodeLoader<KivHintCoinLayerLoader, KivHintCoinLayer> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
