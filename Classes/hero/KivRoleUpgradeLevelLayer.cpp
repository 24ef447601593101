/*
 * Sells the hero or one pet the experience missing to the next level, for diamonds. layer() stores
 * the target before initialize() fills the popup, and getRoleInfo() looks that target up afresh at
 * each use instead of keeping a pointer. The missing experience sets the price, both for the texts
 * and for the purchase. onOk() checks a pet against the hero's level, then the balance, then pays,
 * adds the experience, asks for a save and tells the listener.
 */
#include "hero/KivRoleUpgradeLevelLayer.h"

#include <string>

#include "BItemBox.h"
#include "BRoleInfo.h"
#include "GameConfigDb.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "Pet/PetUi.h"
#include "TextDb.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/TeamUi.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivRoleUpgradeLevelLayer::Member> KivRoleUpgradeLevelLayer::kMembers = {
    KIV_MEMBER("name", m_name),          KIV_MEMBER("level", m_level),   KIV_MEMBER("level_detail", m_levelDetail),
    KIV_MEMBER("exp_detail", m_expDetail), KIV_MEMBER("diamond", m_diamond), KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivRoleUpgradeLevelLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
    KIV_SELECTOR("on_close", onClose),
};

KivRoleUpgradeLevelLayer* KivRoleUpgradeLevelLayer::layer(KivRoleUpgradeLevelLayerEvent* listener,
                                                          UpgradeType type, unsigned waterId) {
    KivRoleUpgradeLevelLayer* popup = fromLayout("role_upgrade_level.kivi");
    if (!popup)
        return nullptr;
    popup->m_listener = listener;
    popup->m_type = type;
    popup->m_waterId = waterId;
    popup->initialize();
    return popup;
}

void KivRoleUpgradeLevelLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // A missing target is only logged: the popup still opens, but its texts are not filled and OK
    // does nothing.
    if (!getRoleInfo())
        ox::logError("KivRoleUpgradeLevelLayer: no %s to sell experience to (water id %u)",
                     m_type == UPGRADE_TYPE_PET ? "pet" : "hero", m_waterId);
    updateUi();
}

// Null when the target cannot be found, which callers have to test. The water id matters only for
// a pet.
BRoleInfo* KivRoleUpgradeLevelLayer::getRoleInfo() const {
    if (m_type == UPGRADE_TYPE_PET) {
        const PetManager* pets = PetManager::getInstance();
        Pet* pet = pets ? pets->getPetByWaterId(static_cast<int>(m_waterId)) : nullptr;
        return pet ? &pet->getRoleInfo() : nullptr;
    }
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? &hero->getRoleInfo() : nullptr;
}

// With 300 of 1000 points the result is 700. Without a role it is 0, which makes the price 0 as
// well.
int KivRoleUpgradeLevelLayer::getMissingExp() const {
    const BRoleInfo* role = getRoleInfo();
    return role ? role->getNextLevelExp() - role->getExp() : 0;
}

// The scaled amount is cut to a whole number and then divided rounding up, so a remainder costs
// one more diamond. If a diamond were worth 100 coins, 250 would cost 2 + 1 = 3 and 200 exactly 2.
int KivRoleUpgradeLevelLayer::priceOfExp(int missingExp) {
    const float ratio = GameConfigDb::getFloatValue("CoinExpRatio");
    const int scaled = static_cast<int>(static_cast<float>(missingExp) * ratio);
    return scaled / kCoinsPerDiamond + (scaled % kCoinsPerDiamond > 0 ? 1 : 0);
}

int KivRoleUpgradeLevelLayer::getNeedDiamond() const {
    return priceOfExp(getMissingExp());
}

void KivRoleUpgradeLevelLayer::updateUi() {
    const BRoleInfo* role = getRoleInfo();
    if (!role)
        return;
    std::string name = role->getRoleDbInfo().name;
    // A pet goes by getNewName() instead of its database name. The manager needs no null check
    // here, because getRoleInfo() has just found the pet through it.
    if (m_type == UPGRADE_TYPE_PET)
        if (const Pet* pet = PetManager::getInstance()->getPetByWaterId(static_cast<int>(m_waterId)))
            name = pet->getNewName();
    const int level = role->getLevel();
    teamui::setText(m_name, name);
    teamui::setText(m_level, std::to_string(level));
    teamui::setText(m_levelDetail, std::to_string(level) + " -> " + std::to_string(level + 1));
    teamui::setText(m_expDetail, std::to_string(getMissingExp()));
    teamui::setText(m_diamond, std::to_string(getNeedDiamond()));
}

void KivRoleUpgradeLevelLayer::onOk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    BRoleInfo* role = getRoleInfo();
    BItemBox* box = BItemBox::getInstance();
    if (!role || !box)
        return;
    // A pet may not pass the hero: with the hero at 20, a pet at 19 can still buy level 20, but
    // one at 20 is refused.
    if (m_type == UPGRADE_TYPE_PET) {
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        if (hero && role->getLevel() >= hero->getRoleInfo().getLevel()) {
            if (m_tipsCtrl)
                m_tipsCtrl->showTips(TextDb::getText("TipsPetCannotUpgrade").c_str());
            ox::EventLog::emit("hero", "level-up purchase refused: the pet stands at the hero's level");
            return;
        }
    }
    // Both are read before addExp() changes the experience they are worked out from.
    const int price = getNeedDiamond();
    const int missing = getMissingExp();
    // With 30 diamonds and a price of 50 the quick buy opens for the 20 that are short, and this
    // press buys no experience.
    if (box->getDiamond() < price) {
        kiv::openDiamondQuickBuy(this, price - box->getDiamond());
        return;
    }
    // Payment comes first, so no experience is given when the diamonds cannot be taken.
    if (!box->decDiamond(price, DEC_DIAMOND_UPGRADE_LEVEL))
        return;
    role->addExp(missing);
    ox::EventLog::emit("hero", "level-up purchase: " + std::to_string(missing) + " experience for " +
                                   std::to_string(price) + " diamonds, level " + std::to_string(role->getLevel()));
    // Asked for once both the diamonds and the experience have changed, so a save covers the two
    // together.
    petui::requestSave();
    if (m_listener)
        m_listener->onKivRoleUpgradeLevelLayerEventUpgrade();
    // The popup stays open with the next level's numbers, so several levels can be bought in a
    // row.
    updateUi();
    // True from kMaxLevel on, where no further level is left to sell. Removal has to stay the last
    // step, since it may free the popup.
    if (role->getLevel() > BRoleInfo::kMaxLevel - 1)
        removeFromParent();
}

void KivRoleUpgradeLevelLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    removeFromParent();
}
