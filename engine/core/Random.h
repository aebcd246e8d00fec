#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine
{

// The one source of chance. Seedable, and tests can queue exact values to come out next.
class Random
{
public:
    static void InitState(std::uint32_t _seed);
    // Uniform in [0, 1].
    static float value();
    // Uniform in [_min, _max], both ends included.
    static float Range(float _min, float _max);
    // Uniform in [_min, _max): the top is excluded, and _min comes back when the range is empty.
    static int Range(int _min, int _max);
    static Vector2 insideUnitCircle();

    // The next draws of value() / Range(float) return these values of [0, 1] (mapped onto the range).
    static void ForceNextValues(std::vector<float> _unitValues);
    // The next draws of Range(int) return these offsets from _min (clamped into the range).
    static void ForceNextInts(std::vector<int> _offsets);
    static void Reset();
};

} // namespace engine
