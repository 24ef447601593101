#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Scene;
}

// The story review ("story_review.kivi"), a full-screen scene of three pages: the main story's chapters and
// sections (tab 0), the branch lines (tab 1) and the comic gallery (tab 2). The chapter list pushes it; back
// pops it.
class KivStoryReviewScene final : public KivScreen<KivStoryReviewScene>, public KivTabControllerEvent {
public:
    static constexpr int kMainTab = 0;
    static constexpr int kBranchTab = 1;
    static constexpr int kComicTab = 2;
    static constexpr const char* kCloseSound = "sound/sys_close.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene showing the page of the tab; null when the layout cannot be read. The caller pushes it.
    static ox::Scene* scene(int tab);
    // The screen alone, autoreleased.
    static KivStoryReviewScene* layer(int tab);

    // Replaces the page in "content" with the tab's; a tab other than 0 to 2 changes nothing.
    void selectTab(int tab);
    void onTabSelected(int tab) override { selectTab(tab); }
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    int getTab() const { return m_tab; }
    // The page shown, null before the first tab.
    ox::Node* getPage() const;

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;
    int m_tab = -1;
};

class KivStoryReviewSceneLoader final : public KivNodeLoader<KivStoryReviewSceneLoader, KivStoryReviewScene> {};
