#pragma once

#include <string>
#include <utility>
#include <vector>

// The story steps at which a map object shows or hides: its "Story-<story id>" properties, kept in story
// order. The object is shown while the latest entry whose step is running or complete says so, and always
// when no entry's step has been reached.
class StoryIdController {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;

    StoryIdController() = default;
    virtual ~StoryIdController() = default;

    // Every key containing "Story-": the digits after its first six characters name the step, the
    // property's boolean value is the flag.
    void initStoryIdController(const Properties& properties);
    // Inserts before the first entry the step comes before in story order, else at the end.
    void addDataInfo(unsigned storyId, bool flag);
    // The flag of the last entry whose step is running or complete; true when there is none.
    bool getStoryIdControllerFlag() const;

    const std::vector<std::pair<unsigned, bool>>& getStoryIdEntries() const { return m_entries; }

private:
    std::vector<std::pair<unsigned, bool>> m_entries;
};
