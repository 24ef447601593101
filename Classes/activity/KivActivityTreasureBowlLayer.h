#pragma once

#include <array>

#include "activity/ActivityResetEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}  // namespace ox

class ActivityTreasureBowl;

// The treasure bowl popup ("activity_treasure_bowl.kivi"): five bowls, each opened once a day for a fifth of
// the day's bowl coins, with the coins received so far against the day's total and an end note once all are
// open. While it lives it is the activity's reset listener.
class KivActivityTreasureBowlLayer final : public KivScreen<KivActivityTreasureBowlLayer>,
                                           public ActivityResetEvent {
public:
    static constexpr int kBowlCount = 5;
    static constexpr float kEffectSeconds = 1.0f;
    static constexpr const char* kOpenEffect = "activity_treasure_bowl_effect.kivi";
    // Shared with the coins picked up on the map.
    static constexpr const char* kCoinEffect = "get_coin_effect.kivi";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, filled; autoreleased, null when the layout cannot be read. Without the activity (no internet
    // time yet) it keeps the layout's look and opens nothing. The caller adds it.
    static KivActivityTreasureBowlLayer* layer();
    ~KivActivityTreasureBowlLayer() override;

    void onEnter() override;
    void updateUI();
    void onActivityReset() override { updateUI(); }

    void onReceiveCoin(ox::Ref* sender, unsigned int controlEvent);
    // Tells the activity list, then removes the popup.
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    // The bowl's two buttons, its decoration and its star.
    ox::Node* getButtonA(int bowl) const;
    ox::Node* getButtonB(int bowl) const;
    ox::Node* getDecoration(int bowl) const;
    ox::Node* getStar(int bowl) const;
    ox::Node* getLayerCenter() const { return m_layerCenter; }

private:
    struct Bowl {
        ox::Node* buttonA = nullptr;
        ox::Node* buttonB = nullptr;
        ox::Node* decoration = nullptr;
        ox::Node* star = nullptr;
    };

    void findNodes();
    const Bowl* bowl(int index) const;
    // The layout's node at the position (the node's position in its parent, carried into layer_center's
    // space), added to layer_center and removed after a second; null when the layout cannot be read.
    ox::Node* playEffect(const char* layout, ox::Node* at);

    ox::Node* m_layerCenter = nullptr;
    ox::Node* m_star = nullptr;
    ox::LabelTTF* m_receivedAndTotal = nullptr;
    ox::LabelTTF* m_leadEnd = nullptr;
    std::array<Bowl, kBowlCount> m_bowls{};
    // Owned by the activity manager; null without it.
    ActivityTreasureBowl* m_bowlActivity = nullptr;
};

class KivActivityTreasureBowlLayerLoader final
    : public KivNodeLoader<KivActivityTreasureBowlLayerLoader, KivActivityTreasureBowlLayer> {};
