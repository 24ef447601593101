#include "shop/IAPManager.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
#include "save/SaveFile.h"
#include "save/SaveFileDb.h"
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

bool holds(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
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

// The receipts of the slot as its file on disk holds them, which is what survives the process. Nothing when
// the file cannot be read now (the writer may hold it); the next call asks again.
std::vector<std::string> storedReceipts(const SaveFile& file) {
    SaveFileDb::Items items;
    if (!SaveFileDb::loadDbFile(file.getFilePath(), items))
        return {};
    auto found = items.find(Helper::keyChangeMd5(IAPManager::kReceiptsKey));
    if (found == items.end())
        return {};
    return SaveFile::splitStringValue(Helper::getStringItem(found->second.c_str()).c_str());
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

IAPManager::IAPManager() {
    loadKept();
}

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

void IAPManager::handleCachedProduct() {
    // The game scene opens the slot in its load step, so an open slot means a game to grant into; whether the
    // player's state can take a product is the grant route's to say.
    SaveFile* file = SaveFile::getInstance();
    if (!file)
        return;
    const int slot = file->getSlot();
    const std::vector<std::string> slotReceipts =
        SaveFile::splitStringValue(file->getStringItem(kReceiptsKey).c_str());
    std::vector<std::string> receipts = slotReceipts;
    bool changed = false;

    // Purchases granted into this slot earlier whose save has reached the disk are done with.
    std::vector<std::string> stored;
    bool storedRead = false;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->grantedSlot == slot && holds(receipts, it->receipt)) {
            if (!storedRead) {
                stored = storedReceipts(*file);
                storedRead = true;
            }
            if (holds(stored, it->receipt)) {
                report("confirmed " + it->productId);
                it = m_kept.erase(it);
                changed = true;
                continue;
            }
        }
        ++it;
    }

    // Waiting purchases in order, and those granted into this slot whose grant never reached its file (the
    // process ended before the save: the slot read back from disk lacks the receipt).
    bool granted = false;
    for (KeptPurchase& purchase : m_kept) {
        const bool due =
            purchase.grantedSlot < 0 || (purchase.grantedSlot == slot && !holds(receipts, purchase.receipt));
        if (!due)
            continue;
        // Later purchases wait behind an earlier one, so they arrive in the order they were bought.
        if (!grantProduct(purchase.productId.c_str()))
            break;
        receipts.push_back(purchase.receipt);
        purchase.grantedSlot = slot;
        changed = granted = true;
        report("granted " + purchase.productId);
    }

    // The slot keeps the receipts of its purchases still kept; a receipt whose purchase is gone is dropped.
    std::vector<std::string> live;
    for (const std::string& receipt : receipts) {
        const bool kept = std::any_of(m_kept.begin(), m_kept.end(), [&](const KeptPurchase& p) {
            return p.grantedSlot == slot && p.receipt == receipt;
        });
        if (kept && !holds(live, receipt))
            live.push_back(receipt);
    }
    // The grant and its receipt change only the slot's items in memory, which the writer stores in one
    // transaction; the kept file is replaced after them, and the snapshot holding them is taken on a later
    // frame, so the disk never has the receipt without the purchase being marked as granted.
    if (live != slotReceipts)
        file->setStringItem(kReceiptsKey, SaveFile::combineStringValues(live));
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
    const std::string temp = path + ".tmp";
    std::string text = SaveFile::format("next %u\n", m_nextReceipt);
    for (const KeptPurchase& p : m_kept)
        text += SaveFile::format("%s %d %s\n", p.receipt.c_str(), p.grantedSlot, p.productId.c_str());

    FILE* out = std::fopen(temp.c_str(), "wb");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = out && std::fflush(out) == 0 && ok;
    ok = out && ::fsync(fileno(out)) == 0 && ok;
    if (out && std::fclose(out) != 0)
        ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        if (out)
            std::remove(temp.c_str());
        ox::logError("IAPManager: cannot write %s", path.c_str());
    }
    return ok;
}
