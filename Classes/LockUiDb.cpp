/*
 * Turns the rows of lock_ui into fixed-size records with one query; when that fails, rows is left
 * as it was.
 */
#include "LockUiDb.h"

#include "Db3Reader.h"

int LockUiDb::loadDbInfos(std::vector<LockUiDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from lock_ui", cells))
        return 0;
    for (const auto& r : cells) {
        LockUiDbInfo row;
        Db3Reader::copyText(row.name, Db3Reader::getString(r, "ui_entry_id"));
        row.unlockLevel = Db3Reader::getUint(r, "unlock_level");
        rows.push_back(row);
    }
    return 1;
}
