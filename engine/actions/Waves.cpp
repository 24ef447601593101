/*
 * Builds a wave action from its settings once the grid is known to hold at least one cell.
 */
#include "actions/Waves.h"

#include "base/Log.h"

namespace ox {

Waves* Waves::create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                     bool vertical) {
    return createObject<Waves>(duration, gridSize, waves, amplitude, horizontal, vertical);
}

bool Waves::init(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                 bool vertical) {
    // Written as a negated "at least 1" so that NaN fails too; 0.5 x 4 is refused, 1 x 1 passes.
    // Nothing is stored before this check.
    if (!(gridSize.width >= 1 && gridSize.height >= 1)) {
        logError("Waves: a grid of %g x %g has no cells", gridSize.width, gridSize.height);
        return false;
    }
    m_gridSize = gridSize;
    m_waves = waves;
    m_amplitude = amplitude;
    m_horizontal = horizontal;
    m_vertical = vertical;
    return initWithDuration(duration);
}

}  // namespace ox
