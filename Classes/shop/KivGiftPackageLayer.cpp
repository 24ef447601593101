/*
 * Builds the offer popup of a gift bundle and handles its two exits, buying and closing. layer
 * picks the layout from the package, swaps in the popup's own tips control and then records the
 * package, which onOk later uses to find the store product. Both exits take the popup down and
 * send an analytics event that differs only in its close type.
 */
#include "shop/KivGiftPackageLayer.h"

#include <map>
#include <string>

#include "UmengWrapper.h"
#include "User.h"
#include "base/Log.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "save/SaveFile.h"
#include "shop/ShopUi.h"

const std::vector<KivGiftPackageLayer::Member> KivGiftPackageLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivGiftPackageLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
    KIV_SELECTOR("on_close", onClose),
};

const char* KivGiftPackageLayer::layoutOf(GIFT_PACKAGE_TYPE package) {
    switch (package) {
        case GIFT_PACKAGE_ACTIVITY:
            return "gift_package_activity.kivi";
        case GIFT_PACKAGE_PROMOTION:
            return "gift_package_promotion.kivi";
        case GIFT_PACKAGE_TUHAO:
            return "gift_package_tuhao.kivi";
        default:
            return nullptr;
    }
}

KivGiftPackageLayer* KivGiftPackageLayer::layer(GIFT_PACKAGE_TYPE package, bool flag) {
    const char* layout = layoutOf(package);
    // Checked before loading, so an unsupported package is logged here, while a failed layout load
    // just returns null.
    if (!layout) {
        ox::logError("KivGiftPackageLayer: package %u has no offer popup", static_cast<unsigned>(package));
        return nullptr;
    }
    KivGiftPackageLayer* popup = fromLayout(layout);
    if (!popup)
        return nullptr;
    popup->m_flag = flag;
    // onOk shows its refusal on this control, so the one bound by the layout is replaced before
    // the popup is handed out.
    popup->m_tipsCtrl = kiv::ownTipsInPlaceOf(popup->m_tipsCtrl);
    popup->initialize(package);
    return popup;
}

void KivGiftPackageLayer::initialize(GIFT_PACKAGE_TYPE package) {
    m_package = package;
    if (package == GIFT_PACKAGE_PROMOTION) {
        // Marked while the popup is being built, before the caller has added it to a scene.
        if (User* user = User::getInstance())
            user->setPopupGiftPackageShowed();
    }
}

void KivGiftPackageLayer::report(const char* closeType) const {
    std::map<std::string, std::string> values;
    // The package goes out as decimal text, so the promotion bundle is sent as "2".
    values["giftType"] = SaveFile::format("%d", static_cast<int>(m_package));
    values["closeType"] = closeType;
    shopui::addPlayerKeys(values);
    UmengWrapper::event("giftPackage", &values);
}

void KivGiftPackageLayer::onOk(ox::Ref*, unsigned int) {
    // Tested before the purchase starts; on refusal the popup stays open and nothing is reported.
    if (shopui::petCagesFull()) {
        shopui::showTips(m_tipsCtrl, "can_not_add_pet_cage");
        return;
    }
    GiftPackageDbInfo row;
    // The id selects the row that loadDbInfo fills in; without a row the popup stays open and no
    // purchase starts.
    row.id = m_package;
    if (!GiftPackageDb::loadDbInfo(row))
        return;
    shopui::buyProduct(row.productId);
    removeFromParent();
    report("buy");
}

void KivGiftPackageLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
    report("close");
}
