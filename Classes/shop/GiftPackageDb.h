#pragma once

// One content of a gift package.
struct GiftCardItemInfo {
    // 1 diamonds, 2 coins, 3 item, 4 pet, 0 an empty slot.
    int kind = 0;
    // The item id for kind 3, the pet id for kind 4, else 0.
    int id = 0;
    // Diamonds, coins or items; 1 for a pet.
    int count = 0;
};

// One gift package: a bundle, a limited-time package or its discounted twin.
struct GiftPackageDbInfo {
    static constexpr int kItemCount = 13;

    // 1 to 14.
    unsigned id = 0;
    // The store's product id, or an internal name for a package the store does not sell.
    char productId[64] = {};
    int price = 0;
    // 1 a bundle with its own popup, 2 a limited-time package, 3 the discounted twin of one.
    unsigned type = 0;
    char title[128] = {};
    char icon[128] = {};
    GiftCardItemInfo items[kItemCount];
};

// The gift packages: a fixed table built into the game, one row per package id (row 0 is never read).
class GiftPackageDb final {
public:
    static constexpr unsigned kFirstId = 1;
    static constexpr unsigned kLastId = 14;

    GiftPackageDb() = delete;

    // Fills the package whose id is set in `row`; false, with the record untouched, for an id outside 1..14.
    static bool loadDbInfo(GiftPackageDbInfo& row);
    // The first package with that product id, its id set in `row`; false (untouched) when none has it.
    static bool loadDbInfo(const char* productId, GiftPackageDbInfo& row);
    // "kind#id#count", each read as atoi reads it; an empty text gives 0, 0, 0.
    static void parseItemInfo(const char* cell, GiftCardItemInfo& item);
};
