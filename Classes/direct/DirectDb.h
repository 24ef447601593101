#pragma once

#include <string>
#include <vector>

// The four areas of the guidance advisor.
enum DirectType {
    DIRECT_TYPE_PET = 0,
    DIRECT_TYPE_ASSISTER = 1,
    DIRECT_TYPE_HERO = 2,
    DIRECT_TYPE_OTHER = 3,
};

// One method (step) of an area, a row of the table "direct". The rows of one area are its methods in order;
// method type 11 ends an area.
struct DirectDbInfo {
    static constexpr int kSubCount = 4;
    static constexpr int kEndMethod = 11;

    int directType = -1;  // DirectType; -1 for an empty record
    int methodType = 0;
    std::string chizaoTalk;     // the guide character's words on the suggestion tab
    std::string methodDesp;     // the method's title
    int subType[kSubCount] = {};  // the screens the sub-method buttons open; 0 = none
    std::string subDesp[kSubCount];  // colour markup allowed; for sub type 8 a template with one %s
    std::string chizaoAnalysisText;  // the guide character's words on the analysis tab
};

// Reader of the table "direct".
class DirectDb final {
public:
    DirectDb() = delete;

    // Appends every row in table order; false (with a log line) when the table cannot be read.
    static bool loadDirectDbInfo(std::vector<DirectDbInfo>& rows);
};
