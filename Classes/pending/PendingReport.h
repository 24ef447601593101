#pragma once

#include <string>

// The one way the game reaches a class that is not part of it yet. Each such class has one function of its
// own in the file of its area (pending/Pending<Area>.h, or a LaterLink of the area); the function reports every
// request it gets in the event log and gives the neutral answer (no node, false, "locked"). When the class is
// built, its function goes and the callers call the class.
namespace pending {

// The two requests every game-scene singleton gets.
enum class Singleton {
    Create,  // createInstance()
    Delete,  // deleteInstance()
};

// The same for the singletons the global tick calls once a frame.
enum class TimedSingleton {
    Create,  // createInstance()
    Delete,  // deleteInstance()
    Update,  // update(dt), once a frame
};

// One event line "<call> not built" under the area's category, e.g. "world WorldLayer::create() not built".
void report(const char* area, const std::string& call);
// The same for calls made every frame, reported once per game scene so they do not flood the log.
void reportOncePerGame(const char* area, const std::string& call);
// A new game scene: every per-frame call is reported again.
void resetOncePerGame();

void report(const char* area, const char* className, Singleton request);
void report(const char* area, const char* className, TimedSingleton request);

}  // namespace pending
