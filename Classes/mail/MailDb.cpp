/*
 * Turns one row of the mail table into a record through a query bound to the mail id, and tells
 * from a filled record whether anything is attached.
 */
#include "mail/MailDb.h"

#include <vector>

#include "Db3Reader.h"
#include "Helper.h"

bool MailDbInfo::isHasAppends() const {
    for (int count : itemCounts)
        if (count != 0)
            return true;
    return false;
}

bool MailDb::loadMailDbInfo(unsigned mailId, MailDbInfo& info) {
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from mail where id = ?", {mailId}, rows) || rows.empty())
        return false;
    const Db3Reader::Row& r = rows.front();
    info.id = mailId;
    info.sourceType = Db3Reader::getInt(r, "sourceType");
    Helper::copyTextField(info.sender, Db3Reader::getString(r, "sender"));
    Helper::copyTextField(info.title, Db3Reader::getString(r, "title"));
    info.content = Db3Reader::getString(r, "content");
    for (int i = 0; i < MailDbInfo::kItemCount; ++i) {
        // Columns count from 1 and the arrays from 0: items[0] comes from "item1" and
        // "item_count1", items[2] from "item3" and "item_count3".
        const std::string n = std::to_string(i + 1);
        info.items[i] = Db3Reader::getUint(r, ("item" + n).c_str());
        info.itemCounts[i] = Db3Reader::getInt(r, ("item_count" + n).c_str());
    }
    return true;
}
