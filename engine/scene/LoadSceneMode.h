#pragma once

namespace engine
{

enum class LoadSceneMode
{
    // Replaces every loaded scene; only objects marked to survive (DontDestroyOnLoad) are kept.
    Single,
    // Adds the scene next to the loaded ones.
    Additive
};

} // namespace engine
