#include "IAPWrapper.h"

#include "HostBridge.h"
#include "base/Log.h"

namespace {
IAPWrapper* g_instance = nullptr;

struct ProductPrice {
    int price = 0;
    // Diamonds the product gives, for the log; 0 for a gift package.
    int diamonds = 0;
};

// The price of a product from the diamond packs, else from the gift packages; false when neither has it.
bool findProductPrice(const char* /*productId*/, ProductPrice& /*out*/) {
    return false;
}

// The one place a completed purchase reaches the shop.
void grantPurchase(const char* /*productId*/) {}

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
    if (!productId || !findProductPrice(productId, product))
        return;
    if (!HostBridge::call("PayRMB", "(Ljava/lang/String;I)V",
                          {ox::HostValue::string(productId), ox::HostValue::integer(product.price)},
                          "buyProduct failed"))
        return;
    ox::log("```diamond = %d", product.diamonds);
    ox::log("buyProduct");
}

void IAPWrapper::onProductPurchased(const char* productId) {
    ox::log("onProductPurchased %s", productId ? productId : "");
    grantPurchase(productId);
}
