#pragma once

#include <memory>
#include <vector>

#include "save/Savable.h"
#include "scenery/SceneryStageInfo.h"

// All scenery stages, one per row of the "scenery" table in table order, saved in the slot and re-rolled on
// every new day of the internet time. A game-scene singleton; the global tick runs update(dt).
class SceneryManager final : public Savable {
public:
    static SceneryManager* createInstance();
    static SceneryManager* getInstance();
    static void deleteInstance();

    // Reads the table (false, no rows, when it cannot be read).
    static bool loadSceneryDb(std::vector<SceneryDbInfo>& rows);

    // Null for a level without a stage.
    SceneryStageInfo* getSceneryStageInfo(int levelId);
    // Fills the row of the level id already set in `row`; false, untouched, when there is none.
    bool getSceneryItemDbInfo(SceneryDbInfo& row) const;
    const std::vector<std::unique_ptr<SceneryStageInfo>>& getStages() const { return m_stages; }

    // Seconds from the internet time to the next local midnight.
    static int getFreshTime();
    static int getFreshTime(unsigned internetTime);

    // The day check, every frame: once a second, while the internet time is known.
    void update(float dt);
    unsigned getLastDayTime() const { return m_lastDayTime; }

    bool isAllSceneryFinish() const;
    // The level of every row once per jewel item it lists.
    void getContainJewelLevels(std::vector<int>& levels) const;
    // The level of every stage that lists the item.
    void getItemInScenery(std::vector<int>& levels, int itemId) const;

    void doSave(SaveFile* file) override;
    void doLoad();

    SceneryManager(const SceneryManager&) = delete;
    SceneryManager& operator=(const SceneryManager&) = delete;

private:
    SceneryManager();
    ~SceneryManager() override = default;

    void initialize();

    std::vector<SceneryDbInfo> m_rows;
    std::vector<std::unique_ptr<SceneryStageInfo>> m_stages;
    unsigned m_lastDayTime = 0;
    float m_elapsed = 0;
};
