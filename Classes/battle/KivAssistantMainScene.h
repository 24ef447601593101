#pragma once

#include "battle/KivTeamLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Scene;
class Sprite;
}  // namespace ox

class KivAssistantLayer;

// The battle-team scene ("assistant_main.kivi"): tab 0 the assister list, tab 1 the arrangement page, with a
// red dot on the other tab when it has something to do. While the battle-team tab is locked the scene opens
// on the assister list.
class KivAssistantMainScene final : public KivScreen<KivAssistantMainScene>,
                                    public KivLiveInstance<KivAssistantMainScene>,
                                    public KivTabControllerEvent,
                                    public KivTeamLayerEvent {
public:
    static constexpr int kListTab = 0;
    static constexpr int kTeamTab = 1;
    static constexpr int kTutorialStoryId = 4010301;
    static constexpr int kTutorial = 13;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen on the tab, for the caller to push; null when the layout cannot be read.
    static ox::Scene* scene(int tab);
    // The screen alone, initialised on the tab; autoreleased.
    static KivAssistantMainScene* layer(int tab);

    void initialize(int tab);

    void onTabSelected(int tab) override;
    void onTeamLayerOk() override;
    // The red dots: the list's when the arrangement page shows and an assister can take a jewel, the
    // arrangement's when the list shows and an open slot could take a member.
    void updateHints();

    void onBack(ox::Ref* sender, unsigned int controlEvent);

    int getCurrentTab() const { return m_tab; }
    KivAssistantLayer* getListPage() const { return m_listPage; }
    KivTeamLayer* getTeamPage() const { return m_teamPage; }

    KivAssistantMainScene(const KivAssistantMainScene&) = delete;
    KivAssistantMainScene& operator=(const KivAssistantMainScene&) = delete;
    KivAssistantMainScene() = default;
    ~KivAssistantMainScene() override;

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;
    ox::Sprite* m_tabHint0 = nullptr;
    ox::Sprite* m_tabHint1 = nullptr;
    ox::Node* m_tabLockNode = nullptr;

    KivAssistantLayer* m_listPage = nullptr;  // child, made on first use
    KivTeamLayer* m_teamPage = nullptr;       // child
    int m_tab = kListTab;
};

class KivAssistantMainSceneLoader final
    : public KivNodeLoader<KivAssistantMainSceneLoader, KivAssistantMainScene> {};
