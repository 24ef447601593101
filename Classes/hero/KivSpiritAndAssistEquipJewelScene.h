#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

class KivAssisterJewelLayer;
class KivSpiritEquipJewelLayer;

// Told when the jewel scene closes.
class KivSpiritAndAssistEquipJewelSceneEvent {
public:
    virtual ~KivSpiritAndAssistEquipJewelSceneEvent() = default;
    virtual void onKivSpiritAndAssistEquipJewelSceneClose() = 0;
};

// The jewel scene of the spirits and the assisters ("spirit_assist_equip_jewel.kivi"): tab 0 the spirit page,
// tab 1 the assister page, each made on its first selection and kept in "content". Each time the scene comes
// on the stage the current page is refreshed with both tab hints; the hint of the shown tab stays off.
class KivSpiritAndAssistEquipJewelScene final : public KivScreen<KivSpiritAndAssistEquipJewelScene>,
                                                public KivTabControllerEvent {
public:
    static constexpr int kSpiritTab = 0;
    static constexpr int kAssisterTab = 1;
    static constexpr const char* kCloseSound = "sound/sys_close.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen on the tab, for the assister or the spirit at the roster index; null
    // when the layout cannot be read. The listener is not owned and may be null. The caller pushes it.
    static ox::Scene* scene(KivSpiritAndAssistEquipJewelSceneEvent* listener, int tab, unsigned assisterId,
                            int spiritIndex);
    static ox::Scene* scene(int tab);

    ~KivSpiritAndAssistEquipJewelScene() override;

    void initialize();
    void onTabSelected(int tab) override;
    void onEnter() override;
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    int getCurrentTab() const { return m_currentTab; }
    KivSpiritEquipJewelLayer* getSpiritPage() const { return m_spiritPage; }
    KivAssisterJewelLayer* getAssisterPage() const { return m_assisterPage; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    ox::Layer* m_content = nullptr;
    KivTabController* m_tabController = nullptr;

    int m_currentTab = kSpiritTab;
    unsigned m_assisterId = 0;
    int m_spiritIndex = 0;
    KivSpiritEquipJewelLayer* m_spiritPage = nullptr;  // children of "content" once made
    KivAssisterJewelLayer* m_assisterPage = nullptr;
    KivSpiritAndAssistEquipJewelSceneEvent* m_listener = nullptr;
};

class KivSpiritAndAssistEquipJewelSceneLoader final
    : public KivNodeLoader<KivSpiritAndAssistEquipJewelSceneLoader, KivSpiritAndAssistEquipJewelScene> {};
