/*
 * Turns rows of the loop-task tables into plain structs and id lists. Every method follows one
 * path: run a query into a local row list, leave with false when it cannot be read, then convert
 * the named cells. No state is kept between calls, so each call asks the reader again. Output
 * arguments are written only after the query has succeeded, which lets callers keep their
 * defaults.
 */
#include "reputation/LoopTaskDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

namespace {

using Rows = std::vector<Db3Reader::Row>;

bool loadRows(const char* sql, unsigned key, Rows& rows) {
    return Db3Reader::loadDatas(LoopTaskDb::kDbName, sql, {key}, rows);
}

}  // namespace

bool LoopTaskDb::LoadLoopTaskReward(unsigned ownerId, LoopTaskReward& row) {
    Rows rows;
    if (!loadRows("select * from loop_task_reward where ownerId=?", ownerId, rows) || rows.empty())
        return false;
    const Db3Reader::Row& cells = rows.front();
    row.ownerId = Db3Reader::getUint(cells, "ownerId");
    // Read as signed first: -5 converted straight to unsigned would pay 4294967291 coins; here it
    // is logged and stored as 0.
    const int coins = Db3Reader::getInt(cells, "reputationCoin");
    if (coins < 0)
        ox::logError("LoopTaskDb: %s: \"loop_task_reward\" owner %u pays %d reputation coins; pays none",
                     kDbName, ownerId, coins);
    row.reputationCoin = coins < 0 ? 0 : static_cast<unsigned>(coins);
    Db3Reader::copyText(row.title, Db3Reader::getString(cells, "title"));
    return true;
}

bool LoopTaskDb::loadOwnerIDs(std::vector<unsigned>& ownerIds) {
    Rows rows;
    // An empty table is not a failure: the result is true and nothing is appended.
    if (!Db3Reader::loadDatas(kDbName, "select ownerId from loop_task_reward", rows))
        return false;
    for (const Db3Reader::Row& cells : rows)
        ownerIds.push_back(Db3Reader::getUint(cells, "ownerId"));
    return true;
}

bool LoopTaskDb::loadLoopTaskDbInfo(unsigned id, LoopTaskDbInfo& row) {
    Rows rows;
    if (!loadRows("select * from loop_task where id=?", id, rows) || rows.empty())
        return false;
    const Db3Reader::Row& cells = rows.front();
    row.id = Db3Reader::getUint(cells, "id");
    row.ownerId = Db3Reader::getUint(cells, "ownerId");
    Db3Reader::copyText(row.title, Db3Reader::getString(cells, "title"));
    Db3Reader::copyText(row.description, Db3Reader::getString(cells, "description"));
    row.completeCondition = Db3Reader::getInt(cells, "completeCondition");
    row.completeParam1 = Db3Reader::getInt(cells, "completeParam1");
    row.completeParam2 = Db3Reader::getInt(cells, "completeParam2");
    return true;
}

bool LoopTaskDb::loadLoopTaskIDs(unsigned ownerId, std::vector<unsigned>& ids, size_t limit) {
    Rows rows;
    if (!loadRows("select id from loop_task where ownerId = ?", ownerId, rows))
        return false;
    // The limit is applied here, not in the query: with eight rows and a limit of 5, the first
    // five ids are appended.
    for (size_t i = 0; i < rows.size() && i < limit; ++i)
        ids.push_back(Db3Reader::getUint(rows[i], "id"));
    return true;
}
