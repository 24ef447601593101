/*
 * Passes purchases between the game and the host's store. buyProduct finds the price in the local
 * tables and sends the request; the outcome comes back separately through onProductPurchased,
 * which forwards it to IAPManager. Nothing is granted in buyProduct itself.
 */
#include "IAPWrapper.h"

#include "HostBridge.h"
#include "base/Log.h"
#include "shop/GiftPackageDb.h"
#include "shop/IAPManager.h"
#include "shop/IapDb.h"

namespace {
IAPWrapper* g_instance = nullptr;

struct ProductPrice {
    int price = 0;
    // Diamonds the product gives, for the log; 0 for a gift package.
    int diamonds = 0;
};

// The price of a product from the diamond packs, else from the gift packages; false when neither has it.
bool findProductPrice(const char* productId, ProductPrice& out) {
    IapDbInfo pack;
    // Packs are asked first, so an id present in both tables is sold at the pack's price.
    if (IapDb::loadIapDbInfo(productId, pack)) {
        out.price = pack.price;
        out.diamonds = pack.diamonds;
        return true;
    }
    GiftPackageDbInfo package;
    if (GiftPackageDb::loadDbInfo(productId, package)) {
        out.price = package.price;
        out.diamonds = 0;
        return true;
    }
    return false;
}

}  // namespace

IAPWrapper* IAPWrapper::createInstance() {
    if (!g_instance)
        g_instance = new IAPWrapper();
    return g_instance;
}

IAPWrapper* IAPWrapper::getInstance() {
    return g_instance;
}

void IAPWrapper::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void IAPWrapper::buyProduct(const char* productId) {
    ProductPrice product;
    // A null or unknown id ends here without a log line, and the host is not called.
    if (!productId || !findProductPrice(productId, product))
        return;
    // The arguments must follow the signature: a string, then an int. Success means only that the
    // request reached the host.
    if (!HostBridge::call("PayRMB", "(Ljava/lang/String;I)V",
                          {ox::HostValue::string(productId), ox::HostValue::integer(product.price)},
                          "buyProduct failed"))
        return;
    ox::log("```diamond = %d", product.diamonds);
    ox::log("buyProduct");
}

void IAPWrapper::onProductPurchased(const char* productId) {
    // The empty string stands in for null in the log only; the manager receives the pointer as it
    // came.
    ox::log("onProductPurchased %s", productId ? productId : "");
    IAPManager::sharedInstance()->onProductPurchasedNotify(productId);
}
