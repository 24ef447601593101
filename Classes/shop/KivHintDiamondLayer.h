#pragma once

#include "kiv/KivScreen.h"

class KivTipsCtrl;

// The panel that points to ways of earning diamonds ("hint_diamond.kivi"): the shop's diamond packs, or the
// achievements.
class KivHintDiamondLayer final : public KivScreen<KivHintDiamondLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The panel, autoreleased; null when the layout cannot be read.
    static KivHintDiamondLayer* layer();

    // The shop on its diamond packs.
    void onIap(ox::Ref* sender, unsigned int controlEvent);
    void onAchievement(ox::Ref* sender, unsigned int controlEvent);

private:
    KivTipsCtrl* m_tipsCtrl = nullptr;
};

class KivHintDiamondLayerLoader final : public KivNodeLoader<KivHintDiamondLayerLoader, KivHintDiamondLayer> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
