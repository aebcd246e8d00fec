/*
 * Draws random numbers from one shared generator, with two queues of forced results that are used
 * up first. Float draws and insideUnitCircle go through Draw01 and the float queue, while the
 * integer Range has a queue of its own. The state is built on first use from a fixed seed, so the
 * same calls give the same run.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <deque>
#include <random>

namespace engine
{
namespace
{
struct RandomState
{
    std::mt19937 engine{12345u};
    std::deque<float> forcedValues;
    std::deque<int> forcedInts;
};
RandomState& State()
{
    static RandomState s;
    return s;
}
float Draw01()
{
    RandomState& s = State();
    if (!s.forcedValues.empty())
    {
        float v = s.forcedValues.front();
        s.forcedValues.pop_front();
        return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
    // 24 random bits over 2^24 - 1 gives both ends.
    return static_cast<float>(s.engine() >> 8) / 16777215.0f;
}
} // namespace

void Random::InitState(std::uint32_t _seed)
{
    // Only the generator is reseeded; queued values stay until they are drawn or Reset clears
    // them.
    State().engine.seed(_seed);
}
float Random::value()
{
    return Draw01();
}

float Random::Range(float _min, float _max)
{
    return _min + (_max - _min) * Draw01();
}

int Random::Range(int _min, int _max)
{
    if (_max <= _min)
        return _min;
    RandomState& s = State();
    if (!s.forcedInts.empty())
    {
        int off = s.forcedInts.front();
        s.forcedInts.pop_front();
        // Widened so that _min plus a large offset cannot overflow before the clamp.
        long long v = static_cast<long long>(_min) + off;
        if (v < _min)
            v = _min;
        if (v > static_cast<long long>(_max) - 1)
            v = static_cast<long long>(_max) - 1;
        return static_cast<int>(v);
    }
    std::uniform_int_distribution<long long> d(_min, static_cast<long long>(_max) - 1);
    return static_cast<int>(d(s.engine));
}

Vector2 Random::insideUnitCircle()
{
    float angle = Draw01() * 6.28318530718f;
    // The square root spreads points evenly over the area; without it they would crowd at the
    // centre. The angle is drawn first, so queue forced values in that order.
    float radius = std::sqrt(Draw01());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

void Random::ForceNextValues(std::vector<float> _unitValues)
{
    for (float v : _unitValues)
        State().forcedValues.push_back(v);
}

void Random::ForceNextInts(std::vector<int> _offsets)
{
    for (int v : _offsets)
        State().forcedInts.push_back(v);
}

void Random::Reset()
{
    State().engine.seed(12345u);
    State().forcedValues.clear();
    State().forcedInts.clear();
}

} // namespace engine
