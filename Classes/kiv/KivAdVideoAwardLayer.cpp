/*
 * Puts an award popup over the running scene and pays it out when the player confirms. showLayer()
 * sets the kind before adding the node, because onEnter() uses it to look up the amount and write
 * the label. onOk() then pays that stored amount, so a remote value that changes while the popup
 * is up does not alter what the player was shown.
 */
#include "kiv/KivAdVideoAwardLayer.h"

#include <cstdlib>
#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "UmengWrapper.h"
#include "label/LabelTTF.h"
#include "base/Director.h"
#include "save/SaveFile.h"
#include "shop/GiftPackageManager.h"

namespace {

// Free coins are this hour's free-coins offer of the limited-time packages: it is taken.
void tellGiftPackagesOfFreeCoins() {
    if (GiftPackageManager* packages = GiftPackageManager::getInstance()) {
        packages->doFreeCoin();
        packages->updateGiftPackage();
    }
}

}  // namespace

const std::vector<KivAdVideoAwardLayer::Member> KivAdVideoAwardLayer::kMembers = {
    KIV_MEMBER("icon_diamond", m_iconDiamond),
    KIV_MEMBER("icon_coin", m_iconCoin),
    KIV_MEMBER("reward", m_reward),
};

const std::vector<KivSelector> KivAdVideoAwardLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
};

KivAdVideoAwardLayer* KivAdVideoAwardLayer::showLayer(bool diamond) {
    // Without a running scene there is nowhere to show it, so the layout is not even read.
    ox::Director* director = ox::Director::getInstanceIfExists();
    if (!director || !director->getRunningScene())
        return nullptr;
    KivAdVideoAwardLayer* award = fromLayout("ad_video_award.kivi");
    if (!award)
        return nullptr;
    award->initilize(diamond);
    if (!kiv::addToRunningScene(award, kZOrder))
        return nullptr;
    return award;
}

void KivAdVideoAwardLayer::initilize(bool diamond) {
    m_diamond = diamond;
    if (m_iconDiamond)
        m_iconDiamond->setVisible(diamond);
    if (m_iconCoin)
        m_iconCoin->setVisible(!diamond);
}

int KivAdVideoAwardLayer::awardAmount(bool diamond) {
    const std::string value =
        UmengWrapper::getCustomProperty(diamond ? "VideoAdAwardCount" : "VideoAdAwardCoinCount");
    // Only an empty value falls back to 5: "8" gives 8, while text without a leading number gives
    // 0 through atoi.
    return value.empty() ? kDefaultAmount : std::atoi(value.c_str());
}

void KivAdVideoAwardLayer::onEnter() {
    KivScreen::onEnter();
    m_amount = awardAmount(m_diamond);
    if (m_reward)
        m_reward->setString(formatTextString("%d", m_amount));
}

void KivAdVideoAwardLayer::onOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (m_taken)
        return;
    // Set before anything is paid, so a second press on the same popup returns early and cannot
    // grant twice.
    m_taken = true;
    // Keeps the popup alive for the grant: removing it may destroy it.
    ox::RefPtr<KivAdVideoAwardLayer> self(this);
    removeFromParent();
    BItemBox* box = BItemBox::getInstance();
    if (m_diamond) {
        if (box)
            box->addDiamond(m_amount, ADD_DIAMOND_VIDEO_AD);
    } else {
        if (box)
            box->addCoin(m_amount, ADD_COIN_ITEM);
        tellGiftPackagesOfFreeCoins();
    }
    // Comes after the grant in both branches, so diamonds and coins alike mark the save file as
    // needing a write.
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}
