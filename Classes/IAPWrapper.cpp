#include "IAPWrapper.h"

#include "base/Log.h"

namespace {
IAPWrapper* g_instance = nullptr;
}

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

void IAPWrapper::onProductPurchased(const char* productId) {
    ox::log("onProductPurchased %s", productId ? productId : "");
    // The shop's purchase manager (IAPManager::onProductPurchasedNotify) takes the product from here once the
    // shop is part of the game.
}
