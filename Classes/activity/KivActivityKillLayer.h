#pragma once

#include "activity/ActivityResetEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class ActivityKill;
class KivEquipmentCtrl;

// The level-challenge popup ("activity_level_challenge.kivi"): the day's cleared levels against the runs a
// day, the award of experience pills and one of three buttons: go and clear levels (back to the game scene
// and on to the challenge character), receive the award, or already received. While it lives it is the
// activity's reset listener, so a new day refreshes it.
class KivActivityKillLayer final : public KivScreen<KivActivityKillLayer>, public ActivityResetEvent {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, filled; autoreleased, null when the layout cannot be read. Without the activity (no
    // internet time yet) it keeps the layout's look. The caller adds it.
    static KivActivityKillLayer* layer();
    ~KivActivityKillLayer() override;

    void updateUI();
    void onActivityReset() override { updateUI(); }

    void onReceiveAward(ox::Ref* sender, unsigned int controlEvent);
    // Tells the activity list, then removes the popup.
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    ox::ControlButton* getReceiveAwardBtn() const { return m_receiveAward; }
    ox::ControlButton* getReceivedBtn() const { return m_received; }
    ox::ControlButton* getUnableReceiveBtn() const { return m_unableReceive; }
    KivEquipmentCtrl* getAwardCell() const { return m_equipmentCtrl; }

private:
    ox::ControlButton* m_receiveAward = nullptr;
    ox::ControlButton* m_received = nullptr;
    ox::ControlButton* m_unableReceive = nullptr;
    ox::LabelTTF* m_labelChallengeProgress = nullptr;
    ox::LabelTTF* m_challengeCount = nullptr;
    KivEquipmentCtrl* m_equipmentCtrl = nullptr;
    // Owned by the activity manager; null without it.
    ActivityKill* m_kill = nullptr;
};

class KivActivityKillLayerLoader final : public KivNodeLoader<KivActivityKillLayerLoader, KivActivityKillLayer> {};
