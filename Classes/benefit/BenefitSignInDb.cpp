/*
 * Reads each table row as one week, building the column names "day1" to "day7" for array slots 0
 * to 6. A malformed cell costs only its own day; the rest of the week is kept.
 */
#include "benefit/BenefitSignInDb.h"

#include <cstdio>

#include "Db3Reader.h"
#include "base/Log.h"

bool BenefitSignInDb::loadBenefitSignInDbInfo(std::vector<BenefitSignInOneWeekInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from benefit_sign_in", cells))
        return false;
    for (const auto& r : cells) {
        BenefitSignInOneWeekInfo week;
        for (int day = 0; day < BenefitSignInOneWeekInfo::kDays; ++day) {
            char column[8];
            std::snprintf(column, sizeof column, "day%d", day + 1);
            bool wellFormed = true;
            week.awards[day] = BenefitAwardInfo::parse(Db3Reader::getString(r, column), &wellFormed);
            // The week is appended only after its seven days, so size() + 1 is its row number
            // counted from 1, provided the vector came in empty.
            if (!wellFormed)
                ox::logError(
                    "benefit_sign_in: row %zu column %s is not \"<item>,<count>\"; no award that day",
                    rows.size() + 1, column);
        }
        rows.push_back(week);
    }
    return true;
}
