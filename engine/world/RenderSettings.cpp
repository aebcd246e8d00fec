/*
 * Keeps the ambient colour and a count of environment updates in one static state that an engine
 * reset puts back to its defaults.
 */
#include "engine/world/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine
{
namespace
{
struct RenderSettingsState
{
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
    int environmentUpdates = 0;
};

RenderSettingsState& State()
{
    static RenderSettingsState state;
    return state;
}

const bool registered = []
{
    Engine::AddResetHook([] { RenderSettings::Reset(); });
    return true;
}();
} // namespace

Color RenderSettings::ambientLight()
{
    return State().ambient;
}
void RenderSettings::SetAmbientLight(Color _color)
{
    State().ambient = _color;
}
void RenderSettings::UpdateEnvironment()
{
    // Only the count changes here; no lighting is computed.
    ++State().environmentUpdates;
}
int RenderSettings::environmentUpdateCount()
{
    return State().environmentUpdates;
}
void RenderSettings::Reset()
{
    // Assigning a fresh state restores the initial ambient colour and a zero count together.
    State() = RenderSettingsState{};
}

} // namespace engine
