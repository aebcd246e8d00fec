/*
 * Moves the shared frame clock on by one step, or puts it back to its starting values.
 */
#include "engine/core/Time.h"

namespace engine
{

void Time::Advance(double _unscaledDelta)
{
    // Written as a negation so that NaN also becomes zero instead of spoiling both running totals.
    if (!(_unscaledDelta >= 0.0))
        _unscaledDelta = 0.0;
    unscaledDelta = _unscaledDelta;
    delta = _unscaledDelta * scale;
    scaledTime += delta;
    unscaledTotal += unscaledDelta;
    ++frames;
}

void Time::Reset()
{
    delta = unscaledDelta = 0.0;
    scale = 1.0f;
    scaledTime = unscaledTotal = levelLoadTime = 0.0;
    frames = 0;
    targetRate = -1;
    renderInterval = 1;
}

} // namespace engine
