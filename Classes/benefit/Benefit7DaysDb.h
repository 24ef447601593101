#pragma once

#include <vector>

#include "benefit/BenefitAwardInfo.h"

// One row of "benefit_7days": the day and its two awards.
struct Benefit7DaysDbInfo {
    int dayId = 0;
    char title[128] = {};
    char description[512] = {};
    BenefitAwardInfo award1;
    BenefitAwardInfo award2;
};

// Reader of the table "benefit_7days".
class Benefit7DaysDb final {
public:
    Benefit7DaysDb() = delete;

    // Appends every row in table order; false when the query failed. An award cell of fewer than two parts
    // is no award (an empty one silently, any other with a log line).
    static bool loadBenefit7DaysDbInfo(std::vector<Benefit7DaysDbInfo>& rows);
};
