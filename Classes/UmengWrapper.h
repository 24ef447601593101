#pragma once

#include <map>
#include <string>

// The game's one facade for usage analytics and remote configuration values. Level, money, item and player
// level reports go to the analytics library; named events and remote values go through the host. Every call
// comes from the main thread and keeps nothing.
class UmengWrapper final {
public:
    UmengWrapper() = delete;

    // Gives the library its per-frame step on the engine's scheduler and starts it with the application key
    // (the game_config setting "UmengAppKey") and the channel. Called once at the application's launch.
    static void init();
    // Nothing on this platform.
    static void updateConfig() {}
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    // Not called by the game.
    static void end();

    static void startLevel(const char* name);
    static void failLevel(const char* name);
    static void finishLevel(const char* name);
    static void buy(const char* item, int amount, double price);
    static void useItem(const char* item, int amount, double price);
    static void setUserLevel(int level);
    static void pay(double cash, int source, double coin);
    // Story reports are not sent on this platform.
    static void startStory(const char* /*name*/) {}
    static void finishStory(const char* /*name*/) {}

    // A named event with its values, sent through the host as the event name, the keys and the values (both
    // in key order; a null map sends two empty lists). The last argument is not used. When the host cannot
    // take it, the event is logged as failed and dropped.
    static void event(const char* name, std::map<std::string, std::string>* values, int counter = 0);

    // The remote configuration value of that name; "" when the host has none or cannot answer.
    static std::string getCustomProperty(const char* name);
};
