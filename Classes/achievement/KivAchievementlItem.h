#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Layer;
class Scale9Sprite;
class Sprite;
}  // namespace ox

class BAchievementInfo;
class KivEquipmentCtrl;
class KivTipsCtrl;

// One row of the achievement list ("achievement_item.kivi"): a running chain with its icon, title, current
// goal, progress bar and award, and the receive button once the goal is met; or a finished chain with its
// finish text.
class KivAchievementlItem final : public KivScreen<KivAchievementlItem> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row of the manager's chain at the index; autoreleased, null when the layout cannot be read.
    static KivAchievementlItem* layer(int index);

    void updateUi();
    // Receives the award of a chain that is not all finished (with a toast naming it), then shows the chain's
    // next goal in place.
    void onReceiveAwards(ox::Ref* sender, unsigned int controlEvent);

    int getIndex() const { return m_index; }
    // The chain the row shows; null when the manager or the chain is gone.
    BAchievementInfo* getInfo() const;
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    ox::Layer* m_notOverLayer = nullptr;
    ox::Sprite* m_icon1 = nullptr;
    ox::LabelTTF* m_title = nullptr;
    ox::LabelTTF* m_desp = nullptr;
    ox::Scale9Sprite* m_progressBar = nullptr;
    ox::Scale9Sprite* m_completeBar = nullptr;
    ox::LabelTTF* m_completeRatio = nullptr;
    KivEquipmentCtrl* m_award = nullptr;
    ox::Layer* m_recievableNode = nullptr;
    ox::ControlButton* m_unrecievableBtn = nullptr;
    ox::Layer* m_overLayer = nullptr;
    ox::Sprite* m_icon2 = nullptr;
    ox::LabelTTF* m_title2 = nullptr;
    ox::LabelTTF* m_desp2 = nullptr;
    ox::LabelTTF* m_finishDesp = nullptr;

    int m_index = -1;
    KivTipsCtrl* m_tipsCtrl = nullptr;  // in the running scene, made on the first receipt
};

class KivAchievementItemLoader final : public KivNodeLoader<KivAchievementItemLoader, KivAchievementlItem> {};
