#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Scene;
}

// The help scene ("hint.kivi") pushed by the current-story panel: a tab bar over a content area whose first
// two tabs show the contact page.
class KivHintScene final : public KivScreen<KivHintScene>, public KivTabControllerEvent {
public:
    static constexpr const char* kBackSound = "sound/sys_close.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen on tab 0; null when the layout cannot be read.
    static ox::Scene* scene();
    // The screen alone, autoreleased.
    static KivHintScene* layer();

    // Listens to the tab bar and shows tab 0.
    void initialize();

    // Plays the closing sound and pops the scene.
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    // Replaces the content with the tab's page: the contact page for tabs 0 and 1, nothing for the others.
    void onTabSelected(int tab) override;

    KivTabController* getTabController() const { return m_tabController; }
    ox::Layer* getContent() const { return m_content; }

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;
};

class KivHintSceneLoader final : public KivNodeLoader<KivHintSceneLoader, KivHintScene> {};
