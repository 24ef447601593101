#pragma once

#include <memory>
#include <vector>

#include "battle/AssisterDb.h"
#include "save/Savable.h"

class Assister;
struct TeamPosInfo;

// Every assister of the "assister" table, their jewels and qualities, the battle-team tab lock, the slot
// locks and the red-dot hints of the battle-team screens. A game-scene singleton; saved under "Assister%d",
// "AssisterQulity%d" and "AssisterBuyed%d" (1 once bought) per assister and "team_tab_lock".
class AssisterManager final : public Savable {
public:
    // Reads the table, makes one assister per row, loads the slot and brings every assister to the hero's
    // level.
    static AssisterManager* createInstance();
    static AssisterManager* getInstance();
    static void deleteInstance();

    // Null when the table has no such id.
    const AssisterBaseDbInfo* getAssisterBaseDbInfo(unsigned id) const;
    Assister* getAssister(unsigned roleId) const;
    void getAssisterIds(std::vector<unsigned>& out) const;
    void getAssistersUnlock(std::vector<Assister*>& out) const;
    int getAssistersUnlockCount() const;
    const std::vector<std::unique_ptr<Assister>>& getAssisters() const { return m_assisters; }

    // Every assister takes the hero's level (1 without a hero).
    void updateAssisterLevel();
    // A hero level (code 6) brings the assisters to it; other events are ignored.
    void onGameEventNotify(int type, int param, int count = 0);

    bool getTeamTabLock() const { return m_teamTabLock; }
    void setTeamTabLock(bool locked) { m_teamTabLock = locked; }

    // The slot's lock from its battle position: 4 is always open, the others follow "Team0" to "Team5".
    void updateLock(TeamPosInfo* slot) const;
    // Some assister could take a jewel now.
    bool isAssistantShowHint() const;
    // Refreshes every slot's lock and hint: an open empty slot is marked when a member of its kind is free.
    bool isTeamShowHint() const;
    bool isTeamAndAssistantShowHint() const;

    void doSave(SaveFile* file) override;
    void doLoad();

    AssisterManager(const AssisterManager&) = delete;
    AssisterManager& operator=(const AssisterManager&) = delete;

private:
    AssisterManager();
    ~AssisterManager() override;

    void initialize();

    std::vector<AssisterBaseDbInfo> m_rows;
    std::vector<std::unique_ptr<Assister>> m_assisters;
    bool m_teamTabLock = false;
};
