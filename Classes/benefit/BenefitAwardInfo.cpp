/*
 * Parses one award cell: "1001,5" gives item 1001 with count 5, while "1001" alone gives item 0
 * and turns `wellFormed` false.
 */
#include "benefit/BenefitAwardInfo.h"

#include <vector>

#include "Db3Reader.h"
#include "Helper.h"

BenefitAwardInfo BenefitAwardInfo::parse(const std::string& cell, bool* wellFormed) {
    std::vector<std::string> parts;
    Helper::split(cell, ',', parts);
    BenefitAwardInfo award;
    if (wellFormed)
        *wellFormed = parts.size() >= 2 || cell.empty();
    if (parts.size() < 2)
        return award;
    award.itemId = static_cast<unsigned>(Db3Reader::toInt(parts[0]));
    award.count = Db3Reader::toInt(parts[1]);
    return award;
}
