#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class Car;
class EndOfRaceRefs;
class RaceEvent;

// The results screen after a race: pays the race out, shows both cars' figures, offers the two
// rewarded-advert doublings and leads home, to the map, to the next race or to a rematch.
class MenuEndOfRace : public IMenu
{
public:
    engine::AssetReference menuPrefab;
    EndOfRaceRefs* referenceScript = nullptr;

    // Set by the menu manager before each show.
    bool isFake = false;
    bool isWinner = false;
    // Level-ups earned and not yet shown; an exit shows them first.
    int levelUps = 0;

    void Show(bool _animate) override;
    void OnBackButtonPressed() override;

    void OnDoubleCoinsButtonPressed();
    void OnDoubleRepButtonPressed();
    void HomeOnClick();
    void MapOnClick();
    void NextRaceOnClick();
    void RestartOnClick();

    // Takes the event's fuel cost for another race when the player has it.
    bool EnoughEnergyForNextRace();
    void ToggleTestDriveButtons(bool _enabled);

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
    void PayOut();
    void FillRewards();
    void FillStats();
    void FillDeveloperResults();
    void ToggleTutorialLock(bool _locked);
    void LockDoubleCoins();
    void LogRace();
    // True when pending level-ups are shown first; the exit runs again once they are done.
    bool ShowLevelUpsFirst(std::function<void()> _exit);
    // After the second ladder win the exits lead to the reveal of the tier's tournaments.
    bool IsTourneyRevealCase() const;
    void RevealTourneys();
    // The opening of the free-fuel popup, at most once per run.
    bool TryFreeFuelPopup(int _plays);

    engine::Coroutine SlideInRewards();
    engine::Coroutine TutorialPointer();

    Car* PlayerCar() const;
};
