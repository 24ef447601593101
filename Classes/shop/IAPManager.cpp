#include "shop/IAPManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "BItemBox.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "UmengWrapper.h"
#include "User.h"
#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "save/DurableFile.h"
#include "save/Savable.h"
#include "save/SaveFile.h"
#include "shop/GiftPackageDb.h"
#include "shop/GiftPackageManager.h"
#include "shop/IapDb.h"

namespace {

IAPManager* g_instance = nullptr;
IAPManager::GrantHandler g_grantHandler;

const char* const kKeptFileName = "iap_purchases.txt";

// Contents of a gift package by kind; any other kind is an empty slot.
constexpr int kContentDiamonds = 1;
constexpr int kContentCoins = 2;
constexpr int kContentItem = 3;
constexpr int kContentPet = 4;

// The source of every store payment in the analytics' pay reports.
constexpr int kStorePaySource = 21;

// A discounted twin of a limited-time package.
constexpr unsigned kTypeDiscount = 3;

// A bought discount ends the current sale: the package on offer leaves the rotation (whichever twin was
// bought) and the next one starts a fresh window now.
void moveRotationOn() {
    GiftPackageManager* packages = GiftPackageManager::getInstance();
    if (!packages || packages->getCurPackageType() == 0 || Helper::isReviewSwitchOn())
        return;
    packages->removeGift(static_cast<GIFT_PACKAGE_TYPE>(packages->getCurPackageType()));
    const User* user = User::getInstance();
    packages->setLastBuyTime(user ? user->getCurrentTime() : 0);
    packages->addLastBuyIndex();
    packages->updateGiftPackage();
}

void report(const std::string& text) {
    ox::EventLog::emit("iap", text);
}

bool hasPet(const GiftPackageDbInfo& row) {
    return std::any_of(std::begin(row.items), std::end(row.items),
                       [](const GiftCardItemInfo& content) { return content.kind == kContentPet; });
}

void grantContent(BItemBox& box, const GiftCardItemInfo& content, const char* productId) {
    switch (content.kind) {
        case kContentDiamonds:
            box.addPurchasedDiamond(content.count, productId);
            box.addDiamond(content.count, ADD_DIAMOND_GIFT_PACKAGE);
            break;
        case kContentCoins:
            box.addCoin(content.count, ADD_COIN_GIFT_PACKAGE);
            break;
        case kContentItem:
            box.addItem(static_cast<unsigned>(content.id), content.count, true);
            break;
        case kContentPet:
            if (PetManager* pets = PetManager::getInstance())
                pets->addPet(static_cast<unsigned>(content.id), false);
            else
                ox::logError("AddGiftPackage: no pet model, pet %d of %s not granted", content.id, productId);
            break;
        default:
            break;
    }
}

}  // namespace

IAPManager* IAPManager::sharedInstance() {
    if (!g_instance)
        g_instance = new IAPManager();
    return g_instance;
}

void IAPManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void IAPManager::setGrantHandler(GrantHandler handler) {
    g_grantHandler = std::move(handler);
}

std::string IAPManager::getKeptFilePath() {
    return ox::FileUtils::getInstance()->getWritablePath() + kKeptFileName;
}

// The receipts row of the followed slot, written at every collection like any persistent object's keys.
class IAPManager::ReceiptsRow final : public Savable {
public:
    explicit ReceiptsRow(IAPManager& manager) : m_manager(manager) {}
    void doSave(SaveFile* file) override { m_manager.writeReceipts(file); }

private:
    IAPManager& m_manager;
};

IAPManager::IAPManager() {
    loadKept();
}

IAPManager::~IAPManager() = default;

bool IAPManager::isGiftPackage(const char* productId) {
    GiftPackageDbInfo row;
    return GiftPackageDb::loadDbInfo(productId, row);
}

bool IAPManager::isKnownProduct(const char* productId) {
    IapDbInfo pack;
    return IapDb::loadIapDbInfo(productId, pack) || isGiftPackage(productId);
}

int IAPManager::getWaitingCount() const {
    return static_cast<int>(
        std::count_if(m_kept.begin(), m_kept.end(), [](const KeptPurchase& p) { return p.grantedSlot < 0; }));
}

bool IAPManager::grantProduct(const char* productId) {
    if (g_grantHandler)
        return g_grantHandler(productId);
    // Until the game scene has made the inventory (and the pet model, for a package with pets) there is
    // nowhere to put a purchase, and it stays kept.
    if (!BItemBox::getInstance())
        return false;
    GiftPackageDbInfo package;
    if (!GiftPackageDb::loadDbInfo(productId, package)) {
        NotifyIapShop(productId);
        return true;
    }
    if (hasPet(package) && !PetManager::getInstance())
        return false;
    onGiftPackagePurchasedNotify(productId);
    return true;
}

void IAPManager::NotifyIapShop(const char* productId) {
    IapDbInfo pack;
    if (!IapDb::loadIapDbInfo(productId, pack))
        return;
    if (BItemBox* box = BItemBox::getInstance()) {
        box->addPurchasedDiamond(pack.diamonds, productId);
        box->addDiamond(pack.diamonds + pack.bonus, ADD_DIAMOND_PURCHASE);
    } else {
        ox::logError("NotifyIapShop: no inventory for %s", productId);
    }
    reportPayment(pack.diamonds / 10, productId);
}

void IAPManager::onGiftPackagePurchasedNotify(const char* productId) {
    GiftPackageDbInfo row;
    if (!GiftPackageDb::loadDbInfo(productId, row))
        return;
    if (User* user = User::getInstance())
        user->setGiftPackagePurchased(static_cast<GIFT_PACKAGE_TYPE>(row.id));
    else
        ox::logError("onGiftPackagePurchasedNotify: no player account to record %s", productId);
    if (row.type == kTypeDiscount)
        moveRotationOn();
    AddGiftPackage(row);
}

void IAPManager::AddGiftPackage(GiftPackageDbInfo& row) {
    if (BItemBox* box = BItemBox::getInstance()) {
        for (const GiftCardItemInfo& content : row.items)
            grantContent(*box, content, row.productId);
    } else {
        ox::logError("AddGiftPackage: no inventory for %s", row.productId);
    }
    reportPayment(row.price, row.productId);
}

void IAPManager::reportPayment(int amount, const char* productId) {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const StoryManager* story = StoryManager::getInstance();
    UmengWrapper::pay(amount, kStorePaySource, amount);
    std::map<std::string, std::string> values;
    values["um_pay_money"] = SaveFile::format("%d", amount);
    values["level"] = SaveFile::format("%d", hero ? hero->getRoleInfo().getLevel() : 0);
    values["storyId"] = SaveFile::format("%d", story ? static_cast<int>(story->getDbInfo().id) : 0);
    values["um_pay_type"] = "iap";
    values["um_pay_iap"] = productId;
    UmengWrapper::event("um_pay", &values);
}

void IAPManager::onProductPurchasedNotify(const char* productId) {
    if (!isKnownProduct(productId)) {
        ox::logError("onProductPurchasedNotify: unknown product %s ignored",
                     productId ? productId : "(null)");
        report(std::string("ignored ") + (productId ? productId : "(null)"));
        return;
    }
    KeptPurchase purchase;
    purchase.receipt =
        SaveFile::format("%lld-%u", static_cast<long long>(ox::Clock::wallTime()), m_nextReceipt++);
    purchase.productId = productId;
    m_kept.push_back(purchase);
    storeKept();
    report("kept " + purchase.productId);
    handleCachedProduct();
}

void IAPManager::followSlot(SaveFile* file) {
    const auto& modules = file->getSavableModules();
    if (m_receiptsRow && std::find(modules.begin(), modules.end(), m_receiptsRow.get()) != modules.end())
        return;
    // Nothing but the receipts row writes that item, and it has not been collected since this slot opened:
    // the item is what the slot file held then, or what an earlier row left in the last snapshot, which is
    // on the disk once the snapshots collected so far are stored.
    m_receiptsRow.reset();
    m_receiptsRow = std::make_unique<ReceiptsRow>(*this);
    m_slot = file->getSlot();
    m_collectedIn.clear();
    m_granted.clear();
    const uint64_t collected = file->getCollectedGeneration();
    for (const std::string& receipt : SaveFile::splitStringValue(file->getStringItem(kReceiptsKey).c_str()))
        m_collectedIn.emplace(receipt, collected);
}

void IAPManager::writeReceipts(SaveFile* file) {
    std::vector<std::string> receipts;
    for (const KeptPurchase& purchase : m_kept) {
        if (purchase.grantedSlot != m_slot)
            continue;
        if (m_granted.erase(purchase.receipt))
            m_collectedIn.emplace(purchase.receipt, file->getCollectedGeneration());
        if (m_collectedIn.count(purchase.receipt))
            receipts.push_back(purchase.receipt);
    }
    file->setStringItem(kReceiptsKey, SaveFile::combineStringValues(receipts));
}

void IAPManager::handleCachedProduct() {
    // The game scene opens the slot in its load step, so an open slot means a game to grant into; whether the
    // player's state can take a product is the grant route's to say.
    SaveFile* file = SaveFile::getInstance();
    if (!file)
        return;
    followSlot(file);
    bool changed = false;

    // Purchases granted into this slot whose snapshot has reached the disk are done with.
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        auto collected = m_collectedIn.find(it->receipt);
        if (it->grantedSlot == m_slot && collected != m_collectedIn.end() &&
            collected->second <= file->getStoredGeneration()) {
            report("confirmed " + it->productId);
            m_collectedIn.erase(collected);
            it = m_kept.erase(it);
            changed = true;
            continue;
        }
        ++it;
    }

    // Waiting purchases in order, and those granted into this slot whose grant never reached its file (the
    // process ended before the save: the slot read back from disk lacks the receipt).
    bool granted = false;
    for (KeptPurchase& purchase : m_kept) {
        const bool due = purchase.grantedSlot < 0 ||
                         (purchase.grantedSlot == m_slot && !m_collectedIn.count(purchase.receipt) &&
                          !m_granted.count(purchase.receipt));
        if (!due)
            continue;
        // Later purchases wait behind an earlier one, so they arrive in the order they were bought.
        if (!grantProduct(purchase.productId.c_str()))
            break;
        purchase.grantedSlot = m_slot;
        m_granted.insert(purchase.receipt);
        changed = granted = true;
        report("granted " + purchase.productId);
    }

    // The kept file hears of the grants before any snapshot holding them can be collected (on a later
    // frame), so the disk never holds a receipt whose purchase the kept file still calls waiting.
    if (changed)
        storeKept();
    if (granted)
        file->setNeedSaveFlag(true);
}

void IAPManager::loadKept() {
    const std::string path = getKeptFilePath();
    std::ifstream in(path);
    if (!in)
        return;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty())
            continue;
        std::istringstream fields(line);
        if (lineNumber == 1 && line.compare(0, 5, "next ") == 0) {
            std::string word;
            fields >> word >> m_nextReceipt;
            continue;
        }
        KeptPurchase purchase;
        if (!(fields >> purchase.receipt >> purchase.grantedSlot >> purchase.productId) ||
            !isKnownProduct(purchase.productId.c_str())) {
            ox::logError("IAPManager: %s line %d unreadable, skipped", path.c_str(), lineNumber);
            continue;
        }
        m_kept.push_back(purchase);
    }
    if (m_nextReceipt == 0)
        m_nextReceipt = 1;
}

bool IAPManager::storeKept() const {
    const std::string path = getKeptFilePath();
    std::string text = SaveFile::format("next %u\n", m_nextReceipt);
    for (const KeptPurchase& p : m_kept)
        text += SaveFile::format("%s %d %s\n", p.receipt.c_str(), p.grantedSlot, p.productId.c_str());
    std::string error;
    if (!DurableFile::replace(path, path + ".tmp", text.data(), text.size(), error)) {
        ox::logError("IAPManager: cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}
