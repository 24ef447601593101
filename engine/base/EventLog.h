#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ox {

// The stream of observable events: scene changes, music and sounds, host calls, analytics events, save-file
// writes, errors. Engine services and the game's bridges report here; the runner prints every event as one
// line
// "<category> <text>" and tests read the recorded list.
namespace EventLog {

struct Event {
    std::string category;  // "scene", "music", "sound", "host", "analytics", "save", "error", ...
    std::string text;
};

using Listener = std::function<void(const Event&)>;

void emit(const std::string& category, const std::string& text);
// Every event since the last clear().
const std::vector<Event>& recorded();
void clear();
// Replaces the listener (null for none); returns the previous one.
Listener setListener(Listener listener);
// Recorded events of one category, in order.
std::vector<std::string> texts(const std::string& category);

}  // namespace EventLog
}  // namespace ox
