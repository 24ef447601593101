#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

class KivJewelComposeLayer;
class KivScrollViewCtrl;

// The bag ("package.kivi"): the inventory's grid of item cells under a tab bar (0 everything, 1 food, 2 task
// items and equipment, 3 packages, 4 valuables and card pieces), and on tab 5 the jewel compose page in place
// of the grid. Leaving it clears every new mark and asks for a save.
class KivPackageScene final : public KivScreen<KivPackageScene>, public KivTabControllerEvent {
public:
    static constexpr int kColumns = 7;
    static constexpr int kJewelTab = 5;
    static constexpr const char* kCloseSound = "sound/sys_close.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the bag on the tab; null when the layout cannot be read. The caller pushes it.
    static ox::Scene* scene(int tab);

    void initialize();
    // Nothing when the tab is already shown.
    void onTabSelected(int tab) override;
    // Once: a second press before the scene has left does nothing.
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    int getTab() const { return m_tab; }
    KivScrollViewCtrl* getGrid() const { return m_grid; }
    KivJewelComposeLayer* getJewelComposeLayer() const { return m_jewelComposeLayer; }

private:
    KivTabController* m_typeSelector = nullptr;
    ox::Layer* m_scrollViewContainer = nullptr;
    ox::Layer* m_layerJewel = nullptr;
    KivJewelComposeLayer* m_jewelComposeLayer = nullptr;

    int m_tab = -1;
    bool m_backPressed = false;  // a second tap before the pop would pop the scene below
    KivScrollViewCtrl* m_grid = nullptr;  // child of the container
};

class KivPackageSceneLoader final : public KivNodeLoader<KivPackageSceneLoader, KivPackageScene> {};
