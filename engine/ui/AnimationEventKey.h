#pragma once
#include <string>

namespace engine
{

class Fields;

// A named operation a clip calls at a time, with an int argument, on the animated object's components.
struct AnimationEventKey
{
    float time = 0.0f;
    std::string function;
    int intParameter = 0;

    void Reflect(Fields& _fields);
};

} // namespace engine
