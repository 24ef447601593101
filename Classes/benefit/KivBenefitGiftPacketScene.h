#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The benefits scene ("benefit_gift_packet.kivi"), opened by the HUD's benefits button: tab 0 holds the daily
// benefits page (sign-in, seven-day rewards and newcomer gifts), tab 1 the gift-packet page, locked until
// "GiftPacket" opens unless the review switch is on. Entering it offers one bundle not yet bought. Leaving it
// asks for the save that keeps what its pages granted.
class KivBenefitGiftPacketScene final : public KivScreen<KivBenefitGiftPacketScene>, public KivTabControllerEvent {
public:
    static constexpr int kBenefitTab = 0;
    static constexpr int kGiftTab = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Pushes the scene once the internet time is known; until then the internet-time gate shows over the
    // running scene instead.
    static void openScene(int tab);
    // A new scene holding the screen, for the caller to push; null when the layout cannot be read. It always
    // starts on tab 0, whatever the tab asked.
    static ox::Scene* scene(int tab);
    static KivBenefitGiftPacketScene* layer(int tab);

    // Listens to the tab bar and locks the gift tab unless "GiftPacket" is open or the review switch is on.
    void initialize(int tab);
    // Shows tab 0, then offers a bundle not yet bought, once per scene, while the gift tab is open.
    void onEnter() override;

    // The bundle to offer: the first time it is asked package 2, 1 or 3, the first of them not bought yet;
    // afterwards (and when all three are bought) none (0).
    unsigned getPopupGiftPackageType();
    // A locked tab is ignored; otherwise its page replaces the content and the tabs' hint marks follow the
    // awards waiting, the shown tab's mark cleared.
    void selectTab(int tab);
    void onTabSelected(int tab) override { selectTab(tab); }

    // Asks for a save and leaves the scene.
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    KivTabController* getTabController() const { return m_tabController; }
    ox::Layer* getContent() const { return m_content; }
    int getSelectedTab() const { return m_selectedTab; }

private:
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_content = nullptr;
    int m_selectedTab = -1;
    bool m_offered = false;
};

class KivBenefitGiftPacketSceneLoader final
    : public KivNodeLoader<KivBenefitGiftPacketSceneLoader, KivBenefitGiftPacketScene> {};
