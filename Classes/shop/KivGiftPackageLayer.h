#pragma once

#include "kiv/KivScreen.h"
#include "shop/GiftPackageDb.h"

class KivTipsCtrl;

// The full offer popup of one bundle ("gift_package_activity.kivi", "gift_package_promotion.kivi",
// "gift_package_tuhao.kivi" for packages 1 to 3). Buying starts the store purchase and closes at once, before
// the payment's result; both ways out are reported to the analytics as "giftPackage".
class KivGiftPackageLayer final : public KivScreen<KivGiftPackageLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The layout of a bundle; null for any other package.
    static const char* layoutOf(GIFT_PACKAGE_TYPE package);
    // The popup, autoreleased; null (with a log line) for a package other than 1 to 3 or an unreadable layout.
    // The flag is kept with the popup and changes nothing.
    static KivGiftPackageLayer* layer(GIFT_PACKAGE_TYPE package, bool flag);

    // Remembers the package; the promotion popup counts as shown from now on.
    void initialize(GIFT_PACKAGE_TYPE package);

    // Refuses with "can_not_add_pet_cage" at 100 pet cages or more; otherwise starts the purchase.
    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    GIFT_PACKAGE_TYPE getPackage() const { return m_package; }
    bool getFlag() const { return m_flag; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    // "giftPackage" with "giftType", "closeType", "level" and "storyId".
    void report(const char* closeType) const;

    KivTipsCtrl* m_tipsCtrl = nullptr;
    GIFT_PACKAGE_TYPE m_package = GIFT_PACKAGE_ACTIVITY;
    bool m_flag = false;
};

class KivGiftPackageLayerLoader final : public KivNodeLoader<KivGiftPackageLayerLoader, KivGiftPackageLayer> {};
