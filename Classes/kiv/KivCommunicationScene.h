#pragma once

#include "kiv/KivScreen.h"

class KivTipsCtrl;

namespace ox {
class Scene;
}

// The community scene ("communication.kivi"): leaderboards and achievements of the game service, a contact
// panel and sharing the game's page. No feature opens it.
class KivCommunicationScene final : public KivScreen<KivCommunicationScene> {
public:
    // The page the share buttons send.
    static constexpr const char* kShareUrl = "https://www.brindlework.com/orvix";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen; null when the layout cannot be read.
    static ox::Scene* scene();
    // The screen alone, autoreleased.
    static KivCommunicationScene* layer();

    void initialize();

    void onLeaderboard(ox::Ref* sender, unsigned int controlEvent);
    void onAchievement(ox::Ref* sender, unsigned int controlEvent);
    void onPk(ox::Ref* sender, unsigned int controlEvent);
    void onConnectUs(ox::Ref* sender, unsigned int controlEvent);
    void onBack(ox::Ref* sender, unsigned int controlEvent);
    void onKtplay(ox::Ref* sender, unsigned int controlEvent);
    void onShareWx(ox::Ref* sender, unsigned int controlEvent);
    void onShareWb(ox::Ref* sender, unsigned int controlEvent);

    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    ox::Node* getContactPanel() const { return m_contentConnectUs; }

private:
    void hideContactPanel();
    void share(int platform);
    void showTips(const char* key);

    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_contentConnectUs = nullptr;
};

class KivCommunicationSceneLoader final
    : public KivNodeLoader<KivCommunicationSceneLoader, KivCommunicationScene> {};
