/*
 * Serves the diamond packs from a constant table compiled into the game, either one pack by exact
 * product id or the whole list, copied into records the caller owns. Table order is part of the
 * contract: the quick-buy popup takes the first pack that is big enough and falls back on the
 * last, so the packs must stay sorted from smallest to largest.
 */
#include "shop/IapDb.h"

#include <cstring>

#include "Db3Reader.h"

namespace {

struct Pack {
    const char* productId;
    const char* icon;
    int diamonds;
    int bonus;
    int price;
};

// Every price is the diamonds divided by ten; the payment reports count on that.
const Pack kPacks[] = {
    {"com.vostrelgame.kemtr.yb1", "icon/icon_yb60.png", 20, 0, 2},
    {"com.vostrelgame.kemtr.yb2", "icon/icon_yb680.png", 60, 5, 6},
    {"com.vostrelgame.kemtr.yb3", "icon/icon_yb980.png", 100, 10, 10},
    {"com.vostrelgame.kemtr.yb4", "icon/icon_yb1980.png", 300, 80, 30},
    {"com.vostrelgame.kemtr.yb5", "icon/icon_yb3280.png", 500, 160, 50},
    {"com.vostrelgame.kemtr.yb6", "icon/icon_yb6480.png", 800, 300, 80},
};

}  // namespace

bool IapDb::loadIapDbInfo(const char* productId, IapDbInfo& row) {
    if (!productId)
        return false;
    for (const Pack& pack : kPacks) {
        if (std::strcmp(pack.productId, productId) != 0)
            continue;
        Db3Reader::copyText(row.productId, pack.productId);
        row.diamonds = pack.diamonds;
        row.bonus = pack.bonus;
        row.price = pack.price;
        return true;
    }
    return false;
}

// Rows already in the vector stay in front of the packs, so a caller that wants the packs alone
// passes an empty one.
bool IapDb::loadIapDbInfos(std::vector<IapDbInfo>& rows) {
    for (const Pack& pack : kPacks) {
        IapDbInfo row;
        Db3Reader::copyText(row.productId, pack.productId);
        Db3Reader::copyText(row.icon, pack.icon);
        row.diamonds = pack.diamonds;
        row.bonus = pack.bonus;
        row.price = pack.price;
        rows.push_back(row);
    }
    return true;
}
