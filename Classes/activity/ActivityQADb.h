#pragma once

#include <vector>

// One row of "activity_q_a": a quiz question and its three answers, the first of which is the right one.
struct ActivityQADbInfo {
    char question[512] = {};
    char answer1[128] = {};
    char answer2[128] = {};
    char answer3[128] = {};
};

// Reader of the quiz table.
class ActivityQADb final {
public:
    ActivityQADb() = delete;

    // Appends every question in table order; false when the query failed.
    static bool loadActivityQADbInfo(std::vector<ActivityQADbInfo>& rows);
};
