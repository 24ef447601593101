#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Scene;
}

class KivDirectLayer;
class KivPrizeLayer;

// The guidance scene ("direct_main.kivi"): tab 0 the guidance page, tab 1 the prize missions. Each page is
// made the first time its tab is chosen and afterwards only shown or hidden, so both keep their state while
// the scene lives. Its openers push it; back pops it.
class KivDirectMainScene final : public KivScreen<KivDirectMainScene>, public KivTabControllerEvent {
public:
    static constexpr int kGuidanceTab = 0;
    static constexpr int kPrizeTab = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen on the tab; null when the layout cannot be read. The caller pushes it.
    static ox::Scene* scene(int tab);
    // Pushes scene(tab) when it could be made.
    static void pushScene(int tab);
    ~KivDirectMainScene() override;

    void initialize();
    void onTabSelected(int tab) override;
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    int getTab() const { return m_tab; }
    KivDirectLayer* getDirectPage() const { return m_directPage; }
    KivPrizeLayer* getPrizePage() const { return m_prizePage; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;

    int m_tab = kGuidanceTab;
    KivDirectLayer* m_directPage = nullptr;  // child of "content" once made
    KivPrizeLayer* m_prizePage = nullptr;    // child of "content" once made
};

class KivDirectMainSceneLoader final : public KivNodeLoader<KivDirectMainSceneLoader, KivDirectMainScene> {};
