#pragma once

#include "actions/Action.h"
#include "base/Types.h"

namespace ox {

// The wave grid effect: the target's picture, cut into a grid, ripples in `waves` waves of `amplitude` points
// along the axes asked for. Headless, nothing is deformed; the action keeps what it was made with and how far
// through its duration it is, which is what the game and its tests can see.
class Waves final : public ActionInterval {
public:
    // Null (and a log line) for a grid without cells.
    static Waves* create(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                         bool horizontal, bool vertical);
    bool init(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
              bool vertical);

    const Size& getGridSize() const { return m_gridSize; }
    unsigned int getWaves() const { return m_waves; }
    float getAmplitude() const { return m_amplitude; }
    bool isHorizontal() const { return m_horizontal; }
    bool isVertical() const { return m_vertical; }
    // The fraction of the duration reached at the last step, 0 to 1.
    float getProgress() const { return m_progress; }

    void update(float t) override { m_progress = t; }

private:
    Size m_gridSize;
    unsigned int m_waves = 0;
    float m_amplitude = 0;
    bool m_horizontal = true;
    bool m_vertical = true;
    float m_progress = 0;
};

}  // namespace ox
