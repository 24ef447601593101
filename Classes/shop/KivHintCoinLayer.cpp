#include "shop/KivHintCoinLayer.h"

#include "Helper.h"
#include "LockUiManager.h"
#include "base/Director.h"
#include "shop/KivFortuneBuyCoinLayer.h"
#include "shop/ShopLaterLink.h"

const std::vector<KivSelector> KivHintCoinLayer::kSelectors = {
    KIV_SELECTOR("on_go_to_level", onGoToLevel),
    KIV_SELECTOR("on_buy_coin", onBuyCoin),
};

KivHintCoinLayer* KivHintCoinLayer::layer() {
    return fromLayout("hint_coin.kivi");
}

void KivHintCoinLayer::onGoToLevel(ox::Ref*, unsigned int) {
    setVisible(false);
    ox::Director::getInstance()->popToSceneStackLevel(1);
    const LockUiManager* locks = LockUiManager::getInstance();
    ShopLaterLink::openLevelList(locks && locks->isUiUnlocked("ChallengeLevel"));
}

void KivHintCoinLayer::onBuyCoin(ox::Ref*, unsigned int) {
    kiv::addToRunningScene(KivFortuneBuyCoinLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
}

ox::Node* KivHintCoinLayerLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    if (parent)
        return KivHintCoinLayer::layer();
    return KivNodeLoader::createNode(parent, reader);
}
