#pragma once

#include <cstdint>
#include <memory>

#include "base/Clock.h"

namespace randomtest {

// The source's answer (a 48-bit state) whose lrand48() is `draw`.
inline uint64_t stateOfDraw(long draw) {
    return static_cast<uint64_t>(draw) << 17;
}

// The answer that makes Helper::randomIndex(n) give `index` (0 <= index < n): the middle of the index's share
// of the draws, so single-precision rounding cannot move it.
inline uint64_t indexRoll(int n, int index) {
    return stateOfDraw(static_cast<long>((index + 0.5) / n * 2147483648.0));
}

// The answer whose uniform value u in [0, 1) gives int(u x 100) == percent: a roll of 0 to 99.
inline uint64_t percentRoll(int percent) {
    return indexRoll(100, percent);
}

// A scripted source installed for the test's lifetime; each roll is queued as the rule that reads it names
// it. The game's generator comes back when it ends.
class ScriptedRolls {
public:
    ScriptedRolls() : m_source(std::make_shared<ox::ScriptedRandomSource>()) {
        ox::Random::setSource(m_source);
    }
    ~ScriptedRolls() { ox::Random::setSource(nullptr); }
    ScriptedRolls(const ScriptedRolls&) = delete;
    ScriptedRolls& operator=(const ScriptedRolls&) = delete;

    void index(int n, int index) { m_source->push(indexRoll(n, index)); }
    void percent(int percent) { m_source->push(percentRoll(percent)); }
    // A draw of lrand48() itself.
    void draw(long value) { m_source->push(stateOfDraw(value)); }
    // Rolls queued and not drawn yet.
    size_t pending() const { return m_source->pending(); }

private:
    std::shared_ptr<ox::ScriptedRandomSource> m_source;
};

}  // namespace randomtest
