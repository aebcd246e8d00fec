/*
 * Builds a complete race scene in code and plays the part of the person at the controls. BuildRace
 * fills GameFlowManager's static race record first, then creates the track under an inactive root,
 * wires it into the race manager and activates the root last. From then on each Frame advances the
 * engine by 1/60 s: RaceDriver copies the frame time and works the pedal and gears, while the
 * clips' events move the race through its stages. RunUntil and RunToRacing step to a given stage,
 * SetZ moves a car, and DestroyRace clears the scene so that another can be built.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/world/VirtualCamera.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/AnimationEvent.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Races/Race.h"

// Stands in for the scene root and the in-race display: copies the frame time first, then presses the
// pedal and shift buttons as a player would. Both hold the revs on the gear-1 shift mark and tell the
// race they are ready once the needle is in the start window (the display's part); the perfect bot
// then shifts every gear at the mark, the idle player never touches a button again.
class RaceDriver : public engine::Behaviour
{
public:
    RaceDriver() : engine::Behaviour(-100) {}

    RaceGameplayManager* race = nullptr;
    bool perfect = true;
    // Makes the driver call PressGas at least once, even if the wanted pedal state equals the one
    // the race starts with. After that it calls only on a change.
    bool touchedPedal = false;

protected:
    void Update() override
    {
        // Copied before the early return below, so the frame time stays current during the
        // cutscene and when race is null.
        TempData::deltaTime = engine::Time::deltaTime();
        if (race == nullptr || race->startingCutscene || race->playerController == nullptr)
            return;
        CarController* car = race->playerController;
        if (!race->gameStarted)
        {
            // The tacho value falls as the revs rise, so a value above the shift mark means too
            // few revs and the pedal must go down. Toggling it around the mark holds the needle
            // there.
            const bool below = car->currentTacho > CarHelper::GetGearShiftPosition(1);
            if (below != race->pressGas || !touchedPedal)
                race->PressGas(below);
            touchedPedal = true;
            if (car->GetTachoPosition(1) == TachoPosition::Perfect)
                race->readyToStartCountdown = true;
            // Keeps the shifting code below from running until the race has launched.
            return;
        }
        // The pedal is let go once after the launch, for the perfect and the idle driver alike;
        // the car drives on to the flag without it.
        if (race->pressGas)
            race->PressGas(false);
        // Being in the perfect window is not enough: the shift also waits until the needle has
        // reached the mark of the current gear. The last shift is from 5 to 6, since gear 6 fails
        // the first test.
        if (perfect && car->canDrive && car->currentTransmission < 6 &&
            car->GetTachoPosition() == TachoPosition::Perfect &&
            car->currentTacho <= CarHelper::GetGearShiftPosition(car->currentTransmission))
            race->SwitchGear(true);
    }
};

// A track scene built in code as the track scenes lay it out: spawn points side by side at z = 0, the
// finish flag and quarter-mile marker 257.4 ahead, the five cameras, and the grid, count-down and
// finish-line clips with their keyframe events. Shared by the race tests and the race benchmark.
class RaceScene
{
public:
    static constexpr double Step = 1.0 / 60.0;
    // The authored track scenes are checked against this value too, so it has to agree with their
    // quarter-mile position as well as with the marker built here.
    static constexpr float FlagZ = 257.4f;

    RaceScene()
    {
        SetUpCar(playerCar, 250);
        SetUpCar(opponentCar, 250);
        // Both cars have the same tuning; ruling out a perfect start for the opponent keeps chance
        // out of the results.
        opponentCar.perfectStartChance = 0.0f;
    }

    static void SetUpCar(Car& _car, int _topSpeed)
    {
        _car.upgradedMaxSpeed = _topSpeed;
        _car.upgradedPower = 100.0f;
        _car.upgradedMass = 1100.0f;
        _car.upgradedAcceleration = 100.0f;
        _car.upgradedNitroTime = 3.0f;
        const engine::AssetReference body{"9780c7a947e947bb08a26f84ba02a4a2",
                                          "Prefabs/Cars/Bodies/Apex500/Apex500HQ.prefab.json"};
        // One body serves all three quality levels, so the chosen quality makes no difference to
        // what is loaded.
        _car.prefabReferenceHQ = body;
        _car.prefabReferenceMQ = body;
        _car.prefabReferenceLQ = body;
    }

    // Makes a clip with events only. Event i gets _args[i], or 0 when the list is shorter: the
    // grid clips pass no arguments, so their event carries 0. Surplus arguments are ignored.
    static engine::AnimationClip Clip(std::string _name, float _length,
                                      std::vector<std::pair<float, std::string>> _events,
                                      std::vector<int> _args = {})
    {
        engine::AnimationClip clip;
        clip.name = std::move(_name);
        clip.length = _length;
        for (std::size_t i = 0; i < _events.size(); ++i)
        {
            engine::AnimationEventKey key;
            key.time = _events[i].first;
            key.function = _events[i].second;
            key.intParameter = i < _args.size() ? _args[i] : 0;
            clip.events.push_back(key);
        }
        return clip;
    }

    engine::VirtualCamera* MakeCamera(const char* _name)
    {
        // Needs sceneRoot to exist, so BuildRace creates the root before any camera.
        return engine::GameObject::Create(_name, sceneRoot->transform())
            ->AddComponent<engine::VirtualCamera>();
    }

    // The scene and the race record; the race wakes when the scene root is activated.
    void BuildRace(Race::RaceLength _length = Race::RaceLength::QuarterMile, RaceEvent* _event = nullptr,
                   int _eventIndex = 0, float _opponentFinishTime = 10.0f)
    {
        GameFlowManager::currentRace =
            std::make_unique<Race>(_event, _eventIndex, SceneReference{}, &opponentCar, _length, 0, 0,
                                   _opponentFinishTime, RaceRewardType::None);
        // This is the address of a member, so the RaceScene must stay alive and in place for as
        // long as the race uses the car.
        GameFlowManager::currentRace->overriddenPlayerCar = &playerCar;
        GameFlowManager::currentRaceEvent = _event;
        GameFlowManager::canStartRace = true;

        sceneRoot = engine::GameObject::Create("Track");
        // The root stays inactive while the scene is put together; otherwise the race could wake
        // before its spawn points, markers and cameras are assigned.
        sceneRoot->SetActive(false);
        engine::Transform* root = sceneRoot->transform();
        auto place = [&](const char* _name, engine::Vector3 _p)
        {
            engine::GameObject* o = engine::GameObject::Create(_name, root);
            o->transform()->SetLocalPosition(_p);
            return o;
        };
        race = sceneRoot->AddComponent<RaceGameplayManager>();
        race->playerSpawnPoint = place("PlayerSpawnPoint", {-2.5f, 0.0f, 0.0f})->transform();
        race->opponentSpawnPoint = place("OpponentSpawnPoint", {2.5f, 0.0f, 0.0f})->transform();
        race->finishFlag = place("FinishFlag", {0.0f, 0.0f, 0.0f});
        race->quarterMilePositionObject = place("QuarterMileMarker", {0.0f, 0.0f, FlagZ});
        // The three markers stand at 257.4, 275 and 290, so the position of the flag alone tells
        // which race length was used.
        race->halfMilePositionObject = place("HalfMileMarker", {0.0f, 0.0f, 275.0f});
        race->milePositionObject = place("MileMarker", {0.0f, 0.0f, 290.0f});
        race->wonCanvas = place("WonCanvas", {});
        race->loseCanvas = place("LoseCanvas", {});
        race->driveCamera = MakeCamera("DriveCamera");
        race->driveForwardCamera = MakeCamera("DriveForwardCamera");
        race->startCamera = MakeCamera("StartCamera");
        race->finishCamera = MakeCamera("FinishCamera");
        race->photoFinishCamera = MakeCamera("PhotoFinishCamera");

        engine::GameObject* grid = place("Grid", {});
        race->gridAnimator = grid->AddComponent<engine::Animator>();
        // The three states have the same length and end event, so the cutscene finishes after 0.5
        // s whichever of them the race picks.
        for (const char* state : {"StartingGrid", "StartingGridAlt", "NewTutorial"})
            race->gridAnimator->states.push_back(Clip(state, 0.5f, {{0.5f, "StartGridAnimFinished"}}));
        grid->AddComponent<AnimationEvent>();

        race->countdownCanvas = place("CountdownCanvas", {});
        engine::Animator* countdown = race->countdownCanvas->AddComponent<engine::Animator>();
        // Events and arguments pair up by position: 3 at 0 s, 2 at 1 s, 1 at 2 s, and the finish
        // at 3 s with 0.
        countdown->states.push_back(Clip("Countdown", 3.0f,
                                         {{0.0f, "StartGridCountdownIndex"},
                                          {1.0f, "StartGridCountdownIndex"},
                                          {2.0f, "StartGridCountdownIndex"},
                                          {3.0f, "StartGridCountdownFinished"}},
                                         {3, 2, 1, 0}));
        countdown->defaultState = "Countdown";
        race->countdownCanvas->AddComponent<AnimationEvent>();

        engine::GameObject* finishRig = place("FinishLineRig", {});
        race->finishLineCamAnimation = finishRig->AddComponent<engine::Animator>();
        race->finishLineCamAnimation->states.push_back(Clip("FinishLineCamNormal", 1.0f, {}));
        // This clip has to stay second in the list, because a test reaches it as states[1] to
        // remove its end event.
        race->finishLineCamAnimation->states.push_back(
            Clip("FinishLineCamPhotoAlt", 2.5f, {{2.5f, "FinishedPhotoFinish"}}));
        finishRig->AddComponent<AnimationEvent>();

        // The driver is not a child of the track, so it keeps running while the root is inactive,
        // and DestroyRace has to destroy it separately.
        driver = engine::GameObject::Create("Driver")->AddComponent<RaceDriver>();
        driver->race = race;
        sceneRoot->SetActive(true);
    }

    void DestroyRace()
    {
        for (engine::GameObject* o : {sceneRoot, driver->gameObject()})
            engine::Destroy(o);
        // The cars are detached from their spawn points during the start, so destroying the root
        // does not take them along. The race is still read here after its root was passed to
        // Destroy, so the objects must remain readable until the frame below.
        for (CarController* car : {race->playerController, race->opponentController})
            if (car != nullptr)
                engine::Destroy(car->gameObject());
        Frame();
    }

    static void Frame() { engine::Engine::Frame(Step); }

    // Frames until the condition holds; false when it never did within the limit.
    template <class F> bool RunUntil(F _condition, int _maxFrames = 60 * 120)
    {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // default limit of 7200 frames is 120 s of race. The check after the loop covers the last
        // frame.
        for (int i = 0; i < _maxFrames; ++i)
        {
            if (_condition())
                return true;
            Frame();
        }
        return _condition();
    }

    bool RunToRacing()
    {
        // The car is loaded after the scene wakes, so the controller may be null for the first
        // frames.
        return RunUntil([&]
                        { return race->playerController != nullptr && race->playerController->canDrive; });
    }

    static void SetZ(CarController* _car, float _z)
    {
        // Only z changes; x and y are written back as they were, so the car keeps its lane.
        engine::Vector3 p = _car->transform()->localPosition();
        p.z = _z;
        _car->transform()->SetLocalPosition(p);
    }

    Car playerCar;
    Car opponentCar;
    // These three are set by BuildRace and keep their old values after DestroyRace, so build again
    // before using them.
    engine::GameObject* sceneRoot = nullptr;
    RaceGameplayManager* race = nullptr;
    RaceDriver* driver = nullptr;
};
