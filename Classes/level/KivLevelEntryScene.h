#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The door to all levels ("level_entry.kivi"): a tab bar over one page, the chapter list of the common story
// (tab 0) or the branch-line challenges (tab 1, locked until the UI lock "BranchLineButton" opens). A page is
// built afresh on every tab change.
class KivLevelEntryScene final : public KivScreen<KivLevelEntryScene>, public KivTabControllerEvent {
public:
    static constexpr const char* kBranchLineLock = "BranchLineButton";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The scene on that tab (selected in the bar and shown, unless it is locked); null when the layout cannot
    // be read.
    static ox::Scene* scene(int tab);
    // The scene as initialize() leaves it: tab 0, or tab 1 for an auto-routing target that is a challenge
    // level.
    static ox::Scene* scene();
    // The screen alone, initialised; autoreleased, null when the layout cannot be read.
    static KivLevelEntryScene* layer();

    // Shows tab 0 (tab 1 for a challenge level the auto-routing names), locks tab 1 while the branch line is
    // closed, plays the open sound and begins tutorial 2 on the first story step.
    void initialize();
    // Ignored for a locked tab and for the tab already shown.
    void onTabSelected(int index) override;

    // Plays the close sound and pops the scene.
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    int getShownTab() const { return m_shownTab; }
    ox::Layer* getContent() const { return m_content; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    ox::Layer* m_content = nullptr;
    KivTabController* m_tabController = nullptr;
    int m_shownTab = -1;
};

class KivLevelEntrySceneLoader final : public KivNodeLoader<KivLevelEntrySceneLoader, KivLevelEntryScene> {};
