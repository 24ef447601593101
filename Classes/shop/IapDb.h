#pragma once

#include <vector>

// One diamond pack of the host's store.
struct IapDbInfo {
    char productId[64] = {};
    char icon[64] = {};
    int diamonds = 0;
    // Extra diamonds given on top; not counted as purchased.
    int bonus = 0;
    // Whole currency units, as the host's pay call takes them.
    int price = 0;
};

// The store's diamond packs: a fixed table built into the game, in the order the shop lists them.
class IapDb final {
public:
    IapDb() = delete;

    // Fills product id, diamonds, bonus and price from the first pack with that product id (the icon is left
    // as it was); false, with the record untouched, when no pack has it or the id is null.
    static bool loadIapDbInfo(const char* productId, IapDbInfo& row);
    // Appends every pack, icons included, in table order; always true.
    static bool loadIapDbInfos(std::vector<IapDbInfo>& rows);
};
