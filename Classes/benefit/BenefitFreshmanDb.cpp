/*
 * Copies the rows of "benefit_freshman" into structs without checking or sorting them, so the
 * order of the newcomer chain is the order the query returns. A failed query leaves the vector as
 * it was.
 */
#include "benefit/BenefitFreshmanDb.h"

#include "Db3Reader.h"

bool BenefitFreshmanDb::loadFreshmanDbInfo(std::vector<BenefitFreshmanDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from benefit_freshman", cells))
        return false;
    for (const auto& r : cells) {
        BenefitFreshmanDbInfo row;
        row.awardIndex = Db3Reader::getInt(r, "award_index");
        row.awardId = Db3Reader::getInt(r, "award_id");
        row.awardCount = Db3Reader::getInt(r, "award_count");
        row.timeInSecond = Db3Reader::getInt(r, "time_in_second");
        rows.push_back(row);
    }
    return true;
}
