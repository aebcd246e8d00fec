#pragma once
#include <vector>

namespace engine
{

class Fields;

// One key of a track: the property's value at a time. The value has as many numbers as the property
// needs (1 for active, alpha and fill; 2 or 3 for positions, scales and rotations; 3 or 4 for colours).
struct AnimationKeyframe
{
    float time = 0.0f;
    std::vector<float> value;

    void Reflect(Fields& _fields);
};

} // namespace engine
