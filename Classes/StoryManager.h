#pragma once

#include <string>
#include <vector>

#include "StoryDb.h"
#include "save/Savable.h"

// The main story's progress: the story table in table order (which is the story order), the current step and
// one counter for each of its conditions. Whether the player has reached a step is always answered by the
// step's position in the table, never by comparing ids. Saved under "StoryId", "StoryConditions" and
// "StoryComplete" (the step's conditions are met but the world has not moved on yet).
class StoryManager final : public Savable {
public:
    static StoryManager* createInstance();
    static StoryManager* getInstance();
    static void deleteInstance();

    const StoryDbInfo& getDbInfo() const { return m_current; }
    // The row with that id, or the current row when the table has no such id.
    const StoryDbInfo& getDbInfo(unsigned storyId) const;
    const std::vector<StoryDbInfo>& getDbInfos() const { return m_rows; }
    unsigned getCurrentStoryId() const { return m_current.id; }
    // The game's current step: 0 while there is no story manager.
    static unsigned currentStoryId() {
        const StoryManager* story = getInstance();
        return story ? story->getCurrentStoryId() : 0;
    }
    int getConditionProgress(int index) const;

    // The first condition of the current step that listens to (type, value) counts `amount` more.
    void onGameEventNotify(int type, int value, int amount);
    void checkComplete();
    bool isComplete() const { return m_complete; }
    void setCompleteDirectly() { m_complete = true; }
    // True for 0 and for a step that stands before the current one.
    bool isComplete(unsigned storyId) const;
    // isComplete(storyId), or the current step itself.
    bool isRunningOrComplete(unsigned storyId) const;
    // -1, 0 or 1 by story order; 0 also when neither id is in the table.
    int compareStoryId(unsigned first, unsigned second) const;

    // The hint layout (or text) of the current step for a map; falls back to the entry of map 0.
    std::string getHintKivi(int mapId) const;
    // The description, then one line per condition with a text: "\n%s  %d/%d".
    std::string getDescription() const;
    std::string getCurrentFeeling() const { return m_current.feeling; }

    // The chapter of the step, 0 for a step the table lacks.
    int getStoryChapterId(unsigned storyId) const;
    // Steps of the chapter that come before the step in story order.
    int getStoryTaskCountByChapter(int chapterId, unsigned storyId) const;
    // From the current step on, the first level a step belongs to; 0 when a step marking the end of the story
    // (level -1, also one before the current step) or the table's end comes first.
    int getNextBattleLevelId() const;

    // Moves to the step "next_id" names, read anew from the table, with its progress cleared; sends the
    // "story" analytics event and the finished step's mail. The new id (0 for a step the table lacks).
    unsigned gotoNextStoryId();

    // Makes the step current and clears its progress (debug screens).
    void setStoryIdDirectly(unsigned storyId);

    void doSave(SaveFile* file) override;
    // Reads the saved step and progress when the open slot was saved before.
    void doLoad();

    StoryManager(const StoryManager&) = delete;
    StoryManager& operator=(const StoryManager&) = delete;

private:
    StoryManager();
    ~StoryManager() override = default;

    // Position of a step in the table; -1 when it is not there.
    int indexOf(unsigned storyId) const;
    void updateCurrentStoryDbInfo(unsigned storyId);

    std::vector<StoryDbInfo> m_rows;
    StoryDbInfo m_current;
    unsigned m_loadedStoryId = 0;
    int m_progress[StoryDbInfo::kConditionCount] = {};
    bool m_complete = false;
};
