#pragma once

#include <vector>

#include "benefit/BenefitAwardInfo.h"

// One row of "benefit_sign_in": the awards of one week, Monday first.
struct BenefitSignInOneWeekInfo {
    static constexpr int kDays = 7;
    BenefitAwardInfo awards[kDays];
};

// Reader of the table "benefit_sign_in", whose rows in table order are consecutive weeks.
class BenefitSignInDb final {
public:
    BenefitSignInDb() = delete;

    // Appends every row in table order; false when the query failed. A cell that is not "<item>,<count>"
    // gives no award for that day and one log line.
    static bool loadBenefitSignInDbInfo(std::vector<BenefitSignInOneWeekInfo>& rows);
};
