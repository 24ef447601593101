#include "BItemDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

namespace {

// The tables store a line break as the two characters backslash and n.
void copyDescription(char* field, size_t size, std::string text) {
    BItemDb::StringReplace(text, "\\n", "\n");
    Db3Reader::copyText(field, size, text);
}

}  // namespace

int BItemDb::loadItemDbInfo(BItemDbInfo& row) {
    // The id is bound as an integer: a double-quoted literal is not a text in every SQLite build.
    Row cells;
    if (!Db3Reader::loadData("data.db", "select * from item where id=?", {row.id}, cells))
        return 0;  // the reader has logged the failed query
    if (cells.empty()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "BItemDb: table item has no row %u", row.id);
        return 0;
    }
    fillItemDbInfo(cells, row);
    return 1;
}

void BItemDb::fillItemDbInfo(const Row& cells, BItemDbInfo& row) {
    row.id = Db3Reader::getUint(cells, "id");
    row.type = Db3Reader::getInt(cells, "type");
    row.purchasePrice = Db3Reader::getInt(cells, "purchase_price");
    row.sellingPrice = Db3Reader::getInt(cells, "selling_price");
    row.diamondPrice = Db3Reader::getInt(cells, "diamond_price");
    Db3Reader::copyText(row.name, Db3Reader::getString(cells, "name"));
    Db3Reader::copyText(row.icon, Db3Reader::getString(cells, "icon"));
    copyDescription(row.desc, sizeof row.desc, Db3Reader::getString(cells, "desc"));
    row.rarity = Db3Reader::getInt(cells, "rarity");
    row.canUse = Db3Reader::getInt(cells, "can_use") == 1;
    row.canRead = Db3Reader::getInt(cells, "can_read") == 1;
    row.playGuideId = Db3Reader::getInt(cells, "play_guideid");
    copyDescription(row.desc2, sizeof row.desc2, Db3Reader::getString(cells, "desc2"));
    row.mailId = Db3Reader::getInt(cells, "mailId");
    row.param = Db3Reader::getInt(cells, "param");
}

void BItemDb::StringReplace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}
