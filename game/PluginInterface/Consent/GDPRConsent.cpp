/*
 * Clears the region flag on an engine reset, so no earlier answer carries over.
 */
#include "game/PluginInterface/Consent/GDPRConsent.h"

#include "engine/core/Engine.h"

namespace
{
[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { GDPRConsent::IsInEU = false; }), true);
}
