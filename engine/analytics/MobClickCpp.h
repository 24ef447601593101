#pragma once

#include <map>
#include <string>
#include <vector>

namespace umeng {

// Our stand-in for the usage-analytics library: the same static calls, no network. Each call is recorded in
// order as one readable text ("startLevel 1001", "event um_level {k=v,...}") and reported to the event log
// under "analytics"; tests read the texts back. The per-frame step is counted, not recorded. Null texts are
// taken as empty, except a null event id or level name, which logs and is dropped.
class MobClickCpp final {
public:
    MobClickCpp() = delete;

    // --- session
    static void startWithAppkey(const char* appKey, const char* channelId = nullptr);
    // The library's start call under the name the application uses; the same as startWithAppkey.
    static void doNotCallItFromYourCode(const char* appKey, const char* channelId);
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    static void end();
    static void setLogEnabled(bool enabled);
    // Called every frame by the application.
    static void mainloop(float dt);

    // --- events
    static void event(const char* eventId, const char* label = nullptr);
    static void event(const char* eventId, const std::map<std::string, std::string>& attributes,
                      int counter = 0);
    static void beginEvent(const char* eventId, const char* label = nullptr);
    static void endEvent(const char* eventId, const char* label = nullptr);

    // --- levels, money and items
    static void startLevel(const char* level);
    static void finishLevel(const char* level);
    static void failLevel(const char* level);
    static void pay(double cash, int source, double coin);
    static void pay(double cash, int source, const char* item, int amount, double price);
    static void buy(const char* item, int amount, double price);
    static void use(const char* item, int amount, double price);
    static void bonus(double coin, int source);
    static void bonus(const char* item, int amount, double price, int source);
    static void setUserLevel(int level);
    static void setUserLevel(const char* level);

    // --- what the stand-in saw
    static const std::vector<std::string>& recordedCalls();
    static void clearRecordedCalls();
    static bool isStarted();
    static bool isInBackground();
    static bool isLogEnabled();
    static const std::string& getAppKey();
    static const std::string& getChannel();
    static const std::string& getUserLevel();
    static unsigned long long getMainloopTicks();
};

}  // namespace umeng
