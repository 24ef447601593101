#pragma once

class ActivityBase;
class ActivityResetEvent;

// What the activity screens share in reaching their activity.
namespace activityui {

// The activity of that id as the class the screen expects; null without the manager, before the activities
// are made (no internet time yet) or for another class.
template <class Activity>
Activity* find(const char* id);
ActivityBase* findBase(const char* id);

template <class Activity>
Activity* find(const char* id) {
    return dynamic_cast<Activity*>(findBase(id));
}

// Registers the screen as the activity's reset listener; nothing for no activity.
void listenToReset(ActivityBase* activity, ActivityResetEvent* screen);
// A screen going away: clears the activity's reset listener when it is still that screen. The manager may
// be gone already (the game scene tears it down before its children), and the activity with it.
void stopListeningToReset(const char* id, ActivityBase* activity, ActivityResetEvent* screen);
// Tells the activity's info-change listener (the activity list), when there is one.
void tellInfoChange(ActivityBase* activity);

}  // namespace activityui
