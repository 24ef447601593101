/*
 * Puts the shop's screens and popups on show for scripted runs, and fills or prints the bag. The
 * show functions first call toolkit::ensurePlayerState, since the screens read an inventory and an
 * account that may not exist outside a game; only then do they build the screen and add it. An
 * empty string means success, other text is the reason for failure. giveBagItems insists on a game
 * scene, while reportInventory needs only an inventory.
 */
#include "ShopHooks.h"

#include "BItemBox.h"
#include "GameScene.h"
#include "PetManager.h"
#include "ToolkitHooks.h"
#include "base/EventLog.h"
#include "kiv/KivScreen.h"
#include "shop/KivDiamondQuickBuyLayer.h"
#include "shop/KivFortuneBuyCoinLayer.h"
#include "shop/KivGiftPackageLayer.h"
#include "shop/KivItemQuickBuyLayer.h"
#include "shop/KivShopLayer.h"

namespace orvix::host::shop {

namespace {

constexpr int kPopupLayerZOrder = 100;
constexpr int kQuickBuyNeed = 60;
constexpr unsigned kQuickBuyItem = 40001;

}  // namespace

std::string showShopTab(int tab) {
    toolkit::ensurePlayerState();
    KivShopLayer* shop = KivShopLayer::layer(tab);
    if (!shop)
        return "shop.kivi gave no shop";
    if (!kiv::addToRunningScene(shop, KivShopLayer::kZOrder))
        return "no scene is running";
    return {};
}

std::string showQuickBuy() {
    toolkit::ensurePlayerState();
    return KivDiamondQuickBuyLayer::openOver(nullptr, kQuickBuyNeed) ? std::string()
                                                                       : "no diamond quick-buy popup";
}

std::string showBuyCoin() {
    toolkit::ensurePlayerState();
    return toolkit::show(KivFortuneBuyCoinLayer::layer(), "the coin purchase popup");
}

std::string showItemQuickBuy() {
    toolkit::ensurePlayerState();
    return toolkit::show(KivItemQuickBuyLayer::layer(kQuickBuyItem), "the item quick purchase");
}

std::string showGiftPackage() {
    toolkit::ensurePlayerState();
    KivGiftPackageLayer* popup = KivGiftPackageLayer::layer(GIFT_PACKAGE_PROMOTION, false);
    // On the game scene's popup layer, as the HUD's promotion button puts it.
    GameScene* game = GameScene::getInstance();
    // The popup joins the game's custom layer only when both exist. Otherwise it goes to
    // toolkit::show, the path the coin and item popups take, so the hook does not depend on a game
    // scene.
    if (popup && game && game->getCustomLayer()) {
        game->getCustomLayer()->addChild(popup, kPopupLayerZOrder);
        return {};
    }
    return toolkit::show(popup, "the promotion bundle's popup");
}

std::string giveBagItems() {
    // The game scene is asked for first because the show functions can make an inventory without a
    // game; that inventory alone must not count as a running game.
    BItemBox* box = GameScene::getInstance() ? BItemBox::getInstance() : nullptr;
    if (!box)
        return "no game is running";
    const struct {
        unsigned id;
        int count;
    } items[] = {{110001, 1}, {40003, 1}, {10001, 3}, {10005, 1}, {40001, 2}, {100001, 4}};
    // What the bag already holds is not looked at, so a second call adds the set and the 500 coins
    // once more.
    for (const auto& item : items)
        box->addItem(item.id, item.count, true);
    box->addCoin(500, ADD_COIN_DEBUG);
    ox::EventLog::emit("hook", "bag items given");
    return {};
}

std::string reportInventory() {
    const BItemBox* box = BItemBox::getInstance();
    if (!box)
        return "no inventory";
    std::string items;
    // Cells holding 2 of 40001 and 1 of 110001 come out as "40001x2,110001x1"; the comma goes
    // before each entry but the first.
    for (const BItemBoxCellInfo& cell : box->getCells())
        items += (items.empty() ? "" : ",") + std::to_string(cell.id) + "x" + std::to_string(cell.count);
    const PetManager* pets = PetManager::getInstance();
    ox::EventLog::emit("hook", "inventory coins=" + std::to_string(box->getCoin()) +
                                   " diamonds=" + std::to_string(box->getDiamond()) +
                                   " purchased=" + std::to_string(box->getPurchasedDiamond()) +
                                   " cages=" + std::to_string(pets ? pets->getCageCount() : 0) +
                                   " pets=" + std::to_string(pets ? pets->getMypetCount() : 0) +
                                   " items=" + (items.empty() ? "none" : items));
    return {};
}

}  // namespace orvix::host::shop
