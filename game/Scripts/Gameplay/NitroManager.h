#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/TimeSpan.h"

class WaitForSecondsRealtimeCacheable;

// The two account-wide nitro states: unlimited nitro until a saved end date, refreshed every real-time
// second, and super nitro until the race selection screen next opens.
class NitroManager : public engine::Behaviour
{
public:
    // Set at creation, cleared when the component goes.
    static NitroManager* Instance;

    NitroManager();
    ~NitroManager() override;

    bool UnlimitedNitroActive = false;
    bool SuperNitroActive = false;

    // The saved end date less now; negative once it has passed.
    engine::TimeSpan UnlimitedNitroTimeRemaining() const;
    // Sets the state and its saved value.
    void ToggleSuperNitro(bool _available);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine RefreshUnlimitedNitro();

    // Real time, so the refresh goes on while the game's time scale is 0.
    std::unique_ptr<WaitForSecondsRealtimeCacheable> oneSecond;
};
