/*
 * Turns analytics calls into lines of text that are kept in memory and can be read back. Most
 * public methods build one line and hand it to record(), which emits it to the event log and
 * appends it to the list. Start, background, log and user level calls also update the one shared
 * State, which the getters read. Event and level calls without a name log an error and record
 * nothing.
 */
#include "analytics/MobClickCpp.h"

#include <cstdio>

#include "base/EventLog.h"
#include "base/Log.h"

namespace umeng {

namespace {

struct State {
    std::vector<std::string> calls;
    bool started = false;
    bool background = false;
    bool logEnabled = false;
    std::string appKey;
    std::string channel;
    std::string userLevel;
    unsigned long long ticks = 0;
};

// The single State is built on first use, so calls made during static initialisation also find it
// ready.
State& state() {
    static State s;
    return s;
}

// Null becomes an empty string, since building a std::string from null is undefined.
std::string text(const char* s) {
    return s ? s : "";
}

// %g keeps six significant digits and drops trailing zeros: 6.0 gives "6", 0.99 gives "0.99",
// 1234567 gives "1.23457e+06". Exact large amounts can't be read back from the text.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", v);
    return buf;
}

// Emits first, because the move into the list leaves `call` unspecified.
void record(std::string call) {
    ox::EventLog::emit("analytics", call);
    state().calls.push_back(std::move(call));
}

// A required name; false (with a log line) when it is missing.
bool named(const char* operation, const char* name) {
    if (name)
        return true;
    ox::logError("MobClickCpp::%s: no name given", operation);
    return false;
}

// Needs a non-null `eventId`, so callers go through named() first. A null label is left out;
// "event", "shop", "gold" gives "event shop gold".
std::string withLabel(const char* operation, const char* eventId, const char* label) {
    std::string call = std::string(operation) + " " + eventId;
    if (label)
        call += " " + std::string(label);
    return call;
}

// "sword", 2, 1.5 gives "sword amount=2 price=1.5"; a null item leaves the name empty.
std::string itemText(const char* item, int amount, double price) {
    return text(item) + " amount=" + std::to_string(amount) + " price=" + number(price);
}

}  // namespace

// Starting again replaces key and channel and clears the background flag; recorded calls, ticks
// and user level stay.
void MobClickCpp::startWithAppkey(const char* appKey, const char* channelId) {
    State& s = state();
    s.started = true;
    s.background = false;
    s.appKey = text(appKey);
    s.channel = text(channelId);
    // The application key stays out of the log: only whether one was given.
    record("startWithAppkey " + std::string(s.appKey.empty() ? "(no key)" : "(key set)") + " " + s.channel);
}

// Recorded as "startWithAppkey", with nothing to tell the two entry points apart.
void MobClickCpp::doNotCallItFromYourCode(const char* appKey, const char* channelId) {
    startWithAppkey(appKey, channelId);
}

void MobClickCpp::applicationDidEnterBackground() {
    state().background = true;
    record("applicationDidEnterBackground");
}

void MobClickCpp::applicationWillEnterForeground() {
    state().background = false;
    record("applicationWillEnterForeground");
}

void MobClickCpp::end() {
    state().started = false;
    record("end");
}

// The flag is only stored and reported; record() emits whatever its value.
void MobClickCpp::setLogEnabled(bool enabled) {
    state().logEnabled = enabled;
    record(std::string("setLogEnabled ") + (enabled ? "true" : "false"));
}

// Counts without recording, so regular ticks don't fill the list of calls.
void MobClickCpp::mainloop(float dt) {
    (void)dt;
    ++state().ticks;
}

void MobClickCpp::event(const char* eventId, const char* label) {
    if (named("event", eventId))
        record(withLabel("event", eventId, label));
}

void MobClickCpp::event(const char* eventId, const std::map<std::string, std::string>& attributes,
                        int counter) {
    if (!named("event", eventId))
        return;
    std::string call = std::string("event ") + eventId + " {";
    bool first = true;
    // The map iterates in key order, so equal attributes give equal text however they were
    // inserted: b=2 and a=1 with counter 3 end in "{a=1,b=2} counter=3". An empty map gives "{}".
    for (const auto& [key, value] : attributes) {
        if (!first)
            call += ",";
        call += key + "=" + value;
        first = false;
    }
    call += "}";
    // Zero counts as no counter and adds nothing; negative values are written.
    if (counter != 0)
        call += " counter=" + std::to_string(counter);
    record(std::move(call));
}

void MobClickCpp::beginEvent(const char* eventId, const char* label) {
    if (named("beginEvent", eventId))
        record(withLabel("beginEvent", eventId, label));
}

void MobClickCpp::endEvent(const char* eventId, const char* label) {
    if (named("endEvent", eventId))
        record(withLabel("endEvent", eventId, label));
}

void MobClickCpp::startLevel(const char* level) {
    if (named("startLevel", level))
        record(std::string("startLevel ") + level);
}

void MobClickCpp::finishLevel(const char* level) {
    if (named("finishLevel", level))
        record(std::string("finishLevel ") + level);
}

void MobClickCpp::failLevel(const char* level) {
    if (named("failLevel", level))
        record(std::string("failLevel ") + level);
}

void MobClickCpp::pay(double cash, int source, double coin) {
    record("pay cash=" + number(cash) + " source=" + std::to_string(source) + " coin=" + number(coin));
}

// The item form puts "item=" before the shared item text, while buy() and use() write that text
// straight after the verb.
void MobClickCpp::pay(double cash, int source, const char* item, int amount, double price) {
    record("pay cash=" + number(cash) + " source=" + std::to_string(source) +
           " item=" + itemText(item, amount, price));
}

void MobClickCpp::buy(const char* item, int amount, double price) {
    record("buy " + itemText(item, amount, price));
}

void MobClickCpp::use(const char* item, int amount, double price) {
    record("use " + itemText(item, amount, price));
}

void MobClickCpp::bonus(double coin, int source) {
    record("bonus coin=" + number(coin) + " source=" + std::to_string(source));
}

void MobClickCpp::bonus(const char* item, int amount, double price, int source) {
    record("bonus item=" + itemText(item, amount, price) + " source=" + std::to_string(source));
}

void MobClickCpp::setUserLevel(int level) {
    // The temporary string lives until the call returns, and the overload copies the text, so the
    // pointer is not kept.
    setUserLevel(std::to_string(level).c_str());
}

void MobClickCpp::setUserLevel(const char* level) {
    state().userLevel = text(level);
    record("setUserLevel " + state().userLevel);
}

// Refers to the live list: later calls show up in it, and may invalidate iterators or references
// to its elements. Copy it to compare before and after.
const std::vector<std::string>& MobClickCpp::recordedCalls() {
    return state().calls;
}
// Empties the list alone; flags, key, channel, user level and ticks carry over.
void MobClickCpp::clearRecordedCalls() {
    state().calls.clear();
}
bool MobClickCpp::isStarted() {
    return state().started;
}
bool MobClickCpp::isInBackground() {
    return state().background;
}
bool MobClickCpp::isLogEnabled() {
    return state().logEnabled;
}
const std::string& MobClickCpp::getAppKey() {
    return state().appKey;
}
const std::string& MobClickCpp::getChannel() {
    return state().channel;
}
const std::string& MobClickCpp::getUserLevel() {
    return state().userLevel;
}
unsigned long long MobClickCpp::getMainloopTicks() {
    return state().ticks;
}

}  // namespace umeng
