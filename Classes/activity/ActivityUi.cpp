/*
 * Helpers through which the activity screens find their activity, attach to or detach from its
 * reset event and report a change to its info listener. Each accepts a missing activity, so the
 * callers need no check of their own.
 */
#include "activity/ActivityUi.h"

#include "activity/ActivityBase.h"
#include "activity/ActivityInfoChangeEvent.h"
#include "activity/ActivityManager.h"

namespace activityui {

ActivityBase* findBase(const char* id) {
    ActivityManager* manager = ActivityManager::getInstance();
    // A null here passes unchanged through the dynamic_cast in find, so one null check covers both
    // cases.
    return manager ? manager->getActivity(id) : nullptr;
}

void listenToReset(ActivityBase* activity, ActivityResetEvent* screen) {
    if (activity)
        activity->setActivityResetEvent(screen);
}

void stopListeningToReset(const char* id, ActivityBase* activity, ActivityResetEvent* screen) {
    // Compared before use: a manager made anew since holds other activities.
    if (activity && findBase(id) == activity && activity->getActivityResetEvent() == screen)
        activity->setActivityResetEvent(nullptr);
}

void tellInfoChange(ActivityBase* activity) {
    if (!activity)
        return;
    if (ActivityInfoChangeEvent* listener = activity->getActivityInfoChangeEvent())
        listener->onActivityInfoChange();
}

}  // namespace activityui
