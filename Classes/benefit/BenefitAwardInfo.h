#pragma once

#include <string>

// One award of the benefit tables: an item and its count. An item id of 0 is no award.
struct BenefitAwardInfo {
    unsigned itemId = 0;
    int count = 0;

    // A table cell "<item id>,<count>", each read as atoi reads it. A cell of fewer than two parts gives no
    // award, and `wellFormed` (when given) turns false unless the cell is empty.
    static BenefitAwardInfo parse(const std::string& cell, bool* wellFormed = nullptr);
};
