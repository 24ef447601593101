#pragma once

#include "IAPCallback.h"

// Real-money purchases through the host's store. Lives from the application's launch to its teardown.
class IAPWrapper final : public IAPCallback {
public:
    // Creates the bridge once; later calls return the same one.
    static IAPWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static IAPWrapper* getInstance();
    static void deleteInstance();

    // Asks the host's store to sell the product at its price (a diamond pack's, else a gift package's). An id
    // that neither catalogue knows does nothing. The result arrives later through onProductPurchased(); a
    // cancelled or failed payment brings nothing.
    void buyProduct(const char* productId);

    // A completed purchase from the host; the shop grants it.
    void onProductPurchased(const char* productId) override;
    void onProductPurchasedFail() override {}

    IAPWrapper(const IAPWrapper&) = delete;
    IAPWrapper& operator=(const IAPWrapper&) = delete;

private:
    IAPWrapper() = default;
    ~IAPWrapper() override = default;
};
