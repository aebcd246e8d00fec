/*
 * Holds the player's age and tells listeners when it changes; the advert service object listens in
 * order to send a new request configuration. An engine reset clears both the age and the
 * listeners.
 */
#include "game/PluginInterface/Consent/AgeVerification.h"

#include <vector>

#include "engine/core/Engine.h"

namespace
{
struct AgeState
{
    int selectedAge = 0;
    std::vector<std::function<void()>> listeners;
};

AgeState& State()
{
    static AgeState state;
    return state;
}

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { State() = AgeState{}; }), true);
} // namespace

int AgeVerification::SelectedAge()
{
    return State().selectedAge;
}

void AgeVerification::SetSelectedAge(int _age)
{
    // An unchanged age tells nobody: the age starts at 0, so a first call with 0 is silent.
    if (State().selectedAge == _age)
        return;
    State().selectedAge = _age;
    // Walked as a copy, so a listener may add another without upsetting the loop.
    auto listeners = State().listeners;
    for (auto& listener : listeners)
        if (listener)
            listener();
}

void AgeVerification::AddListenerSelectedAgeChanged(std::function<void()> _listener)
{
    State().listeners.push_back(std::move(_listener));
}
