/*
 * Turns the rows of "benefit_7days" into structs, with both award cells going through one helper
 * that logs malformed text. Rows are added to what the vector already holds, so a second call on
 * the same vector doubles them.
 */
#include "benefit/Benefit7DaysDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

namespace {

BenefitAwardInfo award(const Db3Reader::Row& r, const char* column, int dayId) {
    bool wellFormed = true;
    BenefitAwardInfo parsed = BenefitAwardInfo::parse(Db3Reader::getString(r, column), &wellFormed);
    if (!wellFormed)
        ox::logError("benefit_7days: day %d column %s is not \"<item>,<count>\"; no award", dayId, column);
    return parsed;
}

}  // namespace

bool Benefit7DaysDb::loadBenefit7DaysDbInfo(std::vector<Benefit7DaysDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from benefit_7days", cells))
        return false;
    for (const auto& r : cells) {
        Benefit7DaysDbInfo row;
        // The day id is read before the awards because award() names it in its log line.
        row.dayId = Db3Reader::getInt(r, "day_id");
        Db3Reader::copyText(row.title, Db3Reader::getString(r, "day_title"));
        Db3Reader::copyText(row.description, Db3Reader::getString(r, "description"));
        row.award1 = award(r, "award_1", row.dayId);
        row.award2 = award(r, "award_2", row.dayId);
        rows.push_back(row);
    }
    return true;
}
