#pragma once

#include <string>
#include <vector>

#include "LockUiDb.h"

// The feature-unlock rules: every gated button, tab or hub object has a lock name, unlocked once a story step
// is complete. Not persistent: the unlock state follows the story progress alone. A game-scene singleton
// whose rows are read once when it is created.
class LockUiManager final {
public:
    static LockUiManager* createInstance();
    static LockUiManager* getInstance();
    static void deleteInstance();

    // The story step of the first row with that name (case-sensitive) is complete. A name the table lacks, or
    // a row of step 0, is unlocked; while no story progression exists only those are.
    bool isUiUnlocked(const char* name) const;
    // The tip naming the story step that unlocks: "" for step 0, else the "TipsNeedStoryId" text with the
    // step's title (empty for a step the story table lacks), at most 255 bytes.
    std::string getUnlockString(unsigned storyId) const;
    // The same for the step of the first row with that name; "" for a name the table lacks.
    std::string getUnlockString(const char* name) const;

    const std::vector<LockUiDbInfo>& getDbInfos() const { return m_rows; }

    LockUiManager(const LockUiManager&) = delete;
    LockUiManager& operator=(const LockUiManager&) = delete;

private:
    LockUiManager();
    ~LockUiManager() = default;

    // The step of the first row with that name, 0 when none has it.
    unsigned getUnlockStoryId(const char* name) const;

    std::vector<LockUiDbInfo> m_rows;
};
