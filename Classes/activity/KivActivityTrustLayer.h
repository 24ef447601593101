#pragma once

#include <array>

#include "activity/ActivityResetEvent.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class ActivityTrust;
class KivTipsCtrl;

// The commission popup ("activity_trust.kivi"): the day's three requests, each with the one or two foods it
// asks, the food it pays and its state (complete it, food lacking, fulfilled), and the diamond award received
// once all three are fulfilled. While it lives it is the activity's reset listener.
class KivActivityTrustLayer final : public KivScreen<KivActivityTrustLayer>,
                                    public ActivityResetEvent,
                                    public KivEquipmentCtrlDelegate {
public:
    static constexpr int kRequestCount = 3;
    static constexpr uint8_t kLackingOpacity = 60;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, filled; autoreleased, null when the layout cannot be read. Without the activity (no internet
    // time yet) it keeps the layout's look and completes nothing. The caller adds it.
    static KivActivityTrustLayer* layer();
    ~KivActivityTrustLayer() override;

    void onEnter() override;
    void updateUI();
    void onActivityReset() override { updateUI(); }
    // The cells only show: a tap on one does nothing.
    bool onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) override;

    void onComplete(ox::Ref* sender, unsigned int controlEvent);
    void onReceiveAward(ox::Ref* sender, unsigned int controlEvent);
    // Tells the activity list, then removes the popup.
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    struct Request {
        ox::Node* twoFoods = nullptr;
        std::array<KivEquipmentCtrl*, 2> twoFoodCells{};
        ox::Node* oneFood = nullptr;
        KivEquipmentCtrl* oneFoodCell = nullptr;
        KivEquipmentCtrl* rewardCell = nullptr;
        ox::Node* complete = nullptr;
        ox::Node* fulfilled = nullptr;
        ox::Node* lacking = nullptr;
    };
    // An empty record outside 0 to 2.
    Request getRequest(int request) const;
    ox::ControlButton* getReceiveAwardBtn() const { return m_receiveAward; }
    ox::ControlButton* getReceivedBtn() const { return m_received; }
    ox::ControlButton* getUnableReceiveBtn() const { return m_unableReceive; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    void findNodes();
    void complete(int request);

    std::array<ox::Node*, kRequestCount> m_guides{};
    ox::LabelTTF* m_diamondCount = nullptr;
    ox::ControlButton* m_receiveAward = nullptr;
    ox::ControlButton* m_received = nullptr;
    ox::ControlButton* m_unableReceive = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    std::array<Request, kRequestCount> m_requests{};
    // Owned by the activity manager; null without it.
    ActivityTrust* m_trust = nullptr;
};

class KivActivityTrustLayerLoader final : public KivNodeLoader<KivActivityTrustLayerLoader, KivActivityTrustLayer> {};
