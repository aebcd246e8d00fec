/*
 * Runs one drag race in a track scene, from spawning the cars to the result menu. Start asks for
 * both cars, whose arrival callbacks set flags that GridSequence waits for before it plays the
 * grid cut-scene. Update then steps both cars, measures their gap and the distance to the flag,
 * and passes those to the camera choice and the finish tests. Boolean flags shared by the methods
 * hold the stage of the race, from cut-scene to finish. Once the player's car has stopped, Update
 * starts one of two closing coroutines, for the tutorial or for an ordinary race.
 */
#include "game/Scripts/Gameplay/RaceGameplayManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Material.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/CameraImpulseSource.h"
#include "engine/world/VirtualCamera.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Cars/CarLights.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/MissionNotification.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"
#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"
#include "game/Scripts/Rendering/GraphicalQuality.h"
#include "game/Scripts/Rendering/PostProcessingController.h"
#include "game/Scripts/Rendering/QualityManager.h"
#include "game/Scripts/Rendering/RenderingManager.h"
#include "game/Scripts/Rendering/RequiredFrameSpeed.h"

namespace
{
engine::ComponentRegistration<RaceGameplayManager> registration("RaceGameplayManager");

using engine::Mathf;
using engine::Vector3;
using MissionType = MissionsManager::MissionType;

// Layout of the track scenes: where the skip puts the start camera and the grid.
const Vector3 SkipStartCameraPosition{24.335f, 2.098f, -4.679f};
const Vector3 SkipStartCameraEuler{11.716f, -115.8f, 0.0f};
const Vector3 SkipOpponentSpawnPosition{15.1f, -0.129f, -6.24f};
const Vector3 SkipPlayerSpawnPosition{19.37f, -0.129f, -6.24f};

const Vector3 GearCameraStart{2.7f, 0.8f, 0.2f};
const Vector3 GearCameraEnd{3.0f, 1.2f, 0.0f};

// The gear change pushes the side camera in and back out from where the track scene placed it, on
// whichever side of the car that is, so it never ends up inside a car.
Vector3 GearCameraOffset(const Vector3& _rest, const Vector3& _move)
{
    // The move is taken relative to GearCameraEnd, so that value leaves the camera at rest.
    // GearCameraStart gives a push of (-0.3, -0.4, 0.2): a rest x of 3 becomes 2.7 and one of -3
    // becomes -2.7, closer in on either side, while y drops by 0.4 and z grows by 0.2.
    const Vector3 push = _move - GearCameraEnd;
    return {_rest.x + (_rest.x < 0.0f ? -push.x : push.x), _rest.y + push.y, _rest.z + push.z};
}
constexpr float WideFieldOfView = 50.0f;
constexpr float NarrowFieldOfView = 45.0f;

// The photo finish: the leader is put this far before the flag, and both cars then roll this far in
// PhotoMoveSeconds of real time.
constexpr float PhotoLeadBeforeFlag = 1.5f;
constexpr float PhotoMoveDistance = 1.2f;
constexpr float PhotoMoveSeconds = 2.1f;
// A photo clip that never reports its end would leave the game frozen; this long after the movement
// the race ends the photo itself.
constexpr float PhotoFinishGraceSeconds = 3.0f;

// The clamp matters to the gear camera, which passes 1.2 * t and so goes above 1 before its loop
// ends; the result then stays at _b instead of running past it.
Vector3 Lerp(Vector3 _a, Vector3 _b, float _t)
{
    const float t = Mathf::Clamp01(_t);
    return Vector3{_a.x + (_b.x - _a.x) * t, _a.y + (_b.y - _a.y) * t, _a.z + (_b.z - _a.z) * t};
}

// Eases in and out with no slope at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. There is
// no clamp here, so callers must pass a value from 0 to 1.
float SmoothStep(float _x)
{
    return 3.0f * _x * _x - 2.0f * _x * _x * _x;
}

void SetLocalZ(engine::Transform* _transform, float _z)
{
    Vector3 p = _transform->localPosition();
    p.z = _z;
    _transform->SetLocalPosition(p);
}

// Goes through the children first and switches off each object itself, not just the root above it.
void DeactivateAll(engine::Transform* _root)
{
    for (engine::Transform* child : _root->children())
        DeactivateAll(child);
    _root->gameObject()->SetActive(false);
}

// Compares the steps as numbers, so it depends on the order in which TutorialStep declares them.
// Moving or inserting a step can change what this test covers.
bool AtOrBelow(TutorialStep _step)
{
    return static_cast<int>(TutorialManager::CurrentTutorialStep) <= static_cast<int>(_step);
}

void LogOnboarding(const char* _value)
{
    QMFirebaseManager::Analytics().LogEvent("Onboarding", "value", _value);
}

void ShowLeftWheels(CarController* _player, CarController* _opponent, bool _shown)
{
    for (CarController* car : {_player, _opponent})
        if (car != nullptr)
            car->SetActiveLeftSideWheels(_shown);
}

// The in-race display once its layout exists (never in a race without menus).
MenuRace* RaceMenu()
{
    MenuRace* menu = MenuManager::Instance != nullptr ? MenuManager::Instance->raceMenu : nullptr;
    return menu != nullptr && menu->referenceScript != nullptr ? menu : nullptr;
}

void UpdateMission(MissionType _type, float _value, bool _save)
{
    if (MissionsManager::Instance != nullptr)
        MissionsManager::Instance->UpdateMission(_type, _value, _save);
}
} // namespace

// The names are turned into ids once here, so later calls pass a number. Each string has to match
// the property or clip state it stands for.
RaceGameplayManager::RaceGameplayManager()
    : startLightsSequence(engine::Material::PropertyToID("_Sequence")),
      finishLineNormalHash(engine::Animator::StringToHash("FinishLineCamNormal")),
      finishLinePhotoAltHash(engine::Animator::StringToHash("FinishLineCamPhotoAlt")),
      gridAnimHash(engine::Animator::StringToHash("StartingGrid")),
      gridAltAnimHash(engine::Animator::StringToHash("StartingGridAlt")),
      newTutorialAnimHash(engine::Animator::StringToHash("NewTutorial"))
{
}

RaceGameplayManager::~RaceGameplayManager()
{
    // The test keeps a race object that goes late from clearing the pointer of a newer one that
    // has already taken its place.
    if (Instance == this)
        Instance = nullptr;
}

void RaceGameplayManager::Reflect(engine::Fields& _fields)
{
    // The object references may be null. A missing camera, canvas or animator is skipped where it
    // is used, but with either spawn point missing SpawnCars gives up and no car is requested.
    _fields.Field("trackEnvironment", trackEnvironment);
    _fields.Field("mainBrain", mainBrain);
    _fields.Field("driveCamera", driveCamera);
    _fields.Field("driveForwardCamera", driveForwardCamera);
    _fields.Field("startCamera", startCamera);
    _fields.Field("finishCamera", finishCamera);
    _fields.Field("photoFinishCamera", photoFinishCamera);
    _fields.Field("finishImpulse", finishImpulse);
    _fields.Field("finishFlag", finishFlag);
    _fields.Field("quarterMilePositionObject", quarterMilePositionObject);
    _fields.Field("halfMilePositionObject", halfMilePositionObject);
    _fields.Field("milePositionObject", milePositionObject);
    _fields.Field("countdownCanvas", countdownCanvas);
    _fields.Field("wonCanvas", wonCanvas);
    _fields.Field("loseCanvas", loseCanvas);
    _fields.Field("playerSpawnPoint", playerSpawnPoint);
    _fields.Field("opponentSpawnPoint", opponentSpawnPoint);
    _fields.Field("gridAnimator", gridAnimator);
    _fields.Field("finishLineCamAnimation", finishLineCamAnimation);
    _fields.Field("startLightsMaterial", startLightsMaterial);
}

void RaceGameplayManager::SetShown(engine::GameObject* _object, bool _shown)
{
    if (_object != nullptr)
        _object->SetActive(_shown);
}

void RaceGameplayManager::Awake()
{
    Instance = this;
    // Both animators start disabled so that no clip runs before its moment. GridSequence enables
    // this one; the finish code enables the other and also reads its enabled state to tell whether
    // the finish clip has been started.
    if (gridAnimator != nullptr)
        gridAnimator->SetEnabled(false);
    if (finishLineCamAnimation != nullptr)
        finishLineCamAnimation->SetEnabled(false);
    SetShown(countdownCanvas, false);
    SetShown(wonCanvas, false);
    SetShown(loseCanvas, false);

    if (TrackLoader::Instance != nullptr)
    {
        // The environment can arrive after this object has gone, so the callback holds a handle
        // and tests it instead of capturing the raw pointer.
        engine::Handle<RaceGameplayManager> self(this);
        TrackLoader::Instance->InstantiateEnvironment(trackEnvironment,
                                                      [self]()
                                                      {
                                                          if (self)
                                                              self->environmentLoaded = true;
                                                      });
    }
    else
    {
        // Nothing could ever place an environment; racing without one beats waiting for ever.
        engine::Debug::LogWarning(
            "RaceGameplayManager: no track loader, the race runs without an environment");
        environmentLoaded = true;
    }

    // State 0 is the one before the count-down, which then steps the material through 1, 2, 3 and
    // 4.
    if (startLightsMaterial != nullptr)
        startLightsMaterial->SetInt(startLightsSequence, 0);
}

void RaceGameplayManager::OnDisable()
{
    if (Instance == this)
        Instance = nullptr;
}

void RaceGameplayManager::Start()
{
    // Forced, so the priorities are written even if the remembered camera is already the
    // start-line one.
    SetCamPriority(VirtualCameras::StartLine, true);
    GetCorrectTransform(nullptr);

    // The flag is moved to the marker for this race's length first, because the later distance
    // tests measure to the flag itself.
    if (finishFlag != nullptr)
        SetLocalZ(finishFlag->transform(), GetRaceEndPosition());

    if (opponentSpawnPoint != nullptr)
        TempData::opponentPosition = opponentSpawnPoint->localPosition();
    if (playerSpawnPoint != nullptr)
        TempData::playerPosition = playerSpawnPoint->localPosition();

    // The result is opened before the cars exist; RecordPlayerFinish decides it when the player
    // reaches the flag.
    GameFlowManager::raceResult.Begin();

    SpawnCars();

    if (MissionsManager::Instance != nullptr)
        MissionsManager::Instance->lastCompletedMission.reset();

    // Safe to start with the cars still loading, since the routine begins by waiting for them.
    StartCoroutine(GridSequence());
}

float RaceGameplayManager::GetRaceEndPosition() const
{
    const Race* race = GameFlowManager::currentRace.get();
    // With no race set the quarter mile is used, and a missing marker gives z = 0.
    const Race::RaceLength length = race != nullptr ? race->raceLength : Race::RaceLength::QuarterMile;
    engine::GameObject* marker = quarterMilePositionObject;
    if (length == Race::RaceLength::HalfMile)
        marker = halfMilePositionObject;
    else if (length == Race::RaceLength::Mile)
        marker = milePositionObject;
    return marker != nullptr ? marker->transform()->localPosition().z : 0.0f;
}

engine::Transform* RaceGameplayManager::GetCorrectTransform(CarController* _car)
{
    // One helper object serves both cars and is made again if it has been destroyed. Each call
    // with a car overwrites its pose, so a caller must finish with the returned transform before
    // asking for the other car. A null car just makes sure that the helper exists.
    engine::GameObject* temp = tempCarTransform.Get();
    if (temp == nullptr)
    {
        temp = engine::GameObject::Create("TempCarTransform");
        tempCarTransform = temp;
    }
    engine::Transform* t = temp->transform();
    if (_car == nullptr)
        return t;
    engine::Transform* car = _car->transform();
    t->SetLocalPosition(car->localPosition());
    // Undoes the turn given at spawn, so the helper faces along the track whatever way the model
    // was built. With an offset of 90 the car was turned by -90 about the up axis, and this adds
    // the 90 back.
    t->SetLocalRotation(engine::Quaternion::AngleAxis(_car->rotationOffset, Vector3::up()) *
                        car->localRotation());
    return t;
}

engine::VirtualCamera* RaceGameplayManager::Camera(VirtualCameras _camera) const
{
    switch (_camera)
    {
    case VirtualCameras::Drive:
        return driveCamera;
    case VirtualCameras::DriveForward:
        return driveForwardCamera;
    case VirtualCameras::StartLine:
        return startCamera;
    case VirtualCameras::Finish:
        return finishCamera;
    case VirtualCameras::PhotoFinish:
        return photoFinishCamera;
    }
    return nullptr;
}

void RaceGameplayManager::SetCamPriority(VirtualCameras _camera, bool _force)
{
    // ChooseCamera asks again on each frame, so an unchanged choice returns here without touching
    // the priorities. Callers that need them rewritten pass _force.
    if (!_force && _camera == prevVirtualCam)
        return;
    prevVirtualCam = _camera;
    // Every camera drops to 0 before the chosen one gets 1, so two can't lead at once. If the
    // chosen camera is not set, they are all left at 0.
    for (engine::VirtualCamera* camera :
         {driveCamera, driveForwardCamera, startCamera, finishCamera, photoFinishCamera})
        if (camera != nullptr)
            camera->priority = 0;
    if (engine::VirtualCamera* chosen = Camera(_camera))
    {
        chosen->priority = 1;
        chosen->MoveToTopOfPrioritySubqueue();
    }
}

void RaceGameplayManager::SetCarWheelsTurning(bool _player, bool _turning)
{
    if (CarController* car = _player ? playerController : opponentController)
        car->SetWheelsTurning(_turning);
}

// ---- Spawning

void RaceGameplayManager::SpawnCars()
{
    if (playerSpawnPoint == nullptr || opponentSpawnPoint == nullptr)
    {
        engine::Debug::LogWarning(
            "There are not spawn points in the scene. Set them in the [GameManager] script.");
        return;
    }
    Race* race = GameFlowManager::currentRace.get();
    if (race == nullptr)
    {
        engine::Debug::LogError("RaceGameplayManager: no race has been set up");
        return;
    }
    // A car fixed by the race comes before the one chosen in the garage.
    Car* playerCar = race->overriddenPlayerCar;
    if (playerCar == nullptr && CarsManager::Instance != nullptr)
        playerCar = CarsManager::Instance->playerCurrentCar;
    Car* opponentCar = race->carToRace;
    if (playerCar == nullptr || opponentCar == nullptr)
    {
        engine::Debug::LogError("RaceGameplayManager: the race has no player car or no opponent car");
        return;
    }

    // Both loads end in callbacks that may run after the scene has gone. Each has three outcomes:
    // a null object is logged, a car that arrives for a dead race is destroyed at once so it is
    // not left behind, and otherwise the car is handed to its arrival method.
    engine::Handle<RaceGameplayManager> self(this);
    AddressablesManager* loader = AddressablesManager::Instance();
    loader->CreateAsset(playerCar->GetCarPrefab(),
                        [self, playerCar](engine::GameObject* _car)
                        {
                            if (_car == nullptr)
                                engine::Debug::LogError("RaceGameplayManager: the player's car did not load");
                            else if (!self)
                                AddressablesManager::Instance()->DestroyAsset(_car, false);
                            else
                            {
                                // The car chosen when the load was requested is captured, so the
                                // data fits the loaded body even if the current car has changed
                                // since.
                                if (CarController* controller = _car->GetComponent<CarController>())
                                    controller->carData = playerCar;
                                self->OnPlayerCarArrived(_car);
                            }
                        });
    loader->CreateAsset(opponentCar->GetCarPrefab(),
                        [self](engine::GameObject* _car)
                        {
                            if (_car == nullptr)
                                engine::Debug::LogError(
                                    "RaceGameplayManager: the opponent's car did not load");
                            else if (!self)
                                AddressablesManager::Instance()->DestroyAsset(_car, false);
                            else
                                self->OnOpponentCarArrived(_car);
                        });
}

void RaceGameplayManager::OnPlayerCarArrived(engine::GameObject* _car)
{
    CarController* controller = _car->GetComponent<CarController>();
    if (controller == nullptr)
    {
        engine::Debug::LogError("RaceGameplayManager: the player's car has no CarController");
        return;
    }
    engine::Transform* t = _car->transform();
    // The car stays a child of its spawn point until the cut-scene ends, so it follows when the
    // point is moved. Its local pose is set from zero to stand exactly on that point.
    t->SetParent(playerSpawnPoint, false);
    t->SetLocalPosition(Vector3{0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::AngleAxis(-controller->rotationOffset, Vector3::up()));
    // Both cars take their direction from the opponent's spawn point, so they drive parallel even
    // if the two points are turned differently.
    controller->drivingDirection = opponentSpawnPoint->forward();
    controller->gameManager = this;
    playerController = controller;
    // The player's lights depend on the night track, whereas the opponent's are switched on for
    // any track.
    if (controller->lights != nullptr)
        controller->lights->SetLightsEnabled(trackEnvironment == TrackType::Track1Night);
    if (driveCamera != nullptr)
    {
        driveCamera->follow = t;
        driveCamera->lookAt = t;
        // Read before any gear change has moved the offset. SwitchGearCameraMove works from this
        // value and puts it back at the end, so a later read could store a half-finished move as
        // the rest position.
        driveCameraRest = driveCamera->followOffset;
        if (driveForwardCamera != nullptr)
        {
            driveForwardCamera->follow = t;
            driveForwardCamera->lookAt = t;
        }
    }
    if (QualityManager::DeviceQuality() == GraphicalQuality::Low &&
        PostProcessingController::Instance != nullptr)
        PostProcessingController::Instance->ToggleMotionBlur(false);
    // Set last, because GridSequence goes on as soon as this flag, the opponent's and the
    // environment's are all true.
    playerLoaded = true;
}

void RaceGameplayManager::OnOpponentCarArrived(engine::GameObject* _car)
{
    CarController* controller = _car->GetComponent<CarController>();
    if (controller == nullptr)
    {
        engine::Debug::LogError("RaceGameplayManager: the opponent's car has no CarController");
        return;
    }
    const Race* race = GameFlowManager::currentRace.get();
    controller->carData = race != nullptr ? race->carToRace : nullptr;
    engine::Transform* t = _car->transform();
    t->SetParent(opponentSpawnPoint, false);
    t->SetLocalPosition(Vector3{0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::AngleAxis(-controller->rotationOffset, Vector3::up()));
    controller->ai = true;
    controller->drivingDirection = opponentSpawnPoint->forward();
    controller->gameManager = this;
    opponentController = controller;
    opponentTime = 0.0f;
    const RaceEvent* raceEvent = race != nullptr ? race->raceEvent : nullptr;
    // True just for a race that belongs to a test-drive event; a race with no event counts as an
    // ordinary one.
    controller->testDriving = raceEvent != nullptr && raceEvent->RaceEventType() == RaceEventTypes::TestDrive;
    if (controller->lights != nullptr)
        controller->lights->SetLightsEnabled(true);
    opponentLoaded = true;
    // The tutorial race is driven alone; the hidden opponent is still stepped.
    if (AtOrBelow(TutorialStep::TutorialRaceStarted))
        DeactivateAll(t);
}

// ---- Grid, count-down and launch

engine::Coroutine RaceGameplayManager::GridSequence()
{
    // The three flags come from separate callbacks in any order, so they are polled together once
    // a frame.
    while (!(playerLoaded && opponentLoaded && environmentLoaded))
        co_await engine::NextFrame{};

    if (RenderingManager::Instance != nullptr)
        RenderingManager::Instance->RequestNewFrameSpeed(RequiredFrameSpeed::Maximum);

    // Pops the loading menu only when it is the current one; popping blindly could close some
    // other menu.
    if (MenuManager* menus = MenuManager::Instance;
        menus != nullptr && menus->loadingMenu != nullptr && menus->CurrentMenu() == menus->loadingMenu)
        menus->PopMenu(false, false);
    // Waits until the loading panel is really inactive, so the cut-scene does not start behind it.
    // The pointers are tested again on each pass because the menus may go away during the wait.
    while (MenuManager::Instance != nullptr && MenuManager::Instance->loadingMenu != nullptr &&
           MenuManager::Instance->loadingMenu->panel != nullptr &&
           MenuManager::Instance->loadingMenu->panel->activeInHierarchy())
        co_await engine::NextFrame{};

    if (MenuManager::Instance != nullptr && MenuManager::Instance->raceMenu != nullptr)
        MenuManager::Instance->ShowRaceGameplayMenu();

    if (gridAnimator == nullptr)
    {
        // Without a grid clip nothing would ever end the cut-scene.
        engine::Debug::LogWarning("RaceGameplayManager: no grid animator, the cut-scene is skipped");
        CompletedGridCutscene();
        co_return;
    }
    gridAnimator->SetEnabled(true);
    // Before the tutorial race is done its own clip plays; after that the two ordinary clips share
    // the draw about evenly. The test depends on the order of the steps in the enum.
    if (static_cast<int>(TutorialManager::CurrentTutorialStep) <
        static_cast<int>(TutorialStep::TutorialRaceDone))
        gridAnimator->Play(newTutorialAnimHash);
    else
        gridAnimator->Play(engine::Random::Range(0, 100) < 50 ? gridAnimHash : gridAltAnimHash);
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->ShowRaceOverviewPanel(GameFlowManager::currentRace.get());
}

void RaceGameplayManager::CompletedGridCutscene()
{
    // The end can be signalled more than once, for instance by a skip when the cut-scene is
    // already over. The first call does the work and later ones return.
    if (!startingCutscene)
        return;
    // Clearing this lets PressGas accept input and Update go past its first test.
    startingCutscene = false;
    // The cars leave their spawn points with their world pose kept. From here a car's local
    // position is its position on the track, which the gap, flag and photo-finish arithmetic rely
    // on.
    if (playerController != nullptr)
        playerController->transform()->SetParent(nullptr, true);
    if (opponentController != nullptr)
        opponentController->transform()->SetParent(nullptr, true);
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->HideRaceOverviewPanel();
}

void RaceGameplayManager::SkipGridCutscene()
{
    // Switched off before the poses are set, so a running clip cannot move things again
    // afterwards.
    if (gridAnimator != nullptr)
        gridAnimator->SetEnabled(false);
    if (startCamera != nullptr)
    {
        startCamera->transform()->SetPosition(SkipStartCameraPosition);
        startCamera->transform()->SetEulerAngles(SkipStartCameraEuler);
    }
    if (opponentSpawnPoint != nullptr)
        opponentSpawnPoint->SetPosition(SkipOpponentSpawnPosition);
    if (playerSpawnPoint != nullptr)
        playerSpawnPoint->SetPosition(SkipPlayerSpawnPosition);
    // Comes last because the cars are still children of the spawn points: moving the points
    // carries the cars along, and this call then detaches them where they stand.
    CompletedGridCutscene();
}

void RaceGameplayManager::PressGas(bool _shiftUp)
{
    if (startingCutscene)
        return;
    // Any pedal input after the cut-scene, press or release, ends the wait that holds Update back.
    awaitngUserInput = false;
    pressGas = _shiftUp;
    // playerRevving remembers the last state, so the engine sound changes when the pedal does.
    // Repeated calls with the same value start no further sound routine.
    if (pressGas && !playerRevving)
    {
        playerRevving = true;
        if (playerController != nullptr)
            playerController->StartCoroutine(
                playerController->StartEngineAudio(CarController::EngineSound::Revving));
    }
    else if (!pressGas && playerRevving)
    {
        playerRevving = false;
        if (playerController != nullptr)
            playerController->StartCoroutine(
                playerController->StartEngineAudio(CarController::EngineSound::BasicHum));
    }
}

void RaceGameplayManager::CountdownIndex(int _index)
{
    // The count runs down while the lights run up: 3 gives state 1, 2 gives state 2, and any other
    // index gives state 3.
    const int sequence = _index == 3 ? 1 : (_index == 2 ? 2 : 3);
    if (startLightsMaterial != nullptr)
        startLightsMaterial->SetInt(startLightsSequence, sequence);
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayCountdown(false);
}

void RaceGameplayManager::CountdownComplete()
{
    if (startLightsMaterial != nullptr)
        startLightsMaterial->SetInt(startLightsSequence, 4);
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayCountdown(true);
    StartRace();
}

void RaceGameplayManager::StartRace()
{
    // The launch needs both cars, as the code below uses them without further tests.
    if (playerController == nullptr || opponentController == nullptr)
        return;
    MenuRace* display = RaceMenu();
    if (display != nullptr)
    {
        if (display->referenceScript->acceleratorPedalButton != nullptr)
            display->referenceScript->acceleratorPedalButton->gameObject()->SetActive(false);
        const CarData* record =
            playerController->carData != nullptr ? playerController->carData->saveData.get() : nullptr;
        // The nitro control is offered when the tutorial is past FirstCarBought and the car's
        // saved record holds some nitro. A car without a record gets none.
        const bool canNitro = static_cast<int>(TutorialManager::CurrentTutorialStep) >
                                  static_cast<int>(TutorialStep::FirstCarBought) &&
                              record != nullptr && record->CurrentNitroAmount() > 0;
        display->ActivateShifting(canNitro);
    }
    SetCamPriority(VirtualCameras::Drive, true);
    if (display != nullptr)
        display->SwapToMphText();
    // The racing engine sound starts the race clock; the clock also starts a frame after the launch
    // when no car has the sources for it.
    playerController->StartCoroutine(playerController->StartEngineAudio(CarController::EngineSound::Racing));
    // The tutorial's opponent has been deactivated, and a routine is not started on an inactive
    // object.
    if (opponentController->gameObject()->activeInHierarchy())
        opponentController->StartCoroutine(
            opponentController->StartEngineAudio(CarController::EngineSound::Racing));
    // Started whatever the engine sounds do. Setting gameStarted again when it is already true
    // changes nothing.
    StartCoroutine(StartClockNextFrame());

    // The chance is a percentage: with 30, a draw from 0 to 100 falls below it about 30 times in
    // 100. The result decides the target speed in EaseLaunch.
    if (engine::Random::Range(0.0f, 100.0f) < opponentController->carData->perfectStartChance)
        opponentPerfectStart = true;

    for (CarController* car : {playerController, opponentController})
        if (car->lights != nullptr)
            car->lights->SetBrakesEnabled(false);
    ShowLeftWheels(playerController, opponentController, false);
    if (display != nullptr)
        display->SetSliderColour(TachoPosition::Good);

    const char* label = "Poor";
    // The needle must be read before it is put back to rest further down, since its position at
    // this moment is what grades the launch. Anything but Good or Perfect keeps the label Poor and
    // sets neither start flag.
    const TachoPosition launch = playerController->GetTachoPosition();
    switch (launch)
    {
    case TachoPosition::Good:
        playerGoodStart = true;
        label = "Good";
        break;
    case TachoPosition::Perfect:
        playerPerfectStart = true;
        UpdateMission(MissionType::PerfectStart, 1.0f, false);
        label = "Perfect";
        break;
    default:
        break;
    }
    if (AtOrBelow(TutorialStep::TutorialRaceStarted))
        QMFirebaseManager::Analytics().LogEvent("IntroRaceLaunch", "action", label);
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayLaunch(launch);

    // Clears what revving on the grid has left behind, so EaseLaunch raises the player's speed
    // from 0.
    playerController->currentTacho = CarHelper::TachoRest;
    playerController->currentSpeed = 0.0f;
    opponentController->currentTacho = 0.0f;
    if (display != nullptr)
        display->SetRaceStarted();

    // At GotIntoGreen the launch moves the tutorial on; the other listed steps just log that this
    // race was launched.
    switch (TutorialManager::CurrentTutorialStep)
    {
    case TutorialStep::GotIntoGreen:
        if (TutorialManager::Instance != nullptr)
            TutorialManager::Instance->ProgressTutorial();
        break;
    case TutorialStep::RaceButtonClicked:
        LogOnboarding("RegulationRaceLaunch");
        break;
    case TutorialStep::CrewRaceButtonClicked:
        LogOnboarding("CrewRaceLaunch");
        break;
    case TutorialStep::CrewRaceButtonClickedTwo:
        LogOnboarding("RematchLaunch");
        break;
    case TutorialStep::LadderRaceButtonClicked:
        LogOnboarding("LadderRaceLaunch");
        break;
    default:
        break;
    }
}

engine::Coroutine RaceGameplayManager::StartClockNextFrame()
{
    // The one-frame delay keeps the rest of the launch frame from counting as racing time on this
    // path.
    co_await engine::NextFrame{};
    gameStarted = true;
}

void RaceGameplayManager::EaseLaunch(CarController* _car, bool _perfect, bool _good)
{
    // Once canDrive is set the ease is over for this car and the call does nothing more.
    if (_car->canDrive)
        return;
    // Closes a share of 10 * deltaTime of what is left to the target, at most all of it, so a long
    // frame cannot overshoot. A perfect start from 0 at 0.02 s a frame goes 2, 3.6, 4.88 and comes
    // within 1 of the target 10 after 11 frames, if nothing else changes the speed. A poor start
    // from 0 has the target 0 and may drive at once.
    const float target = _perfect ? 10.0f : (_good ? 6.0f : 0.0f);
    _car->currentSpeed +=
        (target - _car->currentSpeed) * Mathf::Clamp(TempData::deltaTime * 10.0f, 0.0f, 1.0f);
    if (std::fabs(_car->currentSpeed - target) < 1.0f)
        _car->canDrive = true;
}

// ---- Shifts and nitro

bool RaceGameplayManager::SwitchGear(bool _shiftUp)
{
    // Returns true for an up-shift that took place. A down-shift is carried out too but gives
    // false, so false does not mean that nothing happened.
    if (!gameStarted || playerController == nullptr)
        return false;
    if (!_shiftUp)
    {
        playerController->PreviousTransmission();
        return false;
    }
    if (!playerController->NextTransmission())
        return false;
    // An earlier move is stopped first, as two running together would both write the camera's
    // offset and field of view. A shift that lands in second gear starts no new move.
    StopCoroutine(gearCameraRoutine);
    if (playerController->currentTransmission != 2)
        gearCameraRoutine = StartCoroutine(SwitchGearCameraMove());
    return true;
}

engine::Coroutine RaceGameplayManager::SwitchGearCameraMove()
{
    float t = 0.0f;
    while (t < 1.0f)
    {
        // Half the frame time is added, so the whole move lasts about 2 s: 0.2 s in, a hold until
        // 0.3 s, then the way back.
        t += TempData::deltaTime * 0.5f;
        if (t < 0.1f)
        {
            // k runs from 0 to 1 while t goes from 0 to 0.1. At t = 0.05 it is 0.5, so the offset
            // is half pushed in and the field of view is 47.5, halfway from 50 to 45.
            const float k = Mathf::Clamp01(10.0f * t);
            if (driveCamera != nullptr)
                driveCamera->followOffset =
                    GearCameraOffset(driveCameraRest, Lerp(GearCameraEnd, GearCameraStart, k));
            if (driveForwardCamera != nullptr)
                driveForwardCamera->fieldOfView =
                    WideFieldOfView + (NarrowFieldOfView - WideFieldOfView) * SmoothStep(k);
        }
        else if (t < 0.15f)
        {
            if (driveForwardCamera != nullptr)
                driveForwardCamera->fieldOfView = NarrowFieldOfView;
        }
        else
        {
            // The offset's factor is 0.18 at t = 0.15 and reaches 1 at about t = 0.83, after which
            // Lerp holds it. The field of view starts from 0 at t = 0.15 and needs until about
            // 0.98, so it settles later than the offset.
            if (driveCamera != nullptr)
                driveCamera->followOffset =
                    GearCameraOffset(driveCameraRest, Lerp(GearCameraStart, GearCameraEnd, 1.2f * t));
            if (driveForwardCamera != nullptr)
                driveForwardCamera->fieldOfView =
                    NarrowFieldOfView +
                    (WideFieldOfView - NarrowFieldOfView) * SmoothStep(Mathf::Clamp01(1.2f * (t - 0.15f)));
        }
        co_await engine::NextFrame{};
    }
    // Ends exactly on the stored rest offset, whatever rounding the steps have left.
    if (driveCamera != nullptr)
        driveCamera->followOffset = driveCameraRest;
}

void RaceGameplayManager::EnableNitro()
{
    if (playerController == nullptr)
        return;
    // Before the clock runs the call is let through only when the nitro is already in use.
    if (!gameStarted && playerController->nitroStatus != CarController::NitroStatus::NitroUsed)
        return;
    playerController->EnableNitro();
    // The status is read again because the controller decides whether the nitro really starts; the
    // screen effect and the button follow that result and not the press.
    if (playerController->nitroStatus == CarController::NitroStatus::NitroUsed)
    {
        if (PostProcessingController::Instance != nullptr)
            PostProcessingController::Instance->SetChromaticAberrationEnabled();
        if (MenuRace* display = RaceMenu())
            display->SetNitroButtonBoosting();
    }
    // If the tutorial was waiting for this press, shifting is switched on again and the hand and
    // circle that pointed at the button go away.
    if (TutorialManager::Instance != nullptr &&
        TutorialManager::Instance->CheckAndProgress(TutorialStep::CrewRaceButtonClickedTwo))
    {
        if (MenuRace* display = RaceMenu())
            display->ToggleShifting(true);
        if (MenuOnboarding* overlay = TutorialManager::Instance->onboardingPopups)
        {
            overlay->HideTapHand();
            overlay->HideCircle(false);
        }
    }
}

// ---- The frame

void RaceGameplayManager::Update()
{
    // Nothing moves until both cars exist, the race is allowed to start and the cut-scene is over.
    // Clearing canStartRace later is also how the closing code stops this method.
    if (playerController == nullptr || opponentController == nullptr || !GameFlowManager::canStartRace ||
        startingCutscene)
        return;
    if (awaitngUserInput)
    {
        // tutorialStarted makes the first hint appear once, although this branch runs on each
        // frame until the player touches the pedal.
        if (TutorialManager::CurrentTutorialStep == TutorialStep::FirstStart && !tutorialStarted &&
            TutorialManager::Instance != nullptr)
        {
            tutorialStarted = true;
            TutorialManager::Instance->UpdateTutorial();
        }
        return;
    }

    // The player's time stops at the flag, while the cars go on being stepped below.
    if (gameStarted && !hasPlayerFinished)
        playerTime += TempData::deltaTime;

    // Both cars move before anything is measured, so the gap, the camera and the finish tests see
    // this frame's positions.
    playerController->OnUpdate();
    opponentController->OnUpdate();

    // These values are for a broken camera and are replaced in the ordinary case by ones that
    // follow the speed.
    float amplitude = 1.75f;
    float frequency = 5.0f;
    if (!cameraBroken)
    {
        const float top = playerController->carData != nullptr
                              ? static_cast<float>(playerController->carData->upgradedMaxSpeed)
                              : 0.0f;
        // The share of top speed, from 0 to 1; an unknown top speed gives 0 instead of a division
        // by zero. At half the top speed the amplitude is 1.0 and the frequency 1.5.
        const float s = top > 0.0f ? Mathf::Clamp(playerController->currentSpeed / top, 0.0f, 1.0f) : 0.0f;
        amplitude = s + 0.5f;
        frequency = s + 1.0f;
    }
    for (engine::VirtualCamera* camera : {driveCamera, driveForwardCamera})
        if (camera != nullptr)
        {
            camera->noiseAmplitudeGain = amplitude;
            camera->noiseFrequencyGain = frequency;
        }

    // Positive when the player is ahead, negative when behind; the camera choice and the
    // photo-finish tests depend on this sign and size.
    const float dz =
        playerController->transform()->localPosition().z - opponentController->transform()->localPosition().z;
    const Vector3 flag = finishFlag != nullptr ? finishFlag->transform()->localPosition()
                                               : Vector3{0.0f, 0.0f, GetRaceEndPosition()};
    const float d = CarHelper::Distance(*GetCorrectTransform(playerController), flag);

    ChooseCamera(dz, d);
    // The player is tested before the opponent, so if both reach the flag in the same frame the
    // player wins: the opponent's finish has not been noted yet.
    TestPlayerFinish(dz, d);
    TestOpponentFinish(dz);

    if (gameStarted)
    {
        EaseLaunch(playerController, playerPerfectStart, playerGoodStart);
        EaseLaunch(opponentController, opponentPerfectStart, false);
    }
    else if (!countdownStarted)
    {
        if (readyToStartCountdown)
        {
            // Set at once so that this branch runs a single time. The opponent's race times are
            // worked out here, before the launch.
            countdownStarted = true;
            opponentController->CalculateRaceTimes();
            if (countdownCanvas != nullptr && !countdownCanvas->activeSelf())
                countdownCanvas->SetActive(true);
        }
        else
        {
            playerController->isMenu = false;
            opponentController->isMenu = false;
        }
    }

    if (playerController->hasFinishedRaceAndStopped && AtOrBelow(TutorialStep::TutorialRaceStarted))
    {
        if (TutorialManager::Instance != nullptr &&
            TutorialManager::Instance->CheckAndProgress(TutorialStep::TutorialRaceStarted))
        {
            // Stops Update from the next frame on. Once the tutorial step has advanced, the test
            // above no longer holds, and the ordinary end of race would otherwise start beside the
            // tutorial's.
            GameFlowManager::canStartRace = false;
            if (MenuManager::Instance != nullptr)
                MenuManager::Instance->ShowLoadingMenu(
                    [self = engine::Handle<RaceGameplayManager>(this)]
                    {
                        if (RaceGameplayManager* race = self.Get())
                            race->StartCoroutine(race->EndTutorialRace());
                    });
        }
        // Leaves before the ordinary ending below, which a tutorial race does not use.
        return;
    }
    // The stopped state lasts for many frames, so the running routine is what prevents a second
    // start. When it ends it has cleared canStartRace, and Update no longer gets this far.
    if (playerController->hasFinishedRaceAndStopped && !endOfRaceRoutine.IsRunning())
    {
        TutorialManager* tutorial = TutorialManager::Instance;
        switch (TutorialManager::CurrentTutorialStep)
        {
        // EnableNitro checks for this same step, so still being here means that its tutorial press
        // did not happen. The step is skipped before the usual progress.
        case TutorialStep::CrewRaceButtonClickedTwo:
            if (tutorial != nullptr)
            {
                tutorial->SkipStep();
                tutorial->ProgressTutorial();
            }
            break;
        case TutorialStep::NitroUsed:
            if (tutorial != nullptr)
                tutorial->ProgressTutorial();
            break;
        case TutorialStep::RaceButtonClicked:
            LogOnboarding("RegulationRaceComplete");
            break;
        case TutorialStep::CrewRaceButtonClicked:
            LogOnboarding("CrewRaceComplete");
            break;
        case TutorialStep::LadderRaceButtonClicked:
            LogOnboarding("LadderRaceComplete");
            break;
        default:
            break;
        }
        endOfRaceRoutine = StartCoroutine(EndOfRace());
    }
}

void RaceGameplayManager::HideRaceMenu()
{
    // ChooseCamera calls this on each frame near the finish, so the menu is hidden only while it
    // is showing.
    if (MenuManager::Instance != nullptr && MenuManager::Instance->raceMenu != nullptr &&
        MenuManager::Instance->raceMenu->IsPanelShowing())
        MenuManager::Instance->raceMenu->Hide();
}

void RaceGameplayManager::ChooseCamera(float _dz, float _d)
{
    if (!gameStarted)
    {
        SetCamPriority(VirtualCameras::StartLine, false);
        return;
    }
    // Comes before the distance tests, so the photo camera stays until FinishedPhotoFinish clears
    // the flag.
    if (startedPhotoFinish)
    {
        HideRaceMenu();
        SetCamPriority(VirtualCameras::PhotoFinish, false);
        return;
    }
    // The driving cameras stay until the player is within 4 of the flag. In a close race they stay
    // even nearer, until the finish tests have decided on a photo finish; a clear gap lets the
    // finish camera take over early.
    if (!hasPlayerFinished && (_d > 4.0f || std::fabs(_dz) <= PhotoFinishGap))
    {
        // Between -2 and -1 neither camera is asked for, so the current one stays. At a gap of
        // -1.5 that may be either of them, which keeps the view from flickering when the cars
        // hover around one limit.
        if (_dz > -1.0f)
            SetCamPriority(VirtualCameras::Drive, false);
        else if (_dz < -2.0f)
            SetCamPriority(VirtualCameras::DriveForward, false);
        return;
    }
    // Runs on arrival at the finish camera, while its priority is still 0. A blend of 0 makes the
    // change a hard cut, and the clip is started only if the animator has not been enabled before.
    if (finishCamera == nullptr || finishCamera->priority <= 0)
    {
        if (mainBrain != nullptr)
            mainBrain->defaultBlend = 0.0f;
        if (finishLineCamAnimation != nullptr && !finishLineCamAnimation->enabled())
        {
            finishLineCamAnimation->SetEnabled(true);
            finishLineCamAnimation->Play(finishLineNormalHash);
        }
    }
    HideRaceMenu();
    SetCamPriority(VirtualCameras::Finish, false);
    ShowLeftWheels(playerController, opponentController, true);
}

void RaceGameplayManager::ShowFinishCamera()
{
    SetCamPriority(VirtualCameras::Finish, false);
    if (finishLineCamAnimation != nullptr)
        finishLineCamAnimation->Play(finishLineNormalHash);
    if (finishImpulse != nullptr)
        finishImpulse->GenerateImpulse();
}

// ---- The finish

void RaceGameplayManager::TestPlayerFinish(float _dz, float _d)
{
    if (_d > FinishDistance || hasPlayerFinished)
        return;
    // Decided before the result canvas is picked below; the player has won if the opponent's
    // finish has not been noted in an earlier frame.
    playerWonRace = !hasOpponentFinished;
    if (PostProcessingController::Instance != nullptr)
        PostProcessingController::Instance->SetMotionBlurIntensity(0.0f);
    ShowLeftWheels(playerController, opponentController, true);
    if (mainBrain != nullptr)
        mainBrain->defaultBlend = 0.0f;
    if (finishLineCamAnimation != nullptr && !finishLineCamAnimation->enabled())
        finishLineCamAnimation->SetEnabled(true);
    // A clear gap goes straight to the finish camera. A close finish with the player first starts
    // the photo; with the opponent already in, TestOpponentFinish has dealt with the photo, so
    // nothing is started twice.
    if (std::fabs(_dz) > PhotoFinishGap)
        ShowFinishCamera();
    else if (!hasOpponentFinished)
        StartPhotoFinish(true);

    HideRaceMenu();
    QMFirebaseManager::Analytics().LogPageView("WinLoseAnimation");
    SetShown(playerWonRace ? wonCanvas : loseCanvas, true);

    hasPlayerFinished = true;
    playerController->Finish();
    RecordPlayerFinish();
    // Won or lost, a mission that just reached its target drops in its toast.
    if (MenuManager::Instance != nullptr && MenuManager::Instance->missionNotification != nullptr)
        MenuManager::Instance->missionNotification->ShowMissionDropdown();
}

void RaceGameplayManager::TestOpponentFinish(float _dz)
{
    if (hasOpponentFinished)
        return;
    const Vector3 flag = finishFlag != nullptr ? finishFlag->transform()->localPosition()
                                               : Vector3{0.0f, 0.0f, GetRaceEndPosition()};
    // Measured afresh and not passed in, because TestPlayerFinish may just have moved both cars
    // for the photo.
    if (CarHelper::Distance(*GetCorrectTransform(opponentController), flag) > FinishDistance)
        return;
    hasOpponentFinished = true;
    // A player who has already finished has had any photo started from the other test, so here the
    // opponent is the leader.
    if (std::fabs(_dz) <= PhotoFinishGap && !hasPlayerFinished)
        StartPhotoFinish(false);
    opponentController->Finish();
}

void RaceGameplayManager::RecordPlayerFinish()
{
    // The opponent's Finish call comes after the player's test in a frame, so a tie still counts
    // as a win here, in line with playerWonRace. The second argument of Decide tells whether the
    // nitro was left unused.
    const bool won = !(opponentController != nullptr && opponentController->isFinished);
    GameFlowManager::raceResult.Decide(won, playerController->nitroStatus ==
                                                CarController::NitroStatus::NotYetUsedNitro);
}

void RaceGameplayManager::StartPhotoFinish(bool _playerAhead)
{
    ShowLeftWheels(playerController, opponentController, true);
    if (mainBrain != nullptr)
        mainBrain->defaultBlend = 0.0f;
    SetCamPriority(VirtualCameras::PhotoFinish, true);
    if (finishLineCamAnimation != nullptr)
    {
        finishLineCamAnimation->SetEnabled(true);
        // The time scale goes to 0 below, and a clip on normal time would stand still and never
        // reach its end.
        finishLineCamAnimation->updateMode = engine::Animator::UpdateMode::UnscaledTime;
        finishLineCamAnimation->Play(finishLinePhotoAltHash);
    }
    startedPhotoFinish = true;
    HideRaceMenu();

    const float flagZ =
        finishFlag != nullptr ? finishFlag->transform()->localPosition().z : GetRaceEndPosition();
    CarController* leader = _playerAhead ? playerController : opponentController;
    // One shift moves both cars, so their gap is kept. With the flag at 400, the leader at 399 and
    // the other at 398.5, the shift is -0.5: they stand at 398.5 and 398, the leader 1.5 before
    // the flag.
    const float shift = flagZ - PhotoLeadBeforeFlag - leader->transform()->localPosition().z;
    for (CarController* car : {playerController, opponentController})
        SetLocalZ(car->transform(), car->transform()->localPosition().z + shift);

    StopCoroutine(photoFinishRoutine);
    // Started after the shift, because the routine takes its starting positions from the cars as
    // they stand then.
    photoFinishRoutine = StartCoroutine(PhotoFinishMovement());
    engine::Time::SetTimeScale(0.0f);
}

engine::Coroutine RaceGameplayManager::PhotoFinishMovement()
{
    const float playerStart = playerController->transform()->localPosition().z;
    const float opponentStart = opponentController->transform()->localPosition().z;
    float t = 0.0f;
    while (t < 1.0f)
    {
        // Unscaled time, as the scaled frame time is 0 while the game is frozen. After 2.1 s t
        // reaches 1, and the clamp keeps the movement at 1.2 even if the last frame overshoots.
        t += engine::Time::unscaledDeltaTime() / PhotoMoveSeconds;
        const float move = PhotoMoveDistance * Mathf::Clamp01(t);
        // The pointers are tested on each pass because the cars can be unloaded between two
        // frames.
        if (playerController != nullptr)
        {
            SetLocalZ(playerController->transform(), playerStart + move);
            playerController->PhotoWheelRotation();
        }
        if (opponentController != nullptr)
        {
            SetLocalZ(opponentController->transform(), opponentStart + move);
            opponentController->PhotoWheelRotation();
        }
        co_await engine::NextFrame{};
    }
    // F4: only the photo clip's last keyframe gives the time back; a clip that never calls it must
    // not freeze the game for good.
    co_await engine::WaitForSecondsRealtime(PhotoFinishGraceSeconds);
    // Still set means that FinishedPhotoFinish has not been called.
    if (startedPhotoFinish)
    {
        engine::Debug::LogWarning("RaceGameplayManager: the photo-finish clip never ended; the race resumes");
        // The handle is emptied first because FinishedPhotoFinish stops the routine it names,
        // which here would be the one now running.
        photoFinishRoutine = {};
        FinishedPhotoFinish();
    }
}

void RaceGameplayManager::FinishedPhotoFinish()
{
    // Ends the movement and its waiting period, so the fallback cannot fire after the photo has
    // ended in the ordinary way.
    StopCoroutine(photoFinishRoutine);
    if (finishLineCamAnimation != nullptr)
        finishLineCamAnimation->updateMode = engine::Animator::UpdateMode::Normal;
    engine::Time::SetTimeScale(1.0f);
    // Lets ChooseCamera leave the photo camera; while the flag is set it would ask for that camera
    // again on the next frame.
    startedPhotoFinish = false;
    ShowFinishCamera();
}

// ---- The end

engine::Coroutine RaceGameplayManager::EndOfRace()
{
    float timer = 0.0f;
    // Gives the opponent until OpponentWaitSeconds to finish. canStartRace is left set during the
    // wait, so Update goes on stepping the opponent towards the flag.
    while (!(opponentController != nullptr && opponentController->isFinished) && timer <= OpponentWaitSeconds)
    {
        timer += TempData::deltaTime;
        co_await engine::NextFrame{};
    }
    // Cleared after the wait, when neither car needs another step.
    GameFlowManager::canStartRace = false;
    if (finishCamera != nullptr)
        finishCamera->noiseAmplitudeGain = 0.0f;
    if (MenuManager::Instance != nullptr && MenuManager::Instance->endOfRaceMenu != nullptr)
        MenuManager::Instance->ShowEndOfRaceMenu(playerWonRace, false);
}

engine::Coroutine RaceGameplayManager::EndTutorialRace()
{
    // Runs on the race object, which goes with the track scene: the scene swap is left to routines
    // that outlive it.
    if (CarsManager::Instance != nullptr)
        CarsManager::Instance->StartCoroutine(GameFlowManager::LoadMainMenuScene());
    if (TrackLoader::Instance != nullptr)
        TrackLoader::Instance->UnloadEnvironment();
    AddressablesManager* loader = AddressablesManager::Instance();
    if (playerController != nullptr)
        loader->DestroyAsset(playerController->gameObject(), true);
    if (opponentController != nullptr)
        loader->DestroyAsset(opponentController->gameObject(), true);
    // Both pointers are cleared as soon as the cars have been given up, so Update returns at its
    // first test.
    playerController = nullptr;
    opponentController = nullptr;
    while (engine::SceneManager::GetActiveScene().buildIndex() !=
           static_cast<int>(BuildScenes::MainMenuEnvironment))
        co_await engine::NextFrame{};
    GameFlowManager::EndRace(
        []
        {
            if (MenuManager::Instance != nullptr)
                MenuManager::Instance->ClearToMainMenu();
        });
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->ShowMainMenu();
}

void RaceGameplayManager::UnloadCars()
{
    AddressablesManager* loader = AddressablesManager::Instance();
    // The garage shows the player's car again, so its asset stays loaded.
    if (playerController != nullptr)
        loader->DestroyAsset(playerController->gameObject(), false);
    if (opponentController != nullptr)
    {
        // Two cars of the same type use the same asset, so it must not be released with the
        // opponent while the player's is being kept. With different types the opponent's asset is
        // released.
        const bool shared = playerController != nullptr && playerController->carData != nullptr &&
                            opponentController->carData != nullptr &&
                            playerController->carData->carType == opponentController->carData->carType;
        loader->DestroyAsset(opponentController->gameObject(), !shared);
    }
    playerController = nullptr;
    opponentController = nullptr;
}
