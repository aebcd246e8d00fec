/*
 * Keeps two saved nitro states in plain fields for other code to read. Awake copies the super
 * state once and starts a coroutine that compares the saved end date with the clock on each pass;
 * ToggleSuperNitro later writes the field and the save together.
 */
#include "game/Scripts/Gameplay/NitroManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Utility/WaitForSecondsRealtimeCacheable.h"

NitroManager* NitroManager::Instance = nullptr;

namespace
{
engine::ComponentRegistration<NitroManager> registration("NitroManager");

// The comma expression gives the bool its value, so the hook is added during static
// initialisation.
[[maybe_unused]] const bool resetHooked =
    (engine::Engine::AddResetHook([] { NitroManager::Instance = nullptr; }), true);
} // namespace

NitroManager::NitroManager() = default;
NitroManager::~NitroManager() = default;

void NitroManager::Awake()
{
    Instance = this;
    // Made before the coroutine starts, because its loop uses this object at every wait.
    oneSecond = std::make_unique<WaitForSecondsRealtimeCacheable>(1.0f);
    SuperNitroActive = SaveData::SuperNitroActive();
    StartCoroutine(RefreshUnlimitedNitro());
}

void NitroManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

engine::TimeSpan NitroManager::UnlimitedNitroTimeRemaining() const
{
    return SaveData::UnlimitedNitroEndDate() - engine::DateTime::Now();
}

void NitroManager::ToggleSuperNitro(bool _available)
{
    SuperNitroActive = _available;
    SaveData::SetSuperNitroActive(_available);
}

engine::Coroutine NitroManager::RefreshUnlimitedNitro()
{
    while (true)
    {
        // The record serves local time; the smallest date (the default) is never later than now.
        UnlimitedNitroActive = SaveData::UnlimitedNitroEndDate() > engine::DateTime::Now();
        co_await oneSecond->Start();
    }
}
