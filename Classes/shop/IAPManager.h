#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SaveFile;
struct GiftPackageDbInfo;

// Fulfils the purchases the host's store reports. A completed purchase is first kept in a small file of the
// writable directory, then handed to the player's state once the game can take it, so a purchase is never
// lost: not when it completes on the title screen, not before the inventory exists, not when the process ends
// before the save that holds the grant reaches the disk.
//
// Exactly once: every kept purchase carries a receipt. Granting it marks the kept purchase as granted into
// the open slot, in the kept file, before anything reaches the slot; the receipt joins the slot's items in
// the same collection as the grant itself (the manager writes its receipts row as a persistent object of the
// slot), so the two reach the disk in one snapshot, under its digest. The kept file forgets the purchase only
// once that snapshot is stored. Should the process end in between, the next time that slot is entered either
// the disk has the receipt (the grant was saved: the purchase is dropped, not granted again) or it has not
// (the grant was lost with the unsaved state: it is granted again). A purchase granted into one slot is never
// granted into another.
//
// Each step is reported to the event log under "iap": "kept", "granted", "confirmed" or "ignored" with the
// product id.
class IAPManager final {
public:
    // Hands one product to the player's state; false when there is nowhere to put it yet, and the purchase
    // then stays kept. The game's route is the inventory (NotifyIapShop or onGiftPackagePurchasedNotify);
    // tests put their own in its place.
    using GrantHandler = std::function<bool(const char* productId)>;

    // One kept purchase, in the order the host reported them.
    struct KeptPurchase {
        std::string receipt;
        std::string productId;
        // The slot it was granted into, -1 while it waits.
        int grantedSlot = -1;
    };

    // Created on first use, also while no game scene exists; reads the kept purchases.
    static IAPManager* sharedInstance();
    static void deleteInstance();

    static void setGrantHandler(GrantHandler handler);
    // "<writable>/iap_purchases.txt".
    static std::string getKeptFilePath();
    // The slot item that holds the receipts of the purchases granted into the slot.
    static constexpr const char* kReceiptsKey = "IapReceipts";

    // A completed purchase from the host. An id that neither the diamond packs nor the gift packages know is
    // logged and ignored; any other is kept and, when the game is ready, granted at once.
    void onProductPurchasedNotify(const char* productId);
    // Confirms the purchases granted into the open slot whose snapshot has reached its file, then grants the
    // kept purchases in order while the game can take them and requests a save. Called at the end of every
    // map change.
    void handleCachedProduct();

    // A gift package row has this product id.
    static bool isGiftPackage(const char* productId);
    // A diamond pack or a gift package has this product id.
    static bool isKnownProduct(const char* productId);

    // The grants themselves. They neither keep the purchase nor request a save: a store purchase reaches
    // them through onProductPurchasedNotify, which does both.
    //
    // A diamond pack: its diamonds plus the bonus into the inventory, only the diamonds counted as
    // purchased, then the payment report (the diamonds / 10 as the amount). An id that is no diamond pack
    // grants and reports nothing.
    void NotifyIapShop(const char* productId);
    // A gift package: recorded once in the player's purchased packages, then granted (AddGiftPackage). A
    // discounted twin first takes the package on offer out of the limited-time rotation and starts the next
    // one's window. An id that is no gift package does nothing.
    void onGiftPackagePurchasedNotify(const char* productId);
    // The package's contents in order (diamonds, also counted as purchased; coins; items; pets, each adding
    // a cage when all are full), then the payment report with the package's price.
    void AddGiftPackage(GiftPackageDbInfo& row);

    // The purchases not yet confirmed, in order (waiting ones and ones granted but not yet on disk).
    const std::vector<KeptPurchase>& getKeptPurchases() const { return m_kept; }
    // The waiting ones only.
    int getWaitingCount() const;

    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

private:
    class ReceiptsRow;

    IAPManager();
    ~IAPManager();

    // Starts following the open slot when it is not the one followed so far: registers the receipts row
    // with it and reads which kept purchases its items already hold.
    void followSlot(SaveFile* file);
    // The receipts row's collection: the receipts of the purchases granted into the slot and still kept.
    void writeReceipts(SaveFile* file);

    // The one call through which a purchase reaches the player's state.
    bool grantProduct(const char* productId);
    // "pay" and the "um_pay" event of a store payment.
    static void reportPayment(int amount, const char* productId);
    void loadKept();
    // Replaces the kept file through a temporary file and a rename, so a crash leaves the old list or the
    // new one, never half of one. False, with a log line, when it cannot be written.
    bool storeKept() const;

    std::vector<KeptPurchase> m_kept;
    unsigned m_nextReceipt = 1;

    // The open slot followed: its receipts row, and for each receipt the slot's items hold, the snapshot
    // that first held it (0: the slot file held it when it was opened). The receipt is on the disk once that
    // snapshot is stored.
    std::unique_ptr<ReceiptsRow> m_receiptsRow;
    int m_slot = -1;
    std::map<std::string, uint64_t> m_collectedIn;
    // Granted into the slot and not collected yet.
    std::set<std::string> m_granted;
};
