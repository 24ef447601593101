/*
 * Writes requests to the event log, either each time or once per distinct text. The singleton
 * overloads build their text and pass it to one of these two routes.
 */
#include "pending/PendingReport.h"

#include <set>

#include "base/EventLog.h"

namespace pending {
namespace {

// A function-local static is created on first use and shared by every area until cleared.
std::set<std::string>& reportedThisGame() {
    static std::set<std::string> calls;
    return calls;
}

}  // namespace

void report(const char* area, const std::string& call) {
    ox::EventLog::emit(area, call + " not built");
}

void reportOncePerGame(const char* area, const std::string& call) {
    // insert().second is true only for a text not yet in the set; the area is not compared.
    if (reportedThisGame().insert(call).second)
        ox::EventLog::emit(area, call + " not built (each frame, reported once)");
}

void resetOncePerGame() {
    reportedThisGame().clear();
}

void report(const char* area, const char* className, Singleton request) {
    const std::string name(className);
    report(area, name + (request == Singleton::Create ? "::createInstance()" : "::deleteInstance()"));
}

void report(const char* area, const char* className, TimedSingleton request) {
    const std::string name(className);
    switch (request) {
        case TimedSingleton::Create:
            report(area, name + "::createInstance()");
            break;
        case TimedSingleton::Delete:
            report(area, name + "::deleteInstance()");
            break;
        // Only the per-frame request is limited; create and delete are logged each time.
        case TimedSingleton::Update:
            reportOncePerGame(area, name + "::update(dt)");
            break;
    }
}

}  // namespace pending
