#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

// Fuel regeneration: one unit every few minutes of wall-clock time up to the cap, also while the game is
// closed. The whole state lives in the player record; this component catches up and counts down.
class EnergySystem : public engine::Behaviour
{
public:
    static constexpr int MaxEnergy = 10;
    static constexpr int EnergyReplenishMinutes = 5;

    // Set at creation, cleared when the component goes.
    static EnergySystem* Instance;

    engine::TimeSpan GetEnergyRefreshTime() const { return energyRefresh; }

    // Called by the record's fuel setter before a decrease, while the old amount is still stored.
    void SpentEnergy();
    // Called by the record's fuel setter before an increase, while the old amount is still stored.
    void AddedEnergy();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine Regenerate();
    // Adds every unit that came due, each due time counted from the previous one; at creation it also
    // brings the next due time back to at most one period ahead. The unit that fills the tank may leave
    // its due time as it was.
    void CatchUp(engine::DateTime _utcNow, bool _keepDueWhenFull, bool _clampAhead);
    void ResetDailyRewardedViews();

    engine::TimeSpan energyRefresh;
};
