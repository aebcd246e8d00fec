#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Vector3.h"
#include "game/Scripts/Cars/TachoPosition.h"

namespace engine
{
struct AssetReference;
class AudioSource;
class GameObject;
class Material;
class ParticleEmitter;
class Transform;
} // namespace engine
class BodyColourChanger;
enum class CarAlloyMaterial;
enum class CarRimType;
enum class CarTyreType;
class Car;
class CarLights;
class CarWheel;
class RaceGameplayManager;

// The component on the root of every car body: the race car, the opponent and the garage display car.
// The race loop calls OnUpdate once a frame, player first; the player's side of that step is the drive
// model: pedal revs before the start, gears under the tachometer, the limiter, the launch wheel spin,
// graded shifts with their speed bursts, nitro, and the braking run-out after the finish.
class CarController : public engine::Behaviour
{
public:
    enum class WheelSpinStatus
    {
        NotYetWheelSpun = 0,
        WheelSpinReady = 1,
        WheelSpinStall = 2,
        WheelSpinSlow = 3,
        WheelSpinDone = 4
    };
    enum class NitroStatus
    {
        NotYetUsedNitro = 0,
        NitroUsed = 1,
        NitroFinished = 2
    };
    enum class ShiftResult
    {
        Miss = 0,
        Early = 1,
        Perfect = 2,
        Late = 3
    };
    enum class EngineSound
    {
        Start = 0,
        BasicHum = 1,
        Revving = 2,
        Racing = 3
    };
    // One linear speed ramp of the opponent's generated run.
    struct AIRaceTime
    {
        float time = 0.0f;
        float timeDiff = 0.0f;
        float startSpeed = 0.0f;
        float endSpeed = 0.0f;
        float distance = 0.0f;
    };

    // The player's car moves this many world units per second for each unit of speed.
    static constexpr float WorldUnitsPerSpeedUnit = 0.25f;

    void OnUpdate();

    void CalculateTachometerArrowAngle(float _currentSpeed);
    // The needle angle of the top speed from gear 4 on; -200 (no mark) below.
    float CalculateMaxSpeedLimiter() const;
    bool IsTachoAtMax() const;
    void Driving();
    void DrivingRotation();
    void RotateCarBody(float _rotationAngle);
    void StopDriving();
    bool CanRotateWheels() const;

    // False when refused: above gear 5, or within 5 of top speed.
    bool NextTransmission();
    void PreviousTransmission();

    TachoPosition GetTachoPosition(int _gear) const;
    TachoPosition GetTachoPosition() const;
    // The grade of the up-shift just made, judged on the gear that was left.
    ShiftResult GetShiftResult() const;

    void EnableNitro();
    void NitroUsed();
    void CalculateNitro();

    void Finish();

    // The opponent's run: six speed ramps fitted to the race's target time; only for the opponent of a
    // race that is set up.
    void CalculateRaceTimes();
    // The ramps for a target time above 0, drawing their end times from the engine's random source.
    static std::vector<AIRaceTime> BuildRaceTimes(float _finishTime);
    engine::Coroutine PerformWheelSpinAI();

    // A sound stage of the engine before the start; the racing stage starts the race.
    engine::Coroutine StartEngineAudio(EngineSound _engineSound);
    void SetCarVolume(float _vol);
    // The fade at the finish, then the wait until the car stands.
    engine::Coroutine ReduceEngineSound();

    // The visual part of the set-up: body colour and wheels from the car's record.
    void Enable();
    void SpawnWheels(CarRimType _rimType, CarAlloyMaterial _rimMaterial, CarTyreType _tyreMaterial,
                     int _size);
    // Null or an empty reference shows the body's own wheels.
    void SpawnStockWheels(const engine::AssetReference* _newWheels);
    void SetActiveLeftSideWheels(bool _active);
    void SetWheelsTurning(bool _turning);
    void PhotoWheelRotation();

    float GetTachoTime() const;
    bool GotAStartBoost() const;

    engine::Coroutine PerformWheelSpinPlayer();
    engine::Coroutine AddSpeedAfterGoodShift();
    engine::Coroutine AddSpeedAfterPerfectShift();
    engine::Coroutine AddRotationAfterPerfectShift();
    engine::Coroutine ForcedEnd();
    // The nitro prompt of the crew rematch in the tutorial.
    engine::Coroutine DelayForTutorial();

    void Reflect(engine::Fields& _fields) override;

    // The car definition this body drives; set by whoever spawns the car.
    Car* carData = nullptr;
    RaceGameplayManager* gameManager = nullptr;
    // The body part that pitches.
    engine::Transform* rotationPart = nullptr;
    // Wheel mounts of each side; each mount's first child is the body's own wheel.
    std::vector<engine::Transform*> rightSideWheels;
    std::vector<engine::Transform*> leftSideWheels;
    std::vector<BodyColourChanger*> bodyColourChangers;
    // Wheels spawned for this car through the asset loader.
    std::vector<CarWheel*> currentSpawnedWheels;
    std::vector<engine::GameObject*> currentSpawnedStockWheels;
    float bodyRotationSpeed = 0.5f;
    float drivingRotation = -1.5f;
    float brakingRotation = 1.5f;
    // Yaw offset in degrees applied when the race places the car.
    float rotationOffset = 0.0f;
    float maxTransferSpeed = 0.0f;
    float currentNitro = 0.0f;
    float currentTacho = -30.0f;
    float currentSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float timeToSixty = 0.0f;
    float timeToHundred = 0.0f;
    float elapsed = 0.0f;
    float speedInLastFrame = 0.0f;
    float estimatedSpeed = 0.0f;
    float currentAcceleration = 0.0f;
    float switchGearBodyRotation = 0.0f;
    float currentAngle = 0.0f;
    float carMaxSpeed = 0.0f;
    float finishLineSpeed = 0.0f;
    float aiTimer = 0.0f;
    float engineAudioStartPoint = 0.0f;
    float baseSpeedAdjustment = 0.0f;
    int currentTransmission = 1;
    int predictedTransmission = 0;
    int aiGear = 0;
    bool isFinished = false;
    bool ai = false;
    bool canDrive = false;
    bool hasFinishedRaceAndStopped = false;
    bool isMenu = true;
    bool nitroFailed = false;
    bool testDriving = false;
    bool tachoTwitchDirection = true;
    engine::Vector3 desiredRotation{0.0f, 0.0f, 0.0f};
    engine::Vector3 defaultBodyRotation{0.0f, 0.0f, 0.0f};
    engine::Vector3 drivingDirection{0.0f, 0.0f, 1.0f};
    // Placement of spawned wheels under their mounts.
    engine::Vector3 customWheelsOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 customWheelsScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 wheelRotation{0.0f, 0.0f, 0.0f};
    engine::AudioSource* switchGearAudioSource = nullptr;
    engine::AudioSource* engineAudioSource = nullptr;
    engine::AudioSource* nitroAudioSource = nullptr;
    engine::AudioSource* wheelSpinAudioSource = nullptr;
    engine::AudioSource* dumpValveAudioSource = nullptr;
    // The body's built-in wheels.
    engine::GameObject* stockFL = nullptr;
    engine::GameObject* stockFR = nullptr;
    engine::GameObject* stockRL = nullptr;
    engine::GameObject* stockRR = nullptr;
    engine::ParticleEmitter* smokeParticles = nullptr;
    engine::Material* currentTyreMaterial = nullptr;
    WheelSpinStatus wheelSpinStatus = WheelSpinStatus::NotYetWheelSpun;
    NitroStatus nitroStatus = NitroStatus::NotYetUsedNitro;
    CarLights* lights = nullptr;
    std::vector<AIRaceTime> aiRaceTimes;

protected:
    // The set-up before the car's first frame.
    void Start() override;

private:
    bool RaceStarted() const;
    // The display's shift prompt: the needle's grade, or nothing once no up-shift is worth making.
    void ShowShiftHint() const;
    // The opponent's side of the frame step: the ramps, or the player's speed mirrored.
    void UpdateOpponent(float _dt);
    // The clips of the race scene onto the sources, then the first sound stage.
    void SetUpSounds();
    engine::Coroutine SpeedBurst(float _factor);
    engine::Coroutine GridWheelTurn();
    void SetStockWheelsActive(bool _active);
    void DestroySpawnedRims();
    void DestroySpawnedStockWheels();
    // Parents a spawned wheel to its mount; left mounts mirror the offset's x.
    void PlaceWheel(engine::GameObject* _wheel, engine::Transform* _mount, bool _left);
    void RotateWheels(const std::vector<engine::Transform*>& _wheels);

    engine::CoroutineHandle gridWheelTurn;

    // Set while a drive step ran without frame time: the pitch it asks for is undefined, so the body is
    // held level until time runs again.
    bool pitchUndefined = false;
};
