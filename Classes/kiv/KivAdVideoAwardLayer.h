#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The award for a watched video ("ad_video_award.kivi"): diamonds or coins, as many as the remote values
// "VideoAdAwardCount" / "VideoAdAwardCoinCount" say (5 without a value). "on_ok" grants them and closes.
class KivAdVideoAwardLayer final : public KivScreen<KivAdVideoAwardLayer> {
public:
    static constexpr int kDefaultAmount = 5;
    static constexpr int kZOrder = 100;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Loads the popup for the kind and adds it to the running scene at z-order 100. The popup, or null when
    // the layout cannot be read or no scene runs.
    static KivAdVideoAwardLayer* showLayer(bool diamond);

    // Shows the kind's icon and remembers the kind.
    void initilize(bool diamond);
    // Reads the amount and shows it.
    void onEnter() override;

    void onOk(ox::Ref* sender, unsigned int controlEvent);

    // The remote amount of the kind, 5 when it has no value.
    static int awardAmount(bool diamond);

    bool isDiamond() const { return m_diamond; }
    int getAmount() const { return m_amount; }

private:
    ox::Node* m_iconDiamond = nullptr;
    ox::Node* m_iconCoin = nullptr;
    ox::LabelTTF* m_reward = nullptr;

    bool m_diamond = true;
    int m_amount = kDefaultAmount;
    bool m_taken = false;
};

class KivAdVideoAwardLayerLoader final
    : public KivNodeLoader<KivAdVideoAwardLayerLoader, KivAdVideoAwardLayer> {};
