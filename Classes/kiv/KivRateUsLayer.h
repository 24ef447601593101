#pragma once

#include <ctime>

#include "kiv/KivScreen.h"

// The rate-the-game prompt ("rate_us.kivi"). "on_rate_us" sends the player to the store; when the application
// comes back to the foreground the prompt decides whether the player stayed away long enough to have written
// a comment: then it gives way to the award notice, otherwise it shows its "are you sure" text and stays.
// At most one lives at a time; the application's background and foreground hooks reach it through
// getInstance().
class KivRateUsLayer final : public KivScreen<KivRateUsLayer>, public KivLiveInstance<KivRateUsLayer> {
public:
    // Away for more than this many seconds counts as having written a comment.
    static constexpr int kCommentSeconds = 30;
    static constexpr int kZOrder = 100;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The prompt showing its normal text, autoreleased; null when the layout cannot be read. The opener adds
    // it to the running scene at z-order 100.
    static KivRateUsLayer* layer();

    // Normal text shown, the other text and the reward hidden.
    void initialize();
    // Shows the reward when the remote rate key is "2", then shows the layer.
    void showLayer();
    void updateUi();

    void onRateUs(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    // Remembers when the player left for the store.
    void onEnterBackgroundNotify();
    // Back from the store: the award notice after more than 30 s away, the other text otherwise. Nothing
    // unless "on_rate_us" sent the player away.
    void onEnterForegroundNotify();

    ox::Node* getNormalText() const { return m_normalText; }
    ox::Node* getCheatText() const { return m_cheatText; }
    ox::Node* getRewardNode() const { return m_rewardNode; }

private:
    ox::Node* m_normalText = nullptr;
    ox::Node* m_cheatText = nullptr;
    ox::Node* m_rewardNode = nullptr;

    // The device time the player left at; 0 while the prompt has not seen the player leave.
    time_t m_leftAt = 0;
};

class KivRateUsLayerLoader final : public KivNodeLoader<KivRateUsLayerLoader, KivRateUsLayer> {};
