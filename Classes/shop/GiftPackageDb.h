#pragma once

// The gift packages by id, 1 to 14: the three bundles with a popup of their own, the five limited-time
// packages with the free coins entry before them, and the five discounted twins of those (twin = id + 5).
enum GIFT_PACKAGE_TYPE : unsigned {
    GIFT_PACKAGE_ACTIVITY = 1,
    GIFT_PACKAGE_PROMOTION = 2,
    GIFT_PACKAGE_TUHAO = 3,
    GIFT_PACKAGE_FREE_COIN = 4,
    GIFT_PACKAGE_YUANBAO = 5,
    GIFT_PACKAGE_LINGSHI = 6,
    GIFT_PACKAGE_JINGYAN = 7,
    GIFT_PACKAGE_XUANWU = 8,
    GIFT_PACKAGE_JINSHI = 9,
    GIFT_PACKAGE_XS_YUANBAO = 10,
    GIFT_PACKAGE_XS_LINGSHI = 11,
    GIFT_PACKAGE_XS_JINGYAN = 12,
    GIFT_PACKAGE_XS_XUANWU = 13,
    GIFT_PACKAGE_XS_JINSHI = 14,
};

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

    // 1 to 14, the package's GIFT_PACKAGE_TYPE.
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
