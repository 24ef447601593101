/*
 * Routes the player from a coin hint either to the level characters in the world or to the coin
 * purchase popup. The first way leaves the current screens before it talks to a character; the
 * second opens on top of them.
 */
#include "shop/KivHintCoinLayer.h"

#include "Helper.h"
#include "LockUiManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "shop/KivFortuneBuyCoinLayer.h"

const std::vector<KivSelector> KivHintCoinLayer::kSelectors = {
    KIV_SELECTOR("on_go_to_level", onGoToLevel),
    KIV_SELECTOR("on_buy_coin", onBuyCoin),
};

KivHintCoinLayer* KivHintCoinLayer::layer() {
    return fromLayout("hint_coin.kivi");
}

void KivHintCoinLayer::onGoToLevel(ox::Ref*, unsigned int) {
    setVisible(false);
    // Returns to the game scene first, since the conversation belongs to the world layer there.
    ox::Director::getInstance()->popToSceneStackLevel(1);
    // Off to the town character of the levels, as if the player had talked to it.
    WorldLayer* world = WorldLayer::getInstance();
    if (!world) {
        ox::logError("KivHintCoinLayer: no world layer to route to the level characters");
        return;
    }
    const LockUiManager* locks = LockUiManager::getInstance();
    // Without a lock manager the challenge levels count as locked, and the common level character
    // is used.
    if (locks && locks->isUiUnlocked("ChallengeLevel"))
        world->talkToChallengeNpc();
    else
        world->talkToLevelNpc();
}

void KivHintCoinLayer::onBuyCoin(ox::Ref*, unsigned int) {
    kiv::addToRunningScene(KivFortuneBuyCoinLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
}

ox::Node* KivHintCoinLayerLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // The nested read of the panel's own layout arrives without a parent and gets the bare panel,
    // which ends the recursion.
    if (parent)
        return KivHintCoinLayer::layer();
    return KivNodeLoader::createNode(parent, reader);
}
