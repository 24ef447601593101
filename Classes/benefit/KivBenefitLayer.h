#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Layer;
}

// The daily benefits page of the benefits scene ("benefit.kivi"): three tabs, the weekly sign-in (0), the
// seven-day rewards (1) and the newcomer gifts (2), each page built afresh when its tab is shown, with hint
// marks on the tabs whose awards wait.
class KivBenefitLayer final : public KivScreen<KivBenefitLayer>, public KivTabControllerEvent {
public:
    static constexpr int kSignInTab = 0;
    static constexpr int kSevenDaysTab = 1;
    static constexpr int kFreshmanTab = 2;

    static const std::vector<Member> kMembers;

    // The page, autoreleased; null when the layout cannot be read.
    static KivBenefitLayer* layer();

    // Listens to the tab bar and shows the sign-in.
    void onEnter() override;

    // The tab's page replaces the content; the marks show the waiting awards, the shown tab's cleared.
    void selectTab(int tab);
    void onTabSelected(int tab) override { selectTab(tab); }

    KivTabController* getTabController() const { return m_tabController; }
    ox::Layer* getContent() const { return m_content; }
    int getSelectedTab() const { return m_selectedTab; }

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;
    int m_selectedTab = -1;
};

class KivBenefitLayerLoader final : public KivNodeLoader<KivBenefitLayerLoader, KivBenefitLayer> {};
