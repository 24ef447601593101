#pragma once

#include <array>

#include "activity/ActivityInfoChangeEvent.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Data;
class LabelTTF;
class Scale9Sprite;
class ScrollView;
}  // namespace ox

class ActivityContribution;

// The daily activity list ("activitymain.kivi"): every activity as a card in a two-column scroll list, the
// day's contribution bar and its three award cells. While it lives it is the info-change listener of every
// activity and of the contribution meter, so a closing activity screen and the daily reset refresh it.
// Before the internet time is known there are no activities: the list is empty and the bar at 0.
class KivActivityMainScene final : public KivScreen<KivActivityMainScene>,
                                   public KivTabControllerEvent,
                                   public KivEquipmentCtrlDelegate,
                                   public ActivityInfoChangeEvent {
public:
    static constexpr float kRowHeight = 119;
    static constexpr float kColumnWidth = 358;
    static constexpr int kAwardCount = 3;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The list from its layout, filled; autoreleased, null when the layout cannot be read. The opener adds
    // it.
    static KivActivityMainScene* layer();
    ~KivActivityMainScene() override;

    // Finds the bar and the award cells, listens to the meter and the tab bar, shows the cards.
    void initialize();
    // The bar, the award flags and every card, from the activities as they are now.
    void updateUi();

    // Every tab shows all activities: the cards are built afresh, top left first, row by row.
    void onTabSelected(int index) override;
    // A tapped award cell receives its award when it can; true then (no tip shows).
    bool onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) override;
    void onActivityInfoChange() override { updateUi(); }

    // Removes the list (its opener's choice of way back).
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    KivEquipmentCtrl* getAwardCell(int award) const;
    ox::Node* getAwardFlag(int award) const;
    ox::ScrollView* getScrollView() const { return m_scrollView; }

private:
    struct Award {
        KivEquipmentCtrl* cell = nullptr;
        ox::Node* flag = nullptr;
    };

    void findAwards();
    void fillAwardCells();

    KivTabController* m_typeSelector = nullptr;
    ox::ScrollView* m_scrollView = nullptr;
    ox::Node* m_progressBg = nullptr;
    ox::LabelTTF* m_percent = nullptr;
    ox::Scale9Sprite* m_progressBlue = nullptr;
    ox::Node* m_progressLayer = nullptr;

    ox::Node* m_progressMarker = nullptr;
    std::array<Award, kAwardCount> m_awards{};
    // Null before the internet time is known; owned by the activity manager.
    ActivityContribution* m_contribution = nullptr;
    // The card layout, read once for all cards.
    ox::RefPtr<ox::Data> m_itemData;
};

class KivActivityMainSceneLoader final
    : public KivNodeLoader<KivActivityMainSceneLoader, KivActivityMainScene> {};
