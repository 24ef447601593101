#pragma once

#include <string>
#include <vector>

namespace orvix::host {

// Named actions a runner script starts with `call <name>`: they put up screens that no scene of the game
// opens yet, so scripts can tap them. Each reports what the player chose as an event line (category "hook").
struct DebugHook {
    const char* name;
    const char* what;
    // Empty when the hook ran; otherwise why it could not.
    std::string (*run)();
};

const std::vector<DebugHook>& debugHooks();
// Null for an unknown name.
const DebugHook* findDebugHook(const std::string& name);

}  // namespace orvix::host
