#pragma once

#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

class Role;

// The walker of one role: turns a path found over the role's map into a chain of timed moves, one per tile,
// facing each step, leaving a short ground effect behind on special ground and starting the hero's walking
// sound. Tiles are (column, row) with row 0 at the top. The role is walking exactly while a move tagged
// kMoveActionTag runs on it.
class Walk final : public ox::Ref {
public:
    static constexpr int kMoveActionTag = 31511486;
    static constexpr float kDefaultWalkSpeed = 0.0025f;
    // The ground effect a step leaves behind goes after this many seconds.
    static constexpr float kAreaEffectSeconds = 1.5f;

    // The role owns the walker; the walker does not own the role.
    static Walk* create(Role* role);

    // Searches a path from the role's tile. False when the search fails (a walk in progress goes on).
    // Otherwise the path replaces the old one (without its last tile when `near`), the first step starts at
    // once, and true; an empty path (an unreachable target included) lets a walk in progress end with its
    // current step.
    bool walkTo(const ox::Vec2& tile, bool near);
    // The next move of the path, or the end of the walk: idle, and the hero's walking sound stops.
    void walkNextStep();
    // Ends the walk at once: the pending step call-back finds the path done. The walking sound goes on.
    void stopWalk();
    // Seconds per point of distance.
    void setWalkSpeed(float secondsPerPoint) { m_speed = secondsPerPoint; }
    float getWalkSpeed() const { return m_speed; }
    bool isWalking() const;
    // The ground effect of the role's tile, left on the map for 1.5 s.
    void runDifferAreaAnimationWhenMove();

    const std::vector<ox::Vec2>& getPath() const { return m_path; }
    int getCurrentIndex() const { return m_index; }

    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    explicit Walk(Role* role) : m_role(role) {}

    Role* m_role = nullptr;
    std::vector<ox::Vec2> m_path;
    int m_index = -1;
    float m_speed = kDefaultWalkSpeed;
};
