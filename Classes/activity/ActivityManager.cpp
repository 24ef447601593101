/*
 * Owns the daily activities and their contribution meter, and drives them from the frame tick.
 * Nothing is made until an internet time is known; then each table row becomes an activity through
 * createActivity, and the meter is built last, over the finished list. After that, update compares
 * the stored day with the present one about once a second and resets everything when the day
 * differs. Game events and award queries simply walk the list in table order.
 */
#include "activity/ActivityManager.h"

#include <cstring>
#include <ctime>

#include "Helper.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityContribution.h"
#include "activity/ActivityEscort.h"
#include "activity/ActivityKill.h"
#include "activity/ActivityPractice.h"
#include "activity/ActivityQA.h"
#include "activity/ActivityTreasureBowl.h"
#include "activity/ActivityTrust.h"
#include "base/Log.h"

namespace {

ActivityManager* g_instance = nullptr;
// Outlives the manager: deleteInstance does not clear it, so a maker set earlier also serves the
// next instance.
ActivityManager::ActivityMaker g_maker;

template <class Activity>
std::unique_ptr<ActivityBase> make() {
    return std::make_unique<Activity>();
}

// The class of each activity id.
struct ActivityClass {
    const char* id;
    std::unique_ptr<ActivityBase> (*make)();
};
const ActivityClass kActivityClasses[] = {
    {"ActivityQA", &make<ActivityQA>},
    {"ActivityTrust", &make<ActivityTrust>},
    {"ActivityTreasureBowl", &make<ActivityTreasureBowl>},
    {"ActivityPractice", &make<ActivityPractice>},
    {"ActivityEscort", &make<ActivityEscort>},
    {"ActivityKill", &make<ActivityKill>},
};

}  // namespace

ActivityManager* ActivityManager::createInstance() {
    if (!g_instance)
        g_instance = new ActivityManager();
    return g_instance;
}

ActivityManager* ActivityManager::getInstance() {
    return g_instance;
}

void ActivityManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void ActivityManager::setActivityMaker(ActivityMaker maker) {
    g_maker = std::move(maker);
}

ActivityManager::ActivityManager() {
    // The day starts now when the time is known already, so the meter made here keeps today as its reset.
    m_dayStamp = Helper::getInternetTime();
    initActivities();
}

ActivityManager::~ActivityManager() {
    // The meter sums the activities: it goes first.
    m_contribution.reset();
    m_activities.clear();
}

std::unique_ptr<ActivityBase> ActivityManager::createActivity(const ActivityMainDbInfo& row) {
    // A set maker decides alone; its null result does not fall back to the class table.
    if (g_maker)
        return g_maker(row);
    for (const ActivityClass& activity : kActivityClasses)
        if (std::strcmp(row.activityId, activity.id) == 0)
            return activity.make();
    ox::logError("ActivityManager: table \"activity\" row \"%s\" names no activity; skipped", row.activityId);
    return nullptr;
}

void ActivityManager::initActivities() {
    // Called again from each one-second check, so it must return at once when the work is done or
    // the time is still unknown.
    if (m_initialized || !m_activities.empty() || Helper::getInternetTime() == 0)
        return;
    // Set before the query, so an empty or failed read is not repeated. The meter is still made in
    // that case, over an empty list.
    m_initialized = true;
    std::vector<ActivityMainDbInfo> rows;
    ActivityMainDb::loadActivityMainDbInfo(rows);
    for (const ActivityMainDbInfo& row : rows) {
        std::unique_ptr<ActivityBase> activity = createActivity(row);
        if (!activity)
            continue;
        // The activity's constructor, including its loading, has already run by now without the
        // row.
        activity->setActivityDbInfo(row);
        m_activities.push_back(std::move(activity));
    }
    m_contribution = std::make_unique<ActivityContribution>(*this);
    m_contribution->setInternetTime(m_dayStamp);
}

// The meter goes after the activities it sums.
void ActivityManager::resetActivities() {
    for (const auto& activity : m_activities)
        activity->reset();
    if (m_contribution)
        m_contribution->reset();
}

void ActivityManager::update(float dt) {
    m_elapsed += dt;
    if (m_dayStamp == 0)
        m_dayStamp = Helper::getInternetTime();
    // While no time is known the elapsed seconds keep adding up, so after a wait of over a second
    // the activities are made in the very frame the time arrives.
    if (!(m_elapsed > 1.0f) || m_dayStamp == 0)
        return;
    initActivities();
    m_elapsed = 0;
    const unsigned now = Helper::getInternetTime();
    // Tested for difference, not for growth, because the day of the year falls back to 0 on 1
    // January.
    if (Helper::getLocalTime(m_dayStamp).tm_yday != Helper::getLocalTime(now).tm_yday) {
        // Moved on before the reset, so code run by the reset already reads the new day from
        // getDayStamp, and the next check does not reset again.
        m_dayStamp = now;
        resetActivities();
    }
}

void ActivityManager::onGameEventNotify(GameEventType type, int param, int count) {
    for (const auto& activity : m_activities)
        activity->onGameEventNotify(type, param, count);
}

ActivityBase* ActivityManager::getActivity(const char* id) const {
    if (!id)
        return nullptr;
    for (const auto& activity : m_activities)
        if (std::strcmp(activity->getActivityDbInfo().activityId, id) == 0)
            return activity.get();
    return nullptr;
}

void ActivityManager::getActivities(std::vector<ActivityBase*>& out) const {
    out.clear();
    for (const auto& activity : m_activities)
        out.push_back(activity.get());
}

void ActivityManager::setAllActivityInfoChangeEventNULL() {
    for (const auto& activity : m_activities)
        activity->setActivityInfoChangeEvent(nullptr);
}

bool ActivityManager::hasReceivableAwards() const {
    for (const auto& activity : m_activities)
        if (activity->hasReceivableAwards())
            return true;
    return m_contribution && m_contribution->hasReceivableAwards();
}
