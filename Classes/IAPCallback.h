#pragma once

// What the host's store reports back about a purchase.
class IAPCallback {
public:
    virtual ~IAPCallback() = default;
    virtual void onProductPurchased(const char* productId) = 0;
    virtual void onProductPurchasedFail() = 0;
};
