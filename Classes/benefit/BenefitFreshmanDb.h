#pragma once

#include <vector>

// One row of "benefit_freshman": a newcomer gift and the time it waits for, counted from the first gift's
// start (the times add up along the chain).
struct BenefitFreshmanDbInfo {
    int awardIndex = 0;
    int awardId = 0;
    int awardCount = 0;
    int timeInSecond = 0;
};

// Reader of the table "benefit_freshman".
class BenefitFreshmanDb final {
public:
    BenefitFreshmanDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadFreshmanDbInfo(std::vector<BenefitFreshmanDbInfo>& rows);
};
