#pragma once
#include <string>
#include <string_view>

namespace engine
{

// What an animator is playing.
struct AnimatorStateInfo
{
    std::string name;
    int nameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;

    bool IsName(std::string_view _name) const { return !name.empty() && name == _name; }
};

} // namespace engine
