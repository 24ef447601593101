#pragma once

#include <map>
#include <string>

// The kind of an item: its id / 10000, and in practice also the "type" column of its row.
enum BItemType {
    BITEM_TYPE_INVALID = 0,
    BITEM_TYPE_VALUABLES = 1,
    BITEM_TYPE_EQUIPMENT = 2,
    BITEM_TYPE_TASK = 3,
    BITEM_TYPE_FOOD = 4,
    BITEM_TYPE_EQUIPMENT_PIECE = 6,
    BITEM_TYPE_MONSTER_PIECE = 7,
    BITEM_TYPE_DIAMOND = 8,
    BITEM_TYPE_COIN = 9,
    BITEM_TYPE_JEWEL = 10,
    BITEM_TYPE_PACKAGE = 11,
    BITEM_TYPE_PET = 12,
};

// The common columns of every item row: the table "item", and the first columns of "equip", "bfood", "jewel"
// and "package". A fresh record is all zero; readers expect the caller to have set the id.
struct BItemDbInfo {
    unsigned id = 0;
    int type = 0;
    int purchasePrice = 0;  // coins
    int sellingPrice = 0;   // coins
    int diamondPrice = 0;
    char name[128] = {};
    char icon[128] = {};
    char desc[256] = {};  // "\n" in the table becomes a line break
    int rarity = 0;
    bool canUse = false;
    bool canRead = false;
    int playGuideId = 0;
    char desc2[256] = {};
    int mailId = 0;
    int param = 0;  // the pet id of a pet item
};

// Reader of the table "item".
class BItemDb final {
public:
    using Row = std::map<std::string, std::string>;

    BItemDb() = delete;

    // Fills the row whose id is already set; 0 (the record as the caller made it) when the table lacks the
    // id or the query failed, else 1.
    static int loadItemDbInfo(BItemDbInfo& row);
    // Converts the common columns of one table row, whichever table it came from.
    static void fillItemDbInfo(const Row& cells, BItemDbInfo& row);
    // Replaces every `from`, searching on after each inserted `to`, so a `to` containing `from` is not
    // replaced again.
    static void StringReplace(std::string& text, const std::string& from, const std::string& to);
};
