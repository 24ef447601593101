/*
 * Runs a daily cycle of tasks: accept one, count matching game events until it is completed, hand
 * it in, move to the next index, and pay through ReputationManager after the fifth. The status
 * drives this: NONE to ACCEPTED in acceptLoopTask, to COMPLETED in onGameEventNotify, and back to
 * NONE in commitLoopTask. Owners and their task ids sit in parallel arrays indexed by slot, and
 * the current index is common to all slots. Construction fills these from the tables first and
 * then lays the saved state over them. The show methods turn the day before they read anything.
 */
#include "reputation/LoopTaskManager.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "GameScene.h"
#include "Helper.h"
#include "TextDb.h"
#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "reputation/KivLoopTaskLayer.h"
#include "reputation/KivLoopTaskListLayer.h"
#include "reputation/ReputationManager.h"
#include "save/SaveFile.h"

namespace {

LoopTaskManager* g_instance = nullptr;

constexpr int kKeyRange = 1000;

// The popup's live instance, or a new one put on the game scene's popup layer, where it stays (hidden while
// not wanted) for the rest of the game. Null without a game scene.
template <class Popup>
Popup* livePopup() {
    if (Popup* popup = Popup::getInstance())
        return popup;
    GameScene* game = GameScene::getInstance();
    ox::Layer* popups = game ? game->getCustomLayer() : nullptr;
    if (!popups) {
        ox::logError("LoopTaskManager: no game scene to show the loop tasks on");
        return nullptr;
    }
    Popup* popup = Popup::layer();
    if (popup)
        popups->addChild(popup);
    return popup;
}

void report(const std::string& what) {
    ox::EventLog::emit("looptask", what);
}

std::string taskName(unsigned taskId, unsigned ownerId) {
    return "task " + std::to_string(taskId) + " of owner " + std::to_string(ownerId);
}

void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

}  // namespace

LoopTaskManager* LoopTaskManager::createInstance() {
    if (!g_instance)
        g_instance = new LoopTaskManager();
    return g_instance;
}

LoopTaskManager* LoopTaskManager::getInstance() {
    return g_instance;
}

void LoopTaskManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

LoopTaskManager::LoopTaskManager() {
    m_updateTime.setInterval(kRefreshInterval);
    // The order matters: reset fills the owner table that doLoad checks the saved owner against,
    // and its shuffled ids stay in place where the save has none. The other way round, reset would
    // wipe the loaded state.
    reset();
    doLoad();
}

// --- owners and tasks

int LoopTaskManager::slotOf(int ownerId) const {
    // Unused slots hold 0, so without this guard owner id 0 would match the first empty slot.
    if (ownerId <= 0)
        return -1;
    for (int slot = 0; slot < kOwnerCount; ++slot)
        if (m_ownerIds[slot] == static_cast<unsigned>(ownerId))
            return slot;
    return -1;
}

unsigned LoopTaskManager::taskIdAt(int slot) const {
    // 0 doubles as "no task", and getOwnerTaskInfo refuses it without asking the database. The
    // slot has no upper check here because it comes from slotOf, which stays below kOwnerCount.
    if (slot < 0 || m_currentTaskIndex < 0 || m_currentTaskIndex >= kTaskCount)
        return 0;
    return m_taskIds[slot][m_currentTaskIndex];
}

unsigned LoopTaskManager::getOwnerId(int slot) const {
    return slot >= 0 && slot < kOwnerCount ? m_ownerIds[slot] : 0;
}

const unsigned* LoopTaskManager::getOwnerTaskIds(int ownerId) const {
    const int slot = slotOf(ownerId);
    return slot < 0 ? nullptr : m_taskIds[slot];
}

bool LoopTaskManager::isLoopTaskOwner(int ownerId) const {
    return slotOf(ownerId) >= 0;
}

bool LoopTaskManager::canAcceptLoopTask(int ownerId) const {
    // The current owner stays set between its tasks, so from the first acceptance until the fifth
    // hand-in or a reset other owners are refused, and this one is open only while the status is
    // NONE.
    if (ownerId > 0 && static_cast<unsigned>(ownerId) == m_currentOwnerId)
        return m_status == LOOP_TASK_NONE;
    return m_currentOwnerId == 0;
}

bool LoopTaskManager::isCompleteLoopTasks(int ownerId) const {
    const int slot = slotOf(ownerId);
    return slot < 0 || m_finished[slot];
}

bool LoopTaskManager::getOwnerTaskInfo(int ownerId, LoopTaskDbInfo& row) const {
    const int slot = slotOf(ownerId);
    const unsigned id = slot < 0 ? row.id : taskIdAt(slot);
    return id != 0 && LoopTaskDb::loadLoopTaskDbInfo(id, row);
}

bool LoopTaskManager::getLoopTaskInfo(int ownerId, LoopTaskInfo& info) const {
    const int slot = slotOf(ownerId);
    if (slot < 0 || m_finished[slot])
        return false;
    LoopTaskDbInfo row;
    if (!getOwnerTaskInfo(ownerId, row)) {
        ox::logError("LoopTaskManager: %s: \"loop_task\" has no row %u, task %d of owner %d",
                     LoopTaskDb::kDbName, taskIdAt(slot), m_currentTaskIndex + 1, ownerId);
        return false;
    }
    // The status belongs to whichever owner is current, so canCommit and isAccepted also need this
    // owner to be that one. For another owner while one is current, all three flags come out
    // false.
    const bool current = m_currentOwnerId == static_cast<unsigned>(ownerId);
    info = LoopTaskInfo();
    info.ownerId = static_cast<unsigned>(ownerId);
    info.taskId = row.id;
    Helper::copyTextField(info.description, row.description);
    info.canCommit = current && m_status == LOOP_TASK_COMPLETED;
    info.isAccepted = current && m_status == LOOP_TASK_ACCEPTED;
    info.canAccept = canAcceptLoopTask(ownerId);
    if (info.isAccepted)
        Helper::copyTextField(info.title,
                              formatTextString("%s(%s)", row.title, TextDb::getText("hasAccepted").c_str()));
    else
        Helper::copyTextField(info.title, row.title);
    return true;
}

bool LoopTaskManager::acceptLoopTask(int ownerId) {
    if (!isLoopTaskOwner(ownerId) || isCompleteLoopTasks(ownerId) || !canAcceptLoopTask(ownerId))
        return false;
    // The row goes into a local first and the members are written only after it loads, so a
    // refused acceptance leaves the current task and its progress as they were.
    LoopTaskDbInfo row;
    if (!getOwnerTaskInfo(ownerId, row)) {
        ox::logError("LoopTaskManager: %s: \"loop_task\" has no row %u, task %d of owner %d; not accepted",
                     LoopTaskDb::kDbName, taskIdAt(slotOf(ownerId)), m_currentTaskIndex + 1, ownerId);
        return false;
    }
    m_status = LOOP_TASK_ACCEPTED;
    m_currentOwnerId = static_cast<unsigned>(ownerId);
    m_currentTask = row;
    m_progress = 0;
    report(taskName(row.id, m_currentOwnerId) + " accepted");
    return true;
}

bool LoopTaskManager::commitLoopTask(int ownerId) {
    if (ownerId <= 0 || static_cast<unsigned>(ownerId) != m_currentOwnerId || m_status != LOOP_TASK_COMPLETED)
        return false;
    // Reported before the state moves on, because m_currentTask is cleared below.
    report(taskName(m_currentTask.id, m_currentOwnerId) + " handed in");
    ++m_currentTaskIndex;
    m_progress = 0;
    m_status = LOOP_TASK_NONE;
    m_currentTask = LoopTaskDbInfo();
    // The fifth hand-in takes the index from 4 to 5, past the last task. Owner and index return to
    // 0, which lets another owner be chosen, and the finished flag is set before ReputationManager
    // is called, so a query made from there sees the owner as done.
    if (m_currentTaskIndex >= kTaskCount) {
        m_currentOwnerId = 0;
        m_currentTaskIndex = 0;
        const int slot = slotOf(ownerId);
        if (slot >= 0)
            m_finished[slot] = true;
        if (ReputationManager* reputation = ReputationManager::getInstance())
            reputation->finishLoopTasks(ownerId);
    }
    requestSave();
    return true;
}

void LoopTaskManager::onGameEventNotify(GameEventType type, int value, int count) {
    if (m_status != LOOP_TASK_ACCEPTED || type != m_currentTask.completeCondition ||
        value != m_currentTask.completeParam1)
        return;
    // Summed in 64 bits and clamped to the int range, since a large count could overflow an int.
    // With completeParam2 at 10, a progress of 7 and a count of 5 give 12, which is stored as it
    // is and completes the task.
    const long long progress = static_cast<long long>(m_progress) + count;
    m_progress = progress > INT_MAX ? INT_MAX : progress < INT_MIN ? INT_MIN : static_cast<int>(progress);
    if (m_progress < m_currentTask.completeParam2)
        return;
    m_status = LOOP_TASK_COMPLETED;
    report(taskName(m_currentTask.id, m_currentOwnerId) + " completed");
}

// --- the day

void LoopTaskManager::mixTasks(unsigned* ids) {
    int keys[kTaskCount];
    // The draw runs from 0 to 2147483647, so the quotient stays below 1 and the key below 1000; a
    // draw of 1073741824 gives 500.
    for (int& key : keys)
        key = static_cast<int>(static_cast<double>(ox::Random::lrand48()) / 2147483648.0 * kKeyRange);
    // Each pass carries the largest remaining key to position `pass`, and every key swap moves its
    // id with it. Keys 700, 20, 500, 20, 90 put the ids in the order second, fourth, fifth, third,
    // first.
    for (int pass = kTaskCount - 1; pass > 0; --pass) {
        for (int i = 0; i < pass; ++i) {
            if (keys[i] <= keys[i + 1])
                continue;
            std::swap(keys[i], keys[i + 1]);
            std::swap(ids[i], ids[i + 1]);
        }
    }
}

void LoopTaskManager::reset() {
    m_currentOwnerId = 0;
    m_currentTaskIndex = 0;
    m_progress = 0;
    m_status = LOOP_TASK_NONE;
    m_currentTask = LoopTaskDbInfo();
    std::vector<unsigned> owners;
    LoopTaskDb::loadOwnerIDs(owners);
    for (int slot = 0; slot < kOwnerCount; ++slot) {
        // Owners beyond the fifth row are ignored, and slots with no row hold 0 and keep five zero
        // task ids.
        m_ownerIds[slot] = slot < static_cast<int>(owners.size()) ? owners[static_cast<size_t>(slot)] : 0;
        m_finished[slot] = false;
        for (unsigned& id : m_taskIds[slot])
            id = 0;
        if (m_ownerIds[slot] == 0)
            continue;
        std::vector<unsigned> ids;
        LoopTaskDb::loadLoopTaskIDs(m_ownerIds[slot], ids, kTaskCount);
        for (size_t i = 0; i < ids.size(); ++i)
            m_taskIds[slot][i] = ids[i];
        mixTasks(m_taskIds[slot]);
    }
}

void LoopTaskManager::refreshIfNewDay() {
    if (!m_updateTime.update())
        return;
    reset();
    report("the tasks of the day are shuffled");
}

void LoopTaskManager::showLoopTask(int ownerId) {
    // A task giver on the map opens its task without the list, so the day turns here as well.
    refreshIfNewDay();
    LoopTaskInfo info;
    if (!getLoopTaskInfo(ownerId, info))
        return;
    if (KivLoopTaskLayer* popup = livePopup<KivLoopTaskLayer>())
        popup->showLoopTask(info);
}

void LoopTaskManager::showLoopTaskList() {
    refreshIfNewDay();
    if (KivLoopTaskListLayer* list = livePopup<KivLoopTaskListLayer>())
        list->setVisible(true);
}

// --- save

void LoopTaskManager::doSave(SaveFile* file) {
    if (!file)
        return;
    std::vector<unsigned> finished;
    std::vector<unsigned> taskIds;
    // Slots are written, not owner ids: the task ids go out slot by slot as one list of 25, in the
    // order doLoad reads them back.
    for (int slot = 0; slot < kOwnerCount; ++slot) {
        finished.push_back(m_finished[slot] ? 1u : 0u);
        for (unsigned id : m_taskIds[slot])
            taskIds.push_back(id);
    }
    file->setUintItem("LoopTaskUpdateTime", m_updateTime.getLastTime());
    file->setUintItem("CurrentOwnerId", m_currentOwnerId);
    file->setUintItem("CurrentTaskIndex", static_cast<unsigned>(m_currentTaskIndex));
    file->setUintItem("LoopTaskParam", static_cast<unsigned>(m_progress));
    file->setUintItem("CurrentTaskId", m_currentTask.id);
    file->setUintItem("LoopTaskStatus", static_cast<unsigned>(m_status));
    file->setStringItem("LoopTaskOwnerComplete", SaveFile::combineUintValues(finished));
    file->setStringItem("LoopTaskIds", SaveFile::combineUintValues(taskIds));
}

void LoopTaskManager::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    m_updateTime.setLastTime(file->getUintItem("LoopTaskUpdateTime"));
    const unsigned owner = file->getUintItem("CurrentOwnerId");
    const unsigned index = file->getUintItem("CurrentTaskIndex");
    const unsigned status = file->getUintItem("LoopTaskStatus");
    m_progress = static_cast<int>(file->getUintItem("LoopTaskParam"));
    const std::vector<unsigned> finished =
        SaveFile::splitUnitValue(file->getStringItem("LoopTaskOwnerComplete").c_str());
    // Bounded by both the list and the array, so a short list leaves the rest as reset made it and
    // a long one is cut.
    for (size_t slot = 0; slot < finished.size() && slot < static_cast<size_t>(kOwnerCount); ++slot)
        m_finished[slot] = finished[slot] != 0;
    const std::vector<unsigned> taskIds =
        SaveFile::splitUnitValue(file->getStringItem("LoopTaskIds").c_str());
    // The flat position splits into slot and place: item 7 goes to slot 1, place 2.
    for (size_t i = 0; i < taskIds.size() && i < static_cast<size_t>(kOwnerCount * kTaskCount); ++i)
        m_taskIds[i / kTaskCount][i % kTaskCount] = taskIds[i];

    // A slot edited by hand, or saved with other tables, cannot leave a task that never ends.
    const bool ownerKnown = owner == 0 || isLoopTaskOwner(static_cast<int>(owner));
    if (index >= static_cast<unsigned>(kTaskCount) || status > LOOP_TASK_COMPLETED || !ownerKnown ||
        (owner == 0 && status != LOOP_TASK_NONE)) {
        ox::logError(
            "LoopTaskManager: save items \"CurrentOwnerId\" %u, \"CurrentTaskIndex\" %u, \"LoopTaskStatus\" "
            "%u "
            "do not fit the tasks of %s; no task is current",
            owner, index, status, LoopTaskDb::kDbName);
        // Owner, index and status have not been assigned yet, so on a misfit they keep the values
        // from reset; only the progress, already read, has to be cleared. Finished flags and task
        // ids stay as loaded.
        m_progress = 0;
        return;
    }
    m_currentOwnerId = owner;
    m_currentTaskIndex = static_cast<int>(index);
    m_status = static_cast<int>(status);
    const unsigned taskId = file->getUintItem("CurrentTaskId");
    // An id of 0 is normal between tasks, where commitLoopTask has cleared the row; only an
    // accepted or completed task without a row is put back to NONE below.
    if (taskId != 0 && LoopTaskDb::loadLoopTaskDbInfo(taskId, m_currentTask))
        return;
    if (m_status != LOOP_TASK_NONE) {
        // The owner offers the task at this index again.
        ox::logError(
            "LoopTaskManager: save item \"CurrentTaskId\" %u has no row in \"loop_task\" of %s; the "
            "task is to be accepted again",
            taskId, LoopTaskDb::kDbName);
        m_status = LOOP_TASK_NONE;
        m_progress = 0;
    }
}
