/*
 * Connects the buttons of one screen to the game service, the share bridge and a tips widget.
 * layer() reads the layout and then sets up the tips through initialize(). onLeaderboard(),
 * onAchievement() and onPk() close the contact panel first, while onConnectUs() toggles it. Both
 * share buttons meet in share(), where the platform decides the installed check and the tip shown
 * when it fails.
 */
#include "kiv/KivCommunicationScene.h"

#include <string>

#include "GameKitWrapper.h"
#include "ShareWrapper.h"
#include "TextDb.h"
#include "base/Director.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"

const std::vector<KivCommunicationScene::Member> KivCommunicationScene::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("content_connect_us", m_contentConnectUs),
};

const std::vector<KivSelector> KivCommunicationScene::kSelectors = {
    KIV_SELECTOR("on_leaderboard", onLeaderboard),
    KIV_SELECTOR("on_achievement", onAchievement),
    KIV_SELECTOR("on_pk", onPk),
    KIV_SELECTOR("on_connect_us", onConnectUs),
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_ktplay", onKtplay),
    KIV_SELECTOR("on_share_wx", onShareWx),
    KIV_SELECTOR("on_share_wb", onShareWb),
};

ox::Scene* KivCommunicationScene::scene() {
    return kiv::sceneWith(layer());
}

KivCommunicationScene* KivCommunicationScene::layer() {
    KivCommunicationScene* screen = fromLayout("communication.kivi");
    if (screen)
        screen->initialize();
    return screen;
}

void KivCommunicationScene::initialize() {
    // Runs after the layout has been read; showTips() later uses whatever widget is returned here,
    // and stays silent when it is null.
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
}

void KivCommunicationScene::hideContactPanel() {
    if (m_contentConnectUs)
        m_contentConnectUs->setVisible(false);
}

void KivCommunicationScene::showTips(const char* key) {
    if (m_tipsCtrl)
        m_tipsCtrl->showTips(TextDb::getText(key).c_str());
}

void KivCommunicationScene::onLeaderboard(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideContactPanel();
    // Without a wrapper the press only closes the contact panel.
    if (GameKitWrapper* kit = GameKitWrapper::getInstance())
        kit->showLeaderboard();
}

void KivCommunicationScene::onAchievement(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideContactPanel();
    if (GameKitWrapper* kit = GameKitWrapper::getInstance())
        kit->showAchievement();
}

void KivCommunicationScene::onPk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideContactPanel();
    showTips("TipsWaitingUs");
}

void KivCommunicationScene::onConnectUs(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (m_contentConnectUs)
        m_contentConnectUs->setVisible(!m_contentConnectUs->isVisible());
}

void KivCommunicationScene::onBack(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Popping returns to the scene below, so this screen has to be pushed, not put in place of the
    // running scene.
    ox::Director::getInstance()->popScene();
}

void KivCommunicationScene::onKtplay(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivCommunicationScene::onShareWx(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    share(SHARE_PLATFORM_WEIXIN);
}

void KivCommunicationScene::onShareWb(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    share(SHARE_PLATFORM_WEIBO);
}

void KivCommunicationScene::share(int platform) {
    ShareWrapper* bridge = ShareWrapper::getInstance();
    // Any platform other than SHARE_PLATFORM_WEIXIN is checked, and explained to the player, as
    // Weibo.
    const bool weixin = platform == SHARE_PLATFORM_WEIXIN;
    // A missing bridge counts as not installed, so past the test below bridge is not null.
    const bool installed = bridge && (weixin ? bridge->isWXInstalled() : bridge->isWeiboInstalled());
    if (!installed) {
        showTips(weixin ? "WXNotInstall" : "WBNotInstall");
        return;
    }
    // The copies keep both strings alive for the pointers passed to shareUrl().
    const std::string title = TextDb::getText("shareTitle");
    const std::string content = TextDb::getText("shareContent");
    bridge->shareUrl(platform, title.c_str(), content.c_str(), kShareUrl, SHARE_TYPE_FRIEND);
}
