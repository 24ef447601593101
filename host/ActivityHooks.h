#pragma once

#include <string>

// The daily activity screens for the runner's `call` step (rows of the table in DebugHooks.cpp): the list
// and the detail popup, over the running scene at z-order 100, as the game will open them. Outside a game
// scene they make the player state, the story, the reference economy and the activity manager (as the game
// scene would); while no internet time is known they show the internet-time gate instead, as a daily
// feature does.
namespace orvix::host::activity {

// The activity list ("activity_list"); reports "activity list shown: <n> activities, contribution <t>".
std::string showActivityList();
// The detail popup of the escort; reports "activity details of ActivityEscort shown".
std::string showActivityDetail();

// The activity's own screen, opened as its card's join button opens it; reports "activity screen of <id>
// opened" when one was added.
std::string openActivity(const char* activityId);

}  // namespace orvix::host::activity
