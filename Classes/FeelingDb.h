#pragma once

#include <string>

// Reader of the table "feeling": the hero's feeling at a story step.
class FeelingDb final {
public:
    FeelingDb() = delete;

    // The "name" cell of the step's row; "" when there is none.
    static std::string loadFeeling(int storyId);
};
