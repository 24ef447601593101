#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "GameEventCenter.h"
#include "activity/ActivityMainDb.h"

class ActivityBase;
class ActivityContribution;

// The daily activities (escort, level challenge, practice, quiz, treasure bowl, commission) and their shared
// contribution meter. A game-scene singleton, not persistent itself: the activities and the meter save their
// own keys. They are made from the "activity" rows in the first second with a known internet time (or at
// construction when one is known), and from then on live as long as the manager; a new local day of the
// internet time resets them all once. Hears every game event second, after the story.
class ActivityManager final {
public:
    // Builds the activity a row names; null for a row that names none. Tests put their own in place of the
    // game's classes; an empty maker brings the game's back.
    using ActivityMaker = std::function<std::unique_ptr<ActivityBase>(const ActivityMainDbInfo& row)>;

    static ActivityManager* createInstance();
    static ActivityManager* getInstance();
    static void deleteInstance();
    static void setActivityMaker(ActivityMaker maker);

    // The per-frame tick; once a second it makes the activities when there are none yet and looks for a new
    // local day.
    void update(float dt);
    // Passes the event to every activity in table order.
    void onGameEventNotify(GameEventType type, int param, int count);

    // The activity class of a row's id ("ActivityQA", "ActivityTrust", "ActivityTreasureBowl",
    // "ActivityPractice", "ActivityEscort", "ActivityKill"), loading its keys; null for any other id.
    static std::unique_ptr<ActivityBase> createActivity(const ActivityMainDbInfo& row);

    // The first activity with that id; null when none (also before the activities are made).
    ActivityBase* getActivity(const char* id) const;
    // Replaces `out` with the activities in table order.
    void getActivities(std::vector<ActivityBase*>& out) const;
    // Null before the activities are made.
    ActivityContribution* getActivityContribution() const { return m_contribution.get(); }
    // Clears the info-change listener of every activity.
    void setAllActivityInfoChangeEventNULL();
    // An activity has an award to take, or else the meter has.
    bool hasReceivableAwards() const;

    // Internet time of the current day; 0 until one is known.
    unsigned getDayStamp() const { return m_dayStamp; }

    ActivityManager(const ActivityManager&) = delete;
    ActivityManager& operator=(const ActivityManager&) = delete;

private:
    ActivityManager();
    ~ActivityManager();

    // Reads the rows and makes the activities and the meter, once, when an internet time is known.
    void initActivities();
    void resetActivities();

    std::vector<std::unique_ptr<ActivityBase>> m_activities;
    std::unique_ptr<ActivityContribution> m_contribution;
    unsigned m_dayStamp = 0;
    float m_elapsed = 0;
    // The rows were read: a table without activities is not read again every second.
    bool m_initialized = false;
};
