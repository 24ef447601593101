#pragma once

#include "GameEventCenter.h"
#include "UpdateTime.h"
#include "reputation/LoopTaskDb.h"
#include "save/Savable.h"

// Where the current task stands.
enum LoopTaskStatus {
    LOOP_TASK_NONE = 0,       // nothing accepted
    LOOP_TASK_ACCEPTED = 1,   // accepted, counting its game events
    LOOP_TASK_COMPLETED = 2,  // done, waiting to be handed in
};

// What the task popup shows of an owner's task at the current index.
struct LoopTaskInfo {
    unsigned ownerId = 0;
    unsigned taskId = 0;
    char title[128] = {};
    char description[512] = {};
    bool canCommit = false;   // done and waiting to be handed in to this owner
    bool isAccepted = false;  // accepted from this owner and still counting
    bool canAccept = false;
};

// The loop tasks: up to five task givers (owners, the role ids of characters) offer five tasks each,
// shuffled anew each local day of the device clock. The player takes one task at a time; it counts its game
// event, is handed in, and the same owner goes on with the next task; after the fifth the owner is finished
// for the day and pays reputation coins (ReputationManager). A game-scene singleton saved with the slot.
//
// The task index is shared: every owner's list is read at the same index, so finishing one owner's five tasks
// starts the next owner at its first again.
class LoopTaskManager final : public Savable {
public:
    static constexpr int kOwnerCount = 5;
    static constexpr int kTaskCount = 5;
    static constexpr unsigned kRefreshInterval = 86400;

    static LoopTaskManager* createInstance();
    static LoopTaskManager* getInstance();
    static void deleteInstance();

    // One of the (at most five) owners of the table; 0 never is.
    bool isLoopTaskOwner(int ownerId) const;
    // The current owner while nothing is accepted from it, or any owner while none is current.
    bool canAcceptLoopTask(int ownerId) const;
    int getCurrentOwnerId() const { return static_cast<int>(m_currentOwnerId); }
    // The accepted task's row (all zero while none is accepted).
    const LoopTaskDbInfo& getCurrentTaskInfo() const { return m_currentTask; }
    // The row of the owner's task at the current index; for an id that is not an owner, the row of the id
    // already in `row`. False, `row` untouched, when there is no such row.
    bool getOwnerTaskInfo(int ownerId, LoopTaskDbInfo& row) const;
    // Takes the owner's task at the current index. Refused (false) when canAcceptLoopTask says no, for an id
    // that is not an owner, a finished owner, or a task without a row.
    bool acceptLoopTask(int ownerId);
    // Hands in the completed task of the current owner and moves to the next index; after the fifth the owner
    // is finished and paid. False, with nothing changed, for another owner or a task not completed.
    bool commitLoopTask(int ownerId);
    // The owner's five tasks are done today; true for an id that is not an owner.
    bool isCompleteLoopTasks(int ownerId) const;
    // What showLoopTask shows for the owner; false for a non-owner, a finished owner, or an owner without a
    // task row at the current index (logged).
    bool getLoopTaskInfo(int ownerId, LoopTaskInfo& info) const;
    // The owner's task in the task popup (KivLoopTaskLayer); nothing where getLoopTaskInfo gives false. A new
    // day reshuffles first, as for the list: task givers on the map open their popup directly.
    void showLoopTask(int ownerId);
    // Reshuffles when a new day of the device clock has begun since the last refresh, then shows the owner
    // list (KivLoopTaskListLayer).
    void showLoopTaskList();
    // Counts an event of the accepted task's condition and value; the task is completed once the count
    // reaches the needed amount.
    void onGameEventNotify(GameEventType type, int value, int count);
    // A new day: nothing accepted, index 0, every owner unfinished with its first five tasks shuffled.
    void reset();
    // Shuffles five ids by five keys of 0 to 999 drawn from the game's generator, with a bubble sort that
    // keeps the order of equal keys.
    static void mixTasks(unsigned* ids);
    // When the next daily refresh is due (the refresh timer's last time plus a day).
    unsigned getNextUpdateTime() const { return m_updateTime.getNextTime(); }
    const UpdateTime& getUpdateTime() const { return m_updateTime; }

    // --- state, for the screens and tests
    unsigned getOwnerId(int slot) const;
    // The owner's task ids in their order of the day (five, 0 for none); null for a non-owner.
    const unsigned* getOwnerTaskIds(int ownerId) const;
    int getCurrentTaskIndex() const { return m_currentTaskIndex; }
    int getProgress() const { return m_progress; }
    int getStatus() const { return m_status; }

    void doSave(SaveFile* file) override;
    void doLoad();

    LoopTaskManager(const LoopTaskManager&) = delete;
    LoopTaskManager& operator=(const LoopTaskManager&) = delete;

private:
    LoopTaskManager();
    ~LoopTaskManager() override = default;

    // reset() once the refresh timer says a new local day has begun.
    void refreshIfNewDay();
    // The owner's place among the five, or -1.
    int slotOf(int ownerId) const;
    unsigned taskIdAt(int slot) const;

    unsigned m_ownerIds[kOwnerCount] = {};
    bool m_finished[kOwnerCount] = {};
    unsigned m_taskIds[kOwnerCount][kTaskCount] = {};
    unsigned m_currentOwnerId = 0;
    int m_currentTaskIndex = 0;
    int m_progress = 0;
    int m_status = LOOP_TASK_NONE;
    LoopTaskDbInfo m_currentTask;
    UpdateTime m_updateTime;
};
