#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Scene;
}

class KivMonsterHandbookLayer;
class KivPetColumnsLayer;

// The full-screen pet scene ("bringMonster.kivi"): tab 0 the pet roster, tab 1 the pet handbook. Both pages
// are built with the scene and only shown or hidden when the tab changes, so each keeps its scroll and
// selection while the scene lives. Its openers push it; back pops it.
class KivBringMonsterScene final : public KivScreen<KivBringMonsterScene>, public KivTabControllerEvent {
public:
    static constexpr int kRosterTab = 0;
    static constexpr int kHandbookTab = 1;
    static constexpr unsigned kTutorialStoryId = 4010402;
    static constexpr int kTutorial = 16;
    static constexpr int kPlayGuideEntry = 2;
    static constexpr const char* kCloseSound = "sound/sys_close.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen on the tab, the handbook opening on the pet (0: its own default); null
    // when the layout cannot be read. The caller pushes it.
    static ox::Scene* scene(int tab, unsigned petId);
    // The screen alone, autoreleased.
    static KivBringMonsterScene* layer(int tab, unsigned petId);

    // Builds both pages into "content"; at story step 4010402 starts tutorial 16 over `host`.
    void initialize(ox::Node* host);

    // Shows the stored tab each time the scene becomes visible, its hints computed again.
    void onEnter() override;
    void onTabSelected(int tab) override;

    // Once per scene: the tutorial's next step, a save once step 4010402 is complete, the close sound, pop.
    void onBack(ox::Ref* sender, unsigned int controlEvent);
    // The play guide's entry on catching pets.
    void onArrestPetProgress(ox::Ref* sender, unsigned int controlEvent);

    int getTab() const { return m_tab; }
    KivPetColumnsLayer* getRosterPage() const { return m_rosterPage; }
    KivMonsterHandbookLayer* getHandbookPage() const { return m_handbookPage; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;

    int m_tab = 0;
    KivMonsterHandbookLayer* m_handbookPage = nullptr;  // child of "content"
    KivPetColumnsLayer* m_rosterPage = nullptr;  // child of "content"
    unsigned m_petId = 0;
    bool m_backPressed = false;
};

class KivBringMonsterSceneLoader final : public KivNodeLoader<KivBringMonsterSceneLoader, KivBringMonsterScene> {};
