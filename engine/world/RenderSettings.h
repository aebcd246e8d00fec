#pragma once
#include "engine/core/Color.h"

namespace engine
{

// Scene-wide drawing settings and switches the game flips; the desktop renderer honours what it can.
class RenderSettings
{
public:
    static Color ambientLight();
    static void SetAmbientLight(Color _color);

    // Recomputes the environment lighting of the active scene (counted, so tests can see it happen).
    static void UpdateEnvironment();
    static int environmentUpdateCount();

    static void Reset();
};

} // namespace engine
