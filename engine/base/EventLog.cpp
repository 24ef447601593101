/*
 * Keeps a process-wide list of events and passes each new one to a single optional listener. One
 * mutex guards appending, clearing, filtering and replacing the listener.
 */
#include "base/EventLog.h"

#include <mutex>

namespace ox::EventLog {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::vector<Event>& events() {
    static std::vector<Event> e;
    return e;
}
Listener& listener() {
    static Listener l;
    return l;
}
}  // namespace

// The listener runs with the lock held, so it must not call back into `emit`, `clear`, `texts` or
// `setListener`: the mutex is not recursive.
void emit(const std::string& category, const std::string& text) {
    // The save writer thread reports too.
    std::lock_guard<std::mutex> guard(lock());
    events().push_back(Event{category, text});
    if (listener())
        listener()(events().back());
}

const std::vector<Event>& recorded() {
    return events();
}

void clear() {
    std::lock_guard<std::mutex> guard(lock());
    events().clear();
}

Listener setListener(Listener l) {
    std::lock_guard<std::mutex> guard(lock());
    Listener old = std::move(listener());
    listener() = std::move(l);
    return old;
}

// Returns copies, which stay valid after a later `clear`.
std::vector<std::string> texts(const std::string& category) {
    std::lock_guard<std::mutex> guard(lock());
    std::vector<std::string> out;
    for (const auto& e : events())
        if (e.category == category)
            out.push_back(e.text);
    return out;
}

}  // namespace ox::EventLog
