#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"
#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"

// The whole game booted from scene 0 on a save past the tutorial, with a player who plays the race only
// through the in-race display's controls: the pedal held and let go through the event system, the
// shift-up button tapped on the needle's perfect window, the nitro button tapped once it is offered.
// Frames go through `step`, so the same run can be drawn in a window.
class FlowRun
{
public:
    static constexpr int PedalPointer = 7;
    static constexpr double Step = 1.0 / 60.0;

    explicit FlowRun(std::function<void()> _step = {}) : host(std::make_unique<engine::TestHost>())
    {
        step = _step ? std::move(_step) : [this] { host->Frames(1); };
    }

    // Boots to the main-menu environment with a current car carrying nitro charges.
    bool BootToMainMenu()
    {
        engine::PreferenceStore::SetString("CurrentTutorialStep", "TutorialComplete");
        if (!host->Boot())
            return false;
        if (!RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenuEnvironment"; },
                      20.0))
            return false;
        Car* car = CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
        if (car == nullptr || !car->saveData)
            return false;
        car->saveData->SetCurrentNitroAmount(3);
        return RunUntil([] { return MainMenuShowing(); }, 5.0);
    }

    static bool MainMenuShowing()
    {
        MenuManager* menus = MenuManager::Instance;
        return menus != nullptr && menus->mainMenu != nullptr && menus->CurrentMenu() == menus->mainMenu;
    }

    bool RunUntil(const std::function<bool()>& _done, double _seconds)
    {
        for (int i = 0; i < static_cast<int>(_seconds / Step); ++i)
        {
            if (_done())
                return true;
            step();
            if (botOn)
                PlayStep();
        }
        return _done();
    }

    // Plays from the loading screen to the end-of-race screen: the race loop clears canStartRace once
    // the end-of-race screen opens. A perfect player shifts and fires nitro, an idle one never shifts.
    bool PlayRace(bool _perfect, double _seconds = 90.0)
    {
        perfect = _perfect;
        nitroTapped = false;
        pedalDown = false;
        shifts = 0;
        botOn = true;
        // A race of the track scene loaded now, not the one just finished.
        const bool started = RunUntil(
            []
            {
                return RaceGameplayManager::Instance != nullptr &&
                       RaceGameplayManager::Instance->gameStarted &&
                       !RaceGameplayManager::Instance->hasPlayerFinished;
            },
            _seconds);
        const bool ended = started && RunUntil(
                                          []
                                          {
                                              return RaceGameplayManager::Instance != nullptr &&
                                                     RaceGameplayManager::Instance->hasPlayerFinished &&
                                                     !GameFlowManager::canStartRace;
                                          },
                                          _seconds);
        botOn = false;
        return ended;
    }

    // Runs frames with the player at the controls until _ready holds during a race.
    bool PlayUntil(bool _perfect, const std::function<bool(const RaceGameplayManager&)>& _ready)
    {
        perfect = _perfect;
        botOn = true;
        const bool reached = RunUntil(
            [&]
            { return RaceGameplayManager::Instance != nullptr && _ready(*RaceGameplayManager::Instance); },
            60.0);
        botOn = false;
        return reached;
    }
    bool PlayUntilRaceTime(bool _perfect, float _raceSeconds)
    {
        return PlayUntil(_perfect, [_raceSeconds](const RaceGameplayManager& _race)
                         { return _race.playerTime > _raceSeconds; });
    }

    // One frame of the player at the controls, for runs that step their own frames.
    void PlayFrame(bool _perfect)
    {
        perfect = _perfect;
        PlayStep();
    }

    // What the race and the menus are doing, for a failure message.
    static std::string Describe()
    {
        std::string text = "active scene " + engine::SceneManager::GetActiveScene().name();
        if (RaceGameplayManager* race = RaceGameplayManager::Instance)
            text += std::string(", race: cut-scene ") + (race->startingCutscene ? "on" : "off") +
                    ", awaiting input " + (race->awaitngUserInput ? "yes" : "no") + ", count-down " +
                    (race->countdownStarted ? "on" : "off") + ", started " +
                    (race->gameStarted ? "yes" : "no") + ", finished " +
                    (race->hasPlayerFinished ? "yes" : "no");
        else
            text += ", no race";
        if (MenuRace* menu = MenuManager::Instance != nullptr ? MenuManager::Instance->raceMenu : nullptr)
            text += std::string(", display ") + (menu->IsPanelShowing() ? "showing" : "not showing") +
                    (menu->hiding ? " (hiding)" : "") +
                    (menu->referenceScript != nullptr &&
                             menu->referenceScript->acceleratorPedalButton->gameObject()->activeInHierarchy()
                         ? ", pedal up"
                         : ", no pedal");
        text += std::string(", canStartRace ") + (GameFlowManager::canStartRace ? "yes" : "no");
        if (MenuManager::Instance != nullptr && MenuManager::Instance->CurrentMenu() != nullptr)
            text += ", top menu " + MenuManager::Instance->CurrentMenu()->gameObject()->name;
        return text;
    }

    static bool TrackLoaded(const std::string& _scene)
    {
        return !_scene.empty() && engine::SceneManager::GetSceneByName(_scene).isLoaded();
    }

    // Back in the menus: the main-menu environment active, no track scene left, no race held.
    static bool BackInMenus()
    {
        return engine::SceneManager::GetActiveScene().name() == "MainMenuEnvironment" &&
               !TrackLoaded("Track1Day") && !TrackLoaded("Track1Night") && !TrackLoaded("Track1Snow") &&
               !GameFlowManager::currentRace && MainMenuShowing();
    }

    std::unique_ptr<engine::TestHost> host;
    std::function<void()> step;
    // Every tap the event system refused, with its reason.
    std::vector<std::string> refusedTaps;
    int shifts = 0;
    bool nitroTapped = false;
    bool pedalEverPressed = false;

private:
    static engine::Vector2 Centre(engine::GameObject* _object)
    {
        engine::CanvasUpdater::Run();
        const auto* rect = dynamic_cast<engine::RectTransform*>(_object->transform());
        const engine::Vector3 c = rect != nullptr ? rect->worldCenter() : engine::Vector3{};
        return {c.x, c.y};
    }

    // A tap whose own click hides the button reads as refused: _took tells whether it was taken.
    void Tap(engine::GameObject* _object, const std::function<bool()>& _took)
    {
        std::string why;
        if (!engine::EventSystem::Tap(_object, &why) && !_took())
            refusedTaps.push_back(_object->name + ": " + why + " at race time " +
                                  std::to_string(RaceGameplayManager::Instance->playerTime));
    }

    void Pedal(engine::GameObject* _pedal, bool _down)
    {
        if (_down == pedalDown)
            return;
        if (_down)
        {
            if (!_pedal->activeInHierarchy())
                return;
            engine::EventSystem::PointerDown(PedalPointer, Centre(_pedal));
            pedalEverPressed = true;
        }
        else
            engine::EventSystem::PointerUp(PedalPointer, pedalAt);
        pedalAt = Centre(_pedal);
        pedalDown = _down;
    }

    void PlayStep()
    {
        MenuRace* menu = MenuManager::Instance != nullptr ? MenuManager::Instance->raceMenu : nullptr;
        RaceGameplayManager* race = RaceGameplayManager::Instance;
        if (menu == nullptr || menu->referenceScript == nullptr || race == nullptr ||
            race->startingCutscene || race->playerController == nullptr || !menu->IsPanelShowing())
            return;
        InGameRefs* r = menu->referenceScript;
        CarController* car = race->playerController;
        engine::GameObject* pedal = r->acceleratorPedalButton->gameObject();
        if (!race->gameStarted)
        {
            // Rev up to the gear-1 shift mark and hover there: the display starts the count-down.
            Pedal(pedal, car->currentTacho > CarHelper::GetGearShiftPosition(1));
            return;
        }
        Pedal(pedal, false);
        if (!perfect || race->hasPlayerFinished || !car->canDrive)
            return;
        engine::GameObject* shiftUp = r->shiftUpButton->gameObject();
        if (shiftUp->activeInHierarchy() && car->GetTachoPosition() == TachoPosition::Perfect &&
            car->currentTacho <= CarHelper::GetGearShiftPosition(car->currentTransmission))
        {
            const int gear = car->currentTransmission;
            Tap(shiftUp, [car, gear] { return car->currentTransmission != gear; });
            ++shifts;
        }
        engine::GameObject* nitro = r->nitroButton->gameObject();
        if (!nitroTapped && car->currentTransmission >= 3 && nitro->activeInHierarchy() &&
            r->nitroButton->IsInteractable())
        {
            Tap(nitro, [] { return false; });
            nitroTapped = true;
        }
    }

    bool botOn = false;
    bool perfect = true;
    bool pedalDown = false;
    engine::Vector2 pedalAt;
};
