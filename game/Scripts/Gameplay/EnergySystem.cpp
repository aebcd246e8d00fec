#include "game/Scripts/Gameplay/EnergySystem.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"

EnergySystem* EnergySystem::Instance = nullptr;

namespace
{
const engine::ComponentRegistration<EnergySystem> registration("EnergySystem");
const bool resetHooked = []
{
    engine::Engine::AddResetHook([] { EnergySystem::Instance = nullptr; });
    return true;
}();

engine::TimeSpan Period()
{
    return engine::TimeSpan::FromMinutes(EnergySystem::EnergyReplenishMinutes);
}

// The record serves local times; the arithmetic runs on UTC so that a daylight-saving change between
// two readings shifts nothing. The smallest and largest dates stay themselves.
engine::DateTime NextRegenUtc()
{
    return SaveData::EnergyNextRegenTime().ToUniversalTime();
}
} // namespace

void EnergySystem::Awake()
{
    Instance = this;
    CatchUp(engine::DateTime::UtcNow(), false, true);
    StartCoroutine(Regenerate());
}

void EnergySystem::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void EnergySystem::SpentEnergy()
{
    if (SaveData::Energy() == MaxEnergy)
        SaveData::SetEnergyNextRegenTime(engine::DateTime::UtcNow() + Period());
}

void EnergySystem::AddedEnergy()
{
    if (SaveData::Energy() >= MaxEnergy)
        SaveData::SetEnergyNextRegenTime(engine::DateTime::MaxValue());
}

void EnergySystem::CatchUp(engine::DateTime _utcNow, bool _keepDueWhenFull, bool _clampAhead)
{
    engine::DateTime due = NextRegenUtc();
    int energy = SaveData::Energy();
    if (energy < 0)
    {
        // Only a damaged record holds negative fuel; regenerate from empty instead.
        engine::Debug::LogWarning("EnergySystem: stored fuel was negative, reset to 0");
        energy = 0;
        SaveData::SetEnergy(0);
    }
    bool moved = false;
    while (energy < MaxEnergy && due < _utcNow)
    {
        ++energy;
        moved = true;
        if (energy < MaxEnergy || !_keepDueWhenFull)
            due = due + Period();
    }
    if (moved)
        SaveData::SetEnergy(energy);
    // A clock set back, a garbage stored time or a spend from above the cap leaves the due time too far
    // ahead (up to "never"); creation brings it back to at most one period. While the game runs it stays.
    const engine::DateTime latest = _utcNow + Period();
    if (_clampAhead && due > latest)
    {
        due = latest;
        moved = true;
    }
    if (moved)
        SaveData::SetEnergyNextRegenTime(due);
}

void EnergySystem::ResetDailyRewardedViews()
{
    const engine::DateTime today = engine::DateTime::Today();
    if (today > SaveData::LastRewardedEnergyView())
    {
        SaveData::SetLastRewardedEnergyView(engine::DateTime::Now());
        SaveData::SetRewardedEnergyViews(0);
    }
}

engine::Coroutine EnergySystem::Regenerate()
{
    while (true)
    {
        ResetDailyRewardedViews();
        if (SaveData::Energy() < MaxEnergy)
        {
            const engine::DateTime now = engine::DateTime::UtcNow();
            // Every unit that came due while the game stood still (suspended, clock moved on) counts.
            CatchUp(now, true, false);
            if (SaveData::Energy() < MaxEnergy)
                energyRefresh = NextRegenUtc() - now;
        }
        co_await TempData::waitOneSecond;
    }
}
