/*
 * Builds the diamond hint panel with its own tips control and sends the player to the shop's
 * diamond packs. Embedded in another layout, the panel is read from its own layout file by the
 * loader.
 */
#include "shop/KivHintDiamondLayer.h"

#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "shop/KivShopLayer.h"

const std::vector<KivHintDiamondLayer::Member> KivHintDiamondLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivHintDiamondLayer::kSelectors = {
    KIV_SELECTOR("on_iap", onIap),
    KIV_SELECTOR("on_achievement", onAchievement),
};

KivHintDiamondLayer* KivHintDiamondLayer::layer() {
    KivHintDiamondLayer* panel = fromLayout("hint_diamond.kivi");
    if (panel)
        panel->m_tipsCtrl = kiv::ownTipsInPlaceOf(panel->m_tipsCtrl);
    return panel;
}

void KivHintDiamondLayer::onIap(ox::Ref*, unsigned int) {
    KivShopLayer::showLayer(KivShopLayer::TAB_IAP);
}

void KivHintDiamondLayer::onAchievement(ox::Ref*, unsigned int) {}

ox::Node* KivHintDiamondLayerLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // Only an embedded panel loads its own layout; that layout's root has no parent and takes the
    // plain path below.
    if (parent)
        return KivHintDiamondLayer::layer();
    return KivNodeLoader::createNode(parent, reader);
}
