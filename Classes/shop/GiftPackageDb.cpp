/*
 * Serves gift package records from a text table compiled into the program. A lookup by product id
 * finds the row number and hands over to the lookup by id, which converts the cells to numbers and
 * text and splits each content cell into kind, id and count. No state is kept between calls, so
 * the caller's record is the only thing written.
 */
#include "shop/GiftPackageDb.h"

#include <cstdlib>
#include <cstring>

#include "Db3Reader.h"

namespace {

// Ids 1 to 14 index the table directly, which is why an empty row 0 is kept in front.
constexpr int kRowCount = 15;
// Five leading cells plus the 13 contents of GiftPackageDbInfo::kItemCount; the three numbers must
// change together.
constexpr int kCellCount = 18;
constexpr int kFirstItemCell = 5;

// The package table as the game ships it: a block of text cells, one row per package id. Cells: product id,
// price, type, title key, icon, then up to thirteen contents "kind#id#count". A missing cell is an empty one.
// Packages 10 to 14 are the discounted twins of 5 to 9 (twin id = id + 5).
const char* const kCells[kRowCount][kCellCount] = {
    {},
    {"package_activity", "68", "1", "", "", "1#0#799", "2#0#790000", "3#100005#1", "3#100010#1", "3#100015#1",
     "3#100020#1", "3#100022#1", "3#100027#1", "4#46006#1", "3#60012#1", "3#19001#500"},
    {"package_promotion", "6", "1", "", "", "1#0#66", "2#0#66666", "3#100003#1", "3#100008#1", "3#100013#1",
     "3#100018#1", "4#42001#1"},
    {"package_tuhao", "98", "1", "", "", "1#0#1199", "2#0#1199000", "3#100005#2", "3#100010#2", "3#100015#2",
     "3#100020#2", "3#100023#1", "3#100028#1", "4#46009#1", "4#46003#1", "3#60013#1", "3#60015#1",
     "3#19001#899"},
    {"free_coin", "0", "2", "GiftTitleFreeCoin", "icon/icon_sdlb_01.png", "2#0#5000"},
    {"com.vostrelgame.kemtr.yuanbao", "60", "2", "GiftTitleDiamond", "icon/icon_sdlb_02.png", "1#0#988"},
    {"com.vostrelgame.kemtr.lingshi", "188", "2", "GiftTitleLingshi", "icon/icon_sdlb_05.png",
     "3#19001#5000"},
    {"com.vostrelgame.kemtr.jingyan", "188", "2", "GiftTitleExp", "icon/icon_sdlb_06.png", "3#40004#100"},
    {"com.vostrelgame.kemtr.xuanwu", "60", "2", "GiftTitleSpirit", "icon/icon_sdlb_07.png", "4#46016#1",
     "3#40009#50"},
    {"com.vostrelgame.kemtr.jinshi", "138", "2", "GiftTitleJewel", "icon/icon_sdlb_04.png", "3#100005#3",
     "3#100010#3", "3#100015#3", "3#100020#3", "3#100025#3", "3#100030#3"},
    {"com.vostrelgame.kemtr.xsyuanbao", "30", "3", "GiftTitleDiamond", "icon/icon_sdlb_02.png", "1#0#750"},
    {"com.vostrelgame.kemtr.xslingshi", "93", "3", "GiftTitleLingshi", "icon/icon_sdlb_05.png",
     "3#19001#5000"},
    {"com.vostrelgame.kemtr.xsjingyan", "93", "3", "GiftTitleExp", "icon/icon_sdlb_06.png", "3#40004#100"},
    {"com.vostrelgame.kemtr.xsxuanwu", "30", "3", "GiftTitleSpirit", "icon/icon_sdlb_07.png", "4#46016#1",
     "3#40009#50"},
    {"com.vostrelgame.kemtr.xsjinshi", "68", "3", "GiftTitleJewel", "icon/icon_sdlb_04.png", "3#100005#3",
     "3#100010#3", "3#100015#3", "3#100020#3", "3#100025#3", "3#100030#3"},
};

// Cells left out of a row's initialiser are null pointers. Turning them into empty text lets
// callers pass the result straight to atoi and strcmp. Neither index is checked here.
const char* cell(unsigned row, int column) {
    const char* text = kCells[row][column];
    return text ? text : "";
}

}  // namespace

bool GiftPackageDb::loadDbInfo(GiftPackageDbInfo& row) {
    // The id becomes a table index below, so the range check has to come first; it also leaves the
    // record as it was on failure.
    if (row.id < kFirstId || row.id > kLastId)
        return false;
    Db3Reader::copyText(row.productId, cell(row.id, 0));
    row.price = std::atoi(cell(row.id, 1));
    row.type = static_cast<unsigned>(std::atoi(cell(row.id, 2)));
    Db3Reader::copyText(row.title, cell(row.id, 3));
    Db3Reader::copyText(row.icon, cell(row.id, 4));
    // Runs over all 13 slots, so a reused record keeps no contents from an earlier package.
    for (int i = 0; i < GiftPackageDbInfo::kItemCount; ++i)
        parseItemInfo(cell(row.id, kFirstItemCell + i), row.items[i]);
    return true;
}

bool GiftPackageDb::loadDbInfo(const char* productId, GiftPackageDbInfo& row) {
    if (!productId)
        return false;
    for (unsigned id = kFirstId; id <= kLastId; ++id) {
        if (std::strcmp(cell(id, 0), productId) != 0)
            continue;
        // Written only after a match, which keeps the record untouched when nothing is found.
        row.id = id;
        return loadDbInfo(row);
    }
    return false;
}

void GiftPackageDb::parseItemInfo(const char* text, GiftCardItemInfo& item) {
    // Resetting first means a text that stops early leaves zeros in the remaining fields: "3#7"
    // gives kind 3, id 7, count 0.
    item = GiftCardItemInfo();
    if (!text || !*text)
        return;
    // atoi stops at the '#', so the text needs no splitting or copying: "3#100005#2" gives 3, then
    // 100005 after the first mark and 2 after the second.
    item.kind = std::atoi(text);
    const char* first = std::strchr(text, '#');
    if (!first)
        return;
    item.id = std::atoi(first + 1);
    const char* second = std::strchr(first + 1, '#');
    if (second)
        item.count = std::atoi(second + 1);
}
