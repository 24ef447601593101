#pragma once

#include <map>
#include <vector>

#include "BEquipmentDb.h"
#include "BFoodDb.h"
#include "BItemDb.h"
#include "BPackageDb.h"
#include "JewelDb.h"
#include "save/Savable.h"

class BItemBoxEvent;

// Why coins are granted; the inventory does not look at it.
enum ADD_COIN_TYPE {
    ADD_COIN_SCENERY = 0,
    ADD_COIN_BATTLE = 1,
    ADD_COIN_BUY = 3,
    ADD_COIN_SELL_ITEM = 4,
    ADD_COIN_DEBUG = 5,
    ADD_COIN_STORY = 6,
    ADD_COIN_MAP_PICKUP = 7,
    ADD_COIN_GIFT_PACKAGE = 10,
    ADD_COIN_ITEM = 12,
    ADD_COIN_TREASURE_BOWL = 14,
    ADD_COIN_ESCORT = 15,
    ADD_COIN_QUESTION = 16,
    ADD_COIN_ESCORT_AWARD = 17,
    ADD_COIN_STEAL = 19,
};

// Why diamonds are granted; the inventory does not look at it.
enum ADD_DIAMOND_TYPE {
    ADD_DIAMOND_ITEM = 1,
    ADD_DIAMOND_CUTSCENE = 2,
    ADD_DIAMOND_DEBUG = 3,
    ADD_DIAMOND_STORY = 4,
    ADD_DIAMOND_MAP_PICKUP = 5,
    ADD_DIAMOND_PURCHASE = 6,
    ADD_DIAMOND_CONTRIBUTION = 7,
    ADD_DIAMOND_GIFT_PACKAGE = 10,
    ADD_DIAMOND_VIDEO_AD = 12,
    ADD_DIAMOND_TRUST = 13,
    ADD_DIAMOND_SHARE = 15,
};

// Why coins are spent: the "scene" of the "useCoin" analytics event.
enum DEC_COIN_TYPE {
    DEC_COIN_UNLOCK_ASSISTER = 0,
    DEC_COIN_COIN_SHOP_BUY = 1,
    DEC_COIN_UPGRADE_ROLE = 2,
    DEC_COIN_UPGRADE_RUNE = 3,
    DEC_COIN_UPGRADE_SKILL = 4,
    DEC_COIN_COIN_SHOP_FRESH = 5,
    DEC_COIN_PET_REFORM = 6,
    DEC_COIN_PET_SKILL_UPGRADE = 7,
    DEC_COIN_PET_SKILL_LEARN = 8,
    DEC_COIN_LUCKY_BAG = 9,
    DEC_COIN_SPIRIT_EVOLVE = 10,
};

// Why diamonds are spent: the "scene" of the "useDiamond" analytics event.
enum DEC_DIAMOND_TYPE {
    DEC_DIAMOND_SCENERY = 0,
    DEC_DIAMOND_REVIVE = 1,
    DEC_DIAMOND_BUY_COIN = 2,
    DEC_DIAMOND_BUY_ITEM = 3,
    DEC_DIAMOND_CLEAR_LEVEL = 4,
    DEC_DIAMOND_UPGRAD_RUNE = 5,
    DEC_DIAMOND_FRESH_MM = 6,
    DEC_DIAMOND_UPGRADE_LEVEL = 7,
    DEC_DIAMOND_FILL_SIGN = 8,
    DEC_DIAMOND_ESCORT = 9,
    DEC_DIAMOND_ARREST_PET = 10,
    DEC_DIAMOND_PET_CAGE = 11,
    DEC_DIAMOND_FOLLOW_PET = 12,
};

// One stack of the inventory. The count is at least 1 while the cell exists.
struct BItemBoxCellInfo {
    unsigned id = 0;
    int count = 0;
    bool isNew = false;
};

// The inventory of the open save slot: coins, diamonds, the totals of purchased and spent diamonds, and the
// item cells in the order their ids were first added (one cell per id). Every grant and spend of the game
// goes through it: it tells its listeners, counts grants for the prize missions, turns diamond, coin and pet
// items into their own stores and reports spending to the analytics. It also serves the item tables through
// one cache per kind, kept for the life of the game scene.
//
// Spending never goes below what is owned: a spend of more than the balance, or a deletion of more items than
// the cell holds, is refused with false and changes nothing.
class BItemBox final : public Savable {
public:
    static BItemBox* createInstance();
    static BItemBox* getInstance();
    static void deleteInstance();

    // --- items
    // False, with nothing done, for a count of 0 or less. Otherwise counts the grant for the prize missions
    // and stores it (doAddItem).
    bool addItem(unsigned id, int count, bool isNew);
    // Kind 8 becomes diamonds, kind 9 coins, kind 12 one pet (the item row's "param" is the pet id) whatever
    // the count; any other kind adds to its cell, whose new mark becomes `isNew`, or appends a cell.
    bool doAddItem(unsigned id, int count, bool isNew);
    // Takes `count` from the cell; the last one removes the cell and reports the use to the analytics. False,
    // with nothing changed and no listener told, when there is no cell, the cell holds fewer, or the count is
    // not positive.
    bool deleteItem(unsigned id, int count);
    // Removes every task item (row type 3) whole.
    void deleteAllTaskItems();
    int getItemCount(unsigned id) const;
    bool isItemNew(unsigned id) const;
    void setItemNotNew(unsigned id);
    void setAllItemNotNew();
    static int getItemTypeById(unsigned id) { return static_cast<int>(id / 10000); }
    // Appends, in cell order, the ids whose item row has that type.
    void getItemsByType(BItemType type, std::vector<unsigned>& ids);
    // Appends the cells of kind 7 (the vector is not cleared).
    void getAllMonsterPieces(std::vector<BItemBoxCellInfo>& cells) const;
    // Clears the vector, then every cell id in cell order.
    void getAllItemIds(std::vector<unsigned>& ids) const;
    const std::vector<BItemBoxCellInfo>& getCells() const { return m_cells; }

    // --- coins and diamonds
    int getCoin() const { return m_coin; }
    int getDiamond() const { return m_diamond; }
    int getPurchasedDiamond() const { return m_purchasedDiamond; }
    int getUsedDiamond() const { return m_usedDiamond; }
    void setPurchasedDiamond(int amount) { m_purchasedDiamond = amount; }
    // A negative amount is ignored; 0 still tells the listeners.
    void addCoin(int amount, ADD_COIN_TYPE reason);
    void addDiamond(int amount, ADD_DIAMOND_TYPE reason);
    // The diamonds of a store purchase, counted in the purchased total.
    void addPurchasedDiamond(int amount, const char* productId);
    // Spends and reports "useCoin"; false, with nothing changed or reported, when the amount is negative or
    // more than the coins owned.
    bool decCoin(int amount, DEC_COIN_TYPE reason);
    // Spends, adds the amount to the spent total and reports "useDiamond"; false, with nothing changed or
    // reported, when the amount is negative or more than the diamonds owned.
    bool decDiamond(int amount, DEC_DIAMOND_TYPE reason);

    // --- item rows. getItemDbInfo serves every kind: food, jewel, package and equipment ids through their
    // own tables, others through "item"; an id no table holds gives an empty row with the id set.
    BItemDbInfo getItemDbInfo(unsigned id);
    // Fill the record whose id is set; true when the row exists. Only found rows are cached.
    bool getFoodDbInfo(BFoodDbInfo& row);
    bool getJewelDbInfo(JewelDbInfo& row);
    bool getPackageDbInfo(PackageDbInfo& row);
    bool getEquipDbInfo(BEquipmentDbInfo& row);

    // --- listeners, in registration order; a second registration is a second entry
    void addEventHandler(BItemBoxEvent* listener);
    // Removes the first equal entry.
    void removeEventHandler(BItemBoxEvent* listener);

    void doSave(SaveFile* file) override;
    void doLoad();

    BItemBox(const BItemBox&) = delete;
    BItemBox& operator=(const BItemBox&) = delete;

private:
    BItemBox();
    ~BItemBox() override = default;

    BItemBoxCellInfo* findCell(unsigned id);
    const BItemBoxCellInfo* findCell(unsigned id) const;
    void notifyCoinChanged();
    void notifyDiamondChanged();
    void notifyItemChanged();
    // "useCoin" and "useDiamond": the amount, the reason, the hero's level and the current story step.
    static void sendSpendEvent(const char* event, const char* amountKey, int amount, int reason);

    int m_coin = 0;
    int m_diamond = 0;
    int m_purchasedDiamond = 0;
    int m_usedDiamond = 0;
    std::vector<BItemBoxCellInfo> m_cells;
    std::vector<BItemBoxEvent*> m_listeners;

    std::map<unsigned, BItemDbInfo> m_itemRows;
    std::map<unsigned, BEquipmentDbInfo> m_equipRows;
    std::map<unsigned, BFoodDbInfo> m_foodRows;
    std::map<unsigned, JewelDbInfo> m_jewelRows;
    std::map<unsigned, PackageDbInfo> m_packageRows;
};
