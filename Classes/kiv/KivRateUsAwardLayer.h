#pragma once

#include "kiv/KivScreen.h"

// The thanks-for-rating notice ("rate_us_award.kivi") that follows a comment. Kind 2 (the remote rate key
// "2") shows a reward and grants it when the player takes it with "on_ok"; kind 1 only thanks.
class KivRateUsAwardLayer final : public KivScreen<KivRateUsAwardLayer> {
public:
    static constexpr int kRewardKind = 2;
    static constexpr int kRewardDiamonds = 10;
    static constexpr int kZOrder = 100;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Loads the notice for the kind and adds it to the running scene at z-order 100. The notice, or null
    // when the layout cannot be read or no scene runs.
    static KivRateUsAwardLayer* showLayer(int kind);

    // The reward is granted here, before the save is requested, so the save that marks the award received
    // also holds the diamonds: the grant never waits for the layer to be destroyed.
    void onOk(ox::Ref* sender, unsigned int controlEvent);

    int getKind() const { return m_kind; }
    ox::Node* getRewardNode() const { return m_rewardNode; }

private:
    ox::Node* m_rewardNode = nullptr;
    int m_kind = 0;
    bool m_taken = false;
};

class KivRateUsAwardLayerLoader final : public KivNodeLoader<KivRateUsAwardLayerLoader, KivRateUsAwardLayer> {
};
