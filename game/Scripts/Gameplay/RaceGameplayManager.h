#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/Scripts/Races/TrackType.h"

namespace engine
{
class Animator;
class CameraBrain;
class CameraImpulseSource;
class GameObject;
class Material;
class Transform;
class VirtualCamera;
} // namespace engine
class CarController;

// Runs one drag race in its track scene: spawns both cars, plays the grid cut-scene, waits for the
// pedal and the revs, counts down, launches, steps both cars every frame (player first), picks the
// camera, judges the finish at the flag (a close one as a frozen photo finish) and opens the
// end-of-race screen.
class RaceGameplayManager : public engine::Behaviour
{
public:
    enum class VirtualCameras
    {
        Drive = 0,
        DriveForward = 1,
        StartLine = 2,
        Finish = 3,
        PhotoFinish = 4
    };

    static inline RaceGameplayManager* Instance = nullptr;

    // A car counts as finished this close to the flag; closer than PhotoFinishGap between the cars
    // the finish is shown as a photo.
    static constexpr float FinishDistance = 0.5f;
    static constexpr float PhotoFinishGap = 2.0f;
    // The end-of-race screen waits at most this long (scaled) for the opponent.
    static constexpr float OpponentWaitSeconds = 2.0f;

    RaceGameplayManager();
    ~RaceGameplayManager() override;

    // Pedal pressed (true) or released (false).
    void PressGas(bool _shiftUp);
    // True only when an up-shift was accepted.
    bool SwitchGear(bool _shiftUp);
    void EnableNitro();
    void SkipGridCutscene();
    // Local z of the finish marker of the current race's length.
    float GetRaceEndPosition() const;
    void UnloadCars();
    // The scratch transform placed at the car's local pose (turned by its rotationOffset).
    engine::Transform* GetCorrectTransform(CarController* _car);
    void SetCamPriority(VirtualCameras _camera, bool _force);
    void SetCarWheelsTurning(bool _player, bool _turning);

    // Keyframe targets (through AnimationEvent).
    void CompletedGridCutscene();
    void CountdownIndex(int _index);
    void CountdownComplete();
    void FinishedPhotoFinish();

    void StartPhotoFinish(bool _playerAhead);

    void Reflect(engine::Fields& _fields) override;

    // Set in the scene.
    TrackType trackEnvironment = TrackType::Track1Day;
    CarController* playerController = nullptr;
    CarController* opponentController = nullptr;
    engine::CameraBrain* mainBrain = nullptr;
    engine::VirtualCamera* driveCamera = nullptr;
    engine::VirtualCamera* driveForwardCamera = nullptr;
    engine::VirtualCamera* startCamera = nullptr;
    engine::VirtualCamera* finishCamera = nullptr;
    engine::VirtualCamera* photoFinishCamera = nullptr;
    engine::CameraImpulseSource* finishImpulse = nullptr;
    engine::GameObject* finishFlag = nullptr;
    engine::GameObject* quarterMilePositionObject = nullptr;
    engine::GameObject* halfMilePositionObject = nullptr;
    engine::GameObject* milePositionObject = nullptr;
    engine::GameObject* countdownCanvas = nullptr;
    engine::GameObject* wonCanvas = nullptr;
    engine::GameObject* loseCanvas = nullptr;
    engine::Transform* playerSpawnPoint = nullptr;
    engine::Transform* opponentSpawnPoint = nullptr;
    engine::Animator* gridAnimator = nullptr;
    engine::Animator* finishLineCamAnimation = nullptr;
    engine::Material* startLightsMaterial = nullptr;

    // Run state.
    float playerTime = 0.0f;
    float opponentTime = -1.0f;
    int perfectShifts = 0;
    bool hasOpponentFinished = false;
    bool hasPlayerFinished = false;
    bool gameStarted = false;
    bool pause = false;
    bool pressGas = false;
    bool playerPerfectStart = false;
    bool playerGoodStart = false;
    bool opponentPerfectStart = false;
    bool startingCutscene = true;
    bool awaitngUserInput = true;
    // Set by the in-race display while the needle sits in the start window.
    bool readyToStartCountdown = false;
    bool countdownStarted = false;
    bool cameraBroken = false;
    bool playerWonRace = false;
    bool startedPhotoFinish = false;
    bool tutorialStarted = false;
    bool playerLoaded = false;
    bool opponentLoaded = false;
    bool environmentLoaded = false;
    bool playerRevving = false;
    VirtualCameras prevVirtualCam = VirtualCameras::StartLine;

    const int startLightsSequence;
    const int finishLineNormalHash;
    const int finishLinePhotoAltHash;
    const int gridAnimHash;
    const int gridAltAnimHash;
    const int newTutorialAnimHash;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The side camera's offset as the track scene placed it.
    engine::Vector3 driveCameraRest{};
    void SpawnCars();
    void OnPlayerCarArrived(engine::GameObject* _car);
    void OnOpponentCarArrived(engine::GameObject* _car);
    void ChooseCamera(float _dz, float _d);
    void TestPlayerFinish(float _dz, float _d);
    void TestOpponentFinish(float _dz);
    // The player's side of the finish: missions and, after a win, the event's progress.
    void RecordPlayerFinish();
    void EaseLaunch(CarController* _car, bool _perfect, bool _good);
    void StartRace();
    void HideRaceMenu();
    void ShowFinishCamera();
    engine::VirtualCamera* Camera(VirtualCameras _camera) const;
    static void SetShown(engine::GameObject* _object, bool _shown);

    engine::Coroutine GridSequence();
    engine::Coroutine SwitchGearCameraMove();
    engine::Coroutine PhotoFinishMovement();
    engine::Coroutine EndOfRace();
    // The first race ends on the main menu instead of the end-of-race screen.
    engine::Coroutine EndTutorialRace();
    engine::Coroutine StartClockNextFrame();

    engine::Handle<engine::GameObject> tempCarTransform;
    engine::CoroutineHandle gearCameraRoutine;
    engine::CoroutineHandle photoFinishRoutine;
    engine::CoroutineHandle endOfRaceRoutine;
};
