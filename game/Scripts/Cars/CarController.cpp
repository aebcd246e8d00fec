/*
 * Runs one race car, either the player's or a generated opponent. Start takes the figures from
 * carData, fits colour and wheels and begins the engine sound; OnUpdate then does the frame's
 * work, first body pitch, wheels and needle, then UpdateOpponent for an opponent or the speed
 * model in Driving for the player. Button handlers change gear or nitro state, and coroutines
 * layer timed effects on top, so currentSpeed, currentTacho, wheelSpinStatus and nitroStatus are
 * shared between them. A gear change must be followed by CalculateTransferValues, because the
 * needle is read against maxTransferSpeed. For a timed opponent, CalculateRaceTimes has to fill
 * the ramps before the race begins.
 */
#include "game/Scripts/Cars/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetReference.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/VirtualCamera.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Cars/BodyColourChanger.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarAlloyMaterial.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Cars/CarLights.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarTyreType.h"
#include "game/Scripts/Cars/CarWheel.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"
#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceAudioController.h"
#include "game/Scripts/Rendering/GraphicalQuality.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
engine::ComponentRegistration<CarController> registration("CarController");

using engine::Mathf;
using engine::Vector3;

// Before the start, currentSpeed stands for engine revs and the car does not move. The cap of 40
// times the needle factor of 2.5 shows on the dial as a speed of 100.
constexpr float PreStartSpeedCap = 40.0f;
constexpr float PreStartNeedleFactor = 2.5f;
// At top speed the needle swings 2 units either side of its true angle at 100 units a second; a
// 0.01 s frame moves it by 1 unit.
constexpr float TwitchRate = 100.0f;
constexpr float TwitchSpan = 2.0f;

// PerformWheelSpinPlayer blends the follow offsets from the start pair to the end pair and back.
// The drive camera shifts on x and z, the forward one by 1.5 on z alone.
const Vector3 DriveCamStart{3.0f, 1.2f, 0.0f};
const Vector3 DriveCamEnd{4.0f, 1.2f, -2.0f};
const Vector3 DriveForwardCamStart{4.0f, 2.0f, -3.5f};
const Vector3 DriveForwardCamEnd{4.0f, 2.0f, -5.0f};

// The ratio is clamped, so a value outside 0 to 1 gives one of the two ends instead of running
// past it.
Vector3 Lerp(Vector3 _a, Vector3 _b, float _t)
{
    const float t = Mathf::Clamp01(_t);
    return Vector3{_a.x + (_b.x - _a.x) * t, _a.y + (_b.y - _a.y) * t, _a.z + (_b.z - _a.z) * t};
}

// The audio sources are reflected fields that a car may leave unset, so a missing one is passed
// over quietly.
void Play(engine::AudioSource* _source)
{
    if (_source != nullptr)
        _source->Play();
}

void Stop(engine::AudioSource* _source)
{
    if (_source != nullptr)
        _source->Stop();
}

// Medium and better profiles draw spawned wheels on their own layer.
constexpr int WheelLayer = 8;

// Asked again at each placement rather than cached, so a wheel takes the layer that fits the
// quality at the moment it arrives.
bool SeparateWheelLayer()
{
    const GraphicalQuality quality = QualityManager::DeviceQuality();
    return quality == GraphicalQuality::Medium || quality == GraphicalQuality::Flapship;
}

// The layer is written to each object separately, parent before children, so that the nested parts
// of a wheel are drawn with it.
void SetLayerRecursively(engine::Transform* _root, int _layer)
{
    if (_root == nullptr)
        return;
    _root->gameObject()->layer = _layer;
    for (engine::Transform* child : _root->children())
        SetLayerRecursively(child, _layer);
}

// The tutorial overlay, when the menus exist.
MenuOnboarding* Overlay()
{
    // Callers must test the result: it is null without a tutorial manager and also when the
    // manager holds no popups.
    return TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
}

// The in-race display, when the menus exist.
MenuRace* RaceDisplay()
{
    return MenuManager::Instance != nullptr ? MenuManager::Instance->raceMenu : nullptr;
}

void SetShown(engine::Component* _widget, bool _shown)
{
    if (_widget != nullptr)
        _widget->gameObject()->SetActive(_shown);
}

// The two cameras are tested separately, so a scene with just one of them still gets its movement.
void SetDriveCamOffsets(RaceGameplayManager* _race, Vector3 _drive, Vector3 _driveForward)
{
    if (_race == nullptr)
        return;
    if (_race->driveCamera != nullptr)
        _race->driveCamera->followOffset = _drive;
    if (_race->driveForwardCamera != nullptr)
        _race->driveForwardCamera->followOffset = _driveForward;
}
} // namespace

void CarController::Reflect(engine::Fields& _fields)
{
    // Just the prefab's own parts and tuning are exposed here. Run-time state such as gear, speed
    // and nitro is left out, and so are carData and gameManager, which other code has to set.
    _fields.Field("rotationPart", rotationPart);
    _fields.Field("rightSideWheels", rightSideWheels);
    _fields.Field("leftSideWheels", leftSideWheels);
    _fields.Field("bodyRotationSpeed", bodyRotationSpeed);
    _fields.Field("drivingRotation", drivingRotation);
    _fields.Field("brakingRotation", brakingRotation);
    _fields.Field("rotationOffset", rotationOffset);
    _fields.Field("customWheelsOffset", customWheelsOffset);
    _fields.Field("customWheelsScale", customWheelsScale);
    _fields.Field("switchGearAudioSource", switchGearAudioSource);
    _fields.Field("engineAudioSource", engineAudioSource);
    _fields.Field("nitroAudioSource", nitroAudioSource);
    _fields.Field("wheelSpinAudioSource", wheelSpinAudioSource);
    _fields.Field("dumpValveAudioSource", dumpValveAudioSource);
    _fields.Field("stockFL", stockFL);
    _fields.Field("stockFR", stockFR);
    _fields.Field("stockRL", stockRL);
    _fields.Field("stockRR", stockRR);
    _fields.Field("smokeParticles", smokeParticles);
    _fields.Field("bodyColourChangers", bodyColourChangers);
    _fields.Field("lights", lights);
}

void CarController::Start()
{
    // Without car data nothing below runs: no colour, wheels or sounds are set up.
    if (carData == nullptr)
        return;
    // Nitro is held as seconds left, not as charges. The upgraded figures must have been rebuilt
    // before this point, since they start at 0.
    currentNitro = carData->upgradedNitroTime;
    if (!ai)
    {
        carMaxSpeed = static_cast<float>(carData->upgradedMaxSpeed);
        // Power over a tenth of the mass, plus acceleration over 200. With power 100, mass 1100
        // and acceleration 100 this gives 100 / 110 + 0.5, about 1.41. A mass of 0 drops the first
        // term instead of dividing by it.
        const float massFactor = carData->upgradedMass / 10.0f;
        baseSpeedAdjustment = (massFactor != 0.0f ? carData->upgradedPower / massFactor : 0.0f) +
                              carData->upgradedAcceleration / 200.0f;
        if (MenuRace* display = RaceDisplay())
            display->SetShiftAndLimiter(1, CalculateMaxSpeedLimiter());
    }
    // Must follow the top speed set above, because the gear's range is worked out from it and the
    // needle is later read against that range.
    CarHelper::CalculateTransferValues(currentTransmission, carMaxSpeed, maxTransferSpeed);
    // A long estimate would start the clip before its beginning.
    engineAudioStartPoint =
        std::max(0.0f, 21.75f - (GameFlowManager::SimulatePlayerFinishTime().finishTime + 2.0f));
    // The resting pitch is taken before the body first tilts; RotateCarBody adds its angles to
    // this value.
    if (rotationPart != nullptr)
        defaultBodyRotation = rotationPart->localEulerAngles();
    Enable();
    if (lights != nullptr)
        lights->TrySetDefaultOff();
    SetUpSounds();
}

bool CarController::RaceStarted() const
{
    return gameManager != nullptr && gameManager->gameStarted;
}

bool CarController::CanRotateWheels() const
{
    // The player's wheels also wait for canDrive, while an opponent's turn as soon as the race has
    // started and is not paused.
    return gameManager != nullptr && !gameManager->pause && gameManager->gameStarted && (canDrive || ai);
}

void CarController::OnUpdate()
{
    // A car shown in the menu still gets its paint and wheels from Start, but has no per-frame
    // driving work.
    if (isMenu)
        return;
    const float dt = TempData::deltaTime;

    if (rotationPart != nullptr)
    {
        // Used below as the blend ratio towards the wanted pitch. RotateCarBody puts it back to 0
        // when the target jumps, so a new pitch eases in.
        elapsed += dt * bodyRotationSpeed;
        Vector3 euler = rotationPart->localEulerAngles();
        float newX = 0.0f;
        if (!pitchUndefined)
        {
            // Takes the shorter way round the circle. From 350 to 5 the difference is -345, which
            // Repeat turns into 15; from 5 to 350 it becomes 345 and then -15. Without this the
            // body would roll nearly a full turn at the wrap.
            float d = Mathf::Repeat(desiredRotation.x - euler.x, 360.0f);
            if (d > 180.0f)
                d -= 360.0f;
            newX = euler.x + d * Mathf::Clamp01(elapsed);
            // The angle is read back from the transform next frame, so a NaN stored once would
            // stay there for good.
            if (std::isnan(newX))
                newX = 0.0f;
        }
        euler.x = newX;
        rotationPart->SetLocalEulerAngles(euler);
    }

    if (gameManager != nullptr)
    {
        if (CanRotateWheels() && dt > 0.0f)
        {
            const Vector3 right = transform()->right();
            // During the slow wheel spin phase the turn ignores the road speed and runs at 10000 a
            // second, as much as a speed of about 33 would give. Otherwise it follows the speed at
            // 300 per unit, so 20 gives 6000 a second.
            const float turn = (wheelSpinStatus == WheelSpinStatus::WheelSpinStall ||
                                wheelSpinStatus == WheelSpinStatus::WheelSpinSlow)
                                   ? dt * 10000.0f
                                   : (currentSpeed > 0.0f ? currentSpeed * 300.0f * dt : 0.0f);
            if (turn > 0.0f)
            {
                wheelRotation = Vector3{-right.x * turn, -right.y * turn, -right.z * turn};
                RotateWheels(rightSideWheels);
            }
        }
        // Done before this frame's speed change, so the limiter test in Driving and the shift
        // grading work from the needle for the speed the frame began with.
        CalculateTachometerArrowAngle(currentSpeed);
    }

    // The opponent follows its own generated run.
    if (ai)
    {
        UpdateOpponent(dt);
        return;
    }

    // Measured from the change since the last frame, e.g. 50 to 50.5 in 0.02 s is 25.
    // DrivingRotation turns it into body pitch; with no frame time it is 0 to avoid dividing by
    // zero.
    currentAcceleration = dt > 0.0f ? (currentSpeed - speedInLastFrame) / dt : 0.0f;
    speedInLastFrame = currentSpeed;

    if (currentSpeed < 0.0f)
        currentSpeed = 0.0f;
    else
    {
        // Speed strictly above the top speed is cut back and raises cameraBroken, which makes the
        // needle twitch on the next frame. A speed equal to the maximum does not count as capped.
        const bool capped = currentSpeed > carMaxSpeed;
        if (capped)
            currentSpeed = carMaxSpeed;
        if (gameManager != nullptr)
            gameManager->cameraBroken = capped;
    }

    ShowShiftHint();

    // Holding the gas revs the engine in first gear. With a top speed of 240 the value climbs 20 a
    // second and reaches the cap of 40 in two seconds; released, it falls at half that rate. The
    // position is left alone in this branch.
    if (!RaceStarted())
    {
        if (gameManager != nullptr && gameManager->pressGas)
        {
            currentTransmission = 1;
            currentSpeed = std::min(currentSpeed + carMaxSpeed * dt / 12.0f, PreStartSpeedCap);
            RotateCarBody(drivingRotation);
        }
        else
        {
            currentSpeed -= carMaxSpeed * dt / 24.0f;
            RotateCarBody(0.0f);
            if (currentSpeed < 0.0f)
                currentSpeed = 0.0f;
        }
    }
    else
    {
        // A perfect or good start lets the car roll before canDrive is given. gameManager needs no
        // test here because RaceStarted has already required it.
        if (canDrive || gameManager->playerPerfectStart || gameManager->playerGoodStart)
        {
            const float step = currentSpeed * WorldUnitsPerSpeedUnit * dt;
            const Vector3 position = transform()->localPosition();
            transform()->SetLocalPosition(Vector3{position.x + drivingDirection.x * step,
                                                  position.y + drivingDirection.y * step,
                                                  position.z + drivingDirection.z * step});
        }
        // The position above used the speed from before this call, so what Driving changes shows
        // in the movement one frame later.
        if (canDrive && !gameManager->pause)
            Driving();
    }

    // Published on each player frame, before the start as well, so that other code can read the
    // position without holding this controller.
    TempData::playerPosition = transform()->localPosition();

    if (canDrive && !isFinished)
    {
        // The clocks add up the frames spent at or under each mark, so the time up to 60 is part
        // of both.
        if (currentSpeed <= 60.0f)
            timeToSixty += dt;
        if (currentSpeed <= 100.0f)
            timeToHundred += dt;
        maxSpeed = std::max(maxSpeed, currentSpeed);
    }
}

// Angles fall as the speed rises, which is why the limiter tests use "at or below". At top speed
// estimatedSpeed keeps its last lower value, so the needle rests near the end of the dial and
// twitches there.
void CarController::CalculateTachometerArrowAngle(float _currentSpeed)
{
    if (_currentSpeed < carMaxSpeed)
        estimatedSpeed = RaceStarted() ? _currentSpeed : PreStartNeedleFactor * _currentSpeed;
    const float angle = CarHelper::TachoAngle(estimatedSpeed, maxTransferSpeed);
    if (gameManager != nullptr && gameManager->cameraBroken)
    {
        const float dt = TempData::deltaTime;
        // The direction turns only after the needle has passed the edge, so a long frame may
        // overshoot the 2 units before it swings back.
        if (tachoTwitchDirection)
        {
            currentTacho += TwitchRate * dt;
            if (currentTacho > angle + TwitchSpan)
                tachoTwitchDirection = false;
        }
        else
        {
            currentTacho -= TwitchRate * dt;
            if (currentTacho < angle - TwitchSpan)
                tachoTwitchDirection = true;
        }
    }
    else
        currentTacho = angle;
    // The predicted gear feeds the nitro formulas in Driving. It is frozen before the start, when
    // currentSpeed is just revs, and again after the finish.
    if (RaceStarted() && !isFinished)
        CarHelper::CalculatePredictedTransmission(currentSpeed, predictedTransmission);
}

void CarController::ShowShiftHint() const
{
    MenuRace* display = RaceDisplay();
    if (display == nullptr)
        return;
    // No hint in the last gear, when the needle would meet the car's top speed before the shift
    // point, or within 5 of top speed: with 250, above 245. The last two are cases where shifting
    // up brings nothing.
    const bool noHint =
        currentTransmission > 5 ||
        CalculateMaxSpeedLimiter() > CarHelper::GetGearShiftPosition(currentTransmission) ||
        (carData != nullptr && currentSpeed > static_cast<float>(carData->upgradedMaxSpeed) - 5.0f);
    if (!noHint)
    {
        display->SetSliderColour(GetTachoPosition(currentTransmission));
        return;
    }
    // Hiding the texts is not enough: the gauge and the speed figure would keep the colour of the
    // last zone, so they are set back to white.
    if (InGameRefs* layout = display->referenceScript)
    {
        SetShown(layout->shiftHelpText, false);
        SetShown(layout->shiftResultText, false);
        SetShown(layout->shiftIndicator, false);
        if (layout->revGaugeFill != nullptr)
            layout->revGaugeFill->color = engine::Color::white();
        if (layout->mphText != nullptr)
            layout->mphText->color = engine::Color::white();
    }
}

// From fourth gear on, this is where the car's top speed lies on the current gear's dial. Lower
// gears get a fixed -200 in place of a computed mark. The answer depends on maxTransferSpeed being
// up to date for the gear.
float CarController::CalculateMaxSpeedLimiter() const
{
    if (currentTransmission < 4)
        return -200.0f;
    const float upgradedMax =
        carData != nullptr ? static_cast<float>(carData->upgradedMaxSpeed) : carMaxSpeed;
    return CarHelper::TachoAngle(upgradedMax, maxTransferSpeed);
}

bool CarController::IsTachoAtMax() const
{
    // Compares by the order of the enumerators, so moving one would change which cap applies.
    // Before the slow phase of the wheel spin the launch cap holds; from then on the gear's own
    // limiter does.
    if (wheelSpinStatus < WheelSpinStatus::WheelSpinSlow)
        return currentTacho <= CarHelper::LaunchTachoCap;
    return currentTacho <= CarHelper::GetLimiterPosition(currentTransmission);
}

void CarController::Driving()
{
    // The status moves on before the coroutine starts, so the next frame does not start a second
    // wheel spin.
    if (wheelSpinStatus == WheelSpinStatus::NotYetWheelSpun && currentTransmission >= 1)
    {
        wheelSpinStatus = WheelSpinStatus::WheelSpinReady;
        StartCoroutine(PerformWheelSpinPlayer());
    }

    if (nitroStatus == NitroStatus::NitroUsed)
    {
        // The tank is checked before it is drained: with 0.01 s left, a 0.016 s frame still boosts
        // and leaves it slightly negative, and the next frame ends the boost. Finished is final
        // for the race, since EnableNitro accepts just the unused state.
        if (currentNitro > 0.0f)
            CalculateNitro();
        else
        {
            nitroStatus = NitroStatus::NitroFinished;
            Stop(nitroAudioSource);
        }
    }

    // Past the line the engine formulas are skipped and the car coasts down. The nitro step above
    // still runs, so a boost in use goes on draining.
    if (isFinished)
    {
        StopDriving();
        return;
    }

    const float dt = TempData::deltaTime;
    const float a = CarHelper::GearAcceleration(baseSpeedAdjustment, currentTransmission);
    if (nitroStatus == NitroStatus::NitroUsed)
    {
        // Nitro at the limiter costs speed, so a boost does not replace shifting. NitroLoss is
        // subtracted here, whereas the plain LimiterLoss further down is added with the sign the
        // helper gives it.
        if (IsTachoAtMax())
            currentSpeed -= CarHelper::NitroLoss(a, predictedTransmission, dt);
        else
        {
            const bool super = NitroManager::Instance != nullptr && NitroManager::Instance->SuperNitroActive;
            currentSpeed += CarHelper::NitroGain(a, predictedTransmission, super, dt);
        }
    }
    else if (IsTachoAtMax())
        currentSpeed += CarHelper::LimiterLoss(CarHelper::LimiterLossFigure, currentTransmission, dt);
    else
        currentSpeed += CarHelper::AccelerationGain(a, CarHelper::DriveRate, dt);

    DrivingRotation();
}

void CarController::DrivingRotation()
{
    // Without frame time the acceleration, and so the pitch it asks for, is undefined.
    pitchUndefined = !(TempData::deltaTime > 0.0f);
    if (pitchUndefined)
        return;
    float pitch;
    // The lean grows with acceleration, over 7 normally and over 4 with nitro, capped at 1 and
    // dropped below 0.5. An acceleration of 3 gives 0.43 and so nothing, but 0.75 with nitro.
    // Within 5 of the gear's top the body settles to half the driving angle.
    if (currentSpeed < maxTransferSpeed - 5.0f)
    {
        float b = std::fabs(currentAcceleration) / (nitroStatus == NitroStatus::NitroUsed ? 4.0f : 7.0f);
        if (b > 1.0f)
            b = 1.0f;
        if (b < 0.5f)
            b = 0.0f;
        pitch = drivingRotation < 0.0f ? drivingRotation - b : drivingRotation + b;
        // After a good or perfect shift this holds minus half the driving angle, so subtracting it
        // deepens the lean: with a driving angle of -2 and a lean of 0.7, -2.7 becomes -3.7.
        pitch -= switchGearBodyRotation;
    }
    else
        pitch = drivingRotation * 0.5f;
    RotateCarBody(pitch);
}

void CarController::RotateCarBody(float _rotationAngle)
{
    // Small changes of up to 0.1 let the running blend carry on. Restarting it for each tiny
    // change would keep the ratio near 0 and the body would hardly move.
    if (std::fabs(currentAngle - _rotationAngle) > 0.1f)
        elapsed = 0.0f;
    currentAngle = _rotationAngle;
    // Built from the resting pitch rather than the current one, so repeated calls do not add up.
    desiredRotation = defaultBodyRotation;
    desiredRotation.x += _rotationAngle;
}

void CarController::StopDriving()
{
    Stop(nitroAudioSource);
    if (currentSpeed > 0.0f)
    {
        // A fifth of the finish speed is lost per second, so the stop takes about five seconds
        // from whatever speed: 200 falls by 40 a second. Finish must have stored finishLineSpeed.
        // A last step below zero is set to exactly 0 by OnUpdate, which lets the test for 0 level
        // the body.
        currentSpeed -= finishLineSpeed * TempData::deltaTime / 5.0f;
        RotateCarBody(brakingRotation);
    }
    else if (currentSpeed == 0.0f)
        RotateCarBody(0.0f);
}

bool CarController::NextTransmission()
{
    // Refused in sixth gear and within 5 of top speed; a refusal returns false and leaves gear,
    // sounds and tutorial untouched.
    if (currentTransmission > 5 || currentSpeed > carMaxSpeed - 5.0f)
        return false;
    if (switchGearAudioSource != nullptr)
    {
        switchGearAudioSource->Play();
        Play(dumpValveAudioSource);
    }
    // In this tutorial race the shift from second to third leads into the nitro lesson. It is
    // tested before the gear is raised, so 2 is the gear being left.
    if (TutorialManager::CurrentTutorialStep == TutorialStep::CrewRaceButtonClickedTwo &&
        currentTransmission == 2)
        StartCoroutine(DelayForTutorial());
    if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialRaceStarted)
    {
        // In this tutorial step the shift is what the overlay asks for, so time returns to normal
        // speed even if there is no overlay to hide.
        engine::Time::SetTimeScale(1.0f);
        if (MenuOnboarding* overlay = Overlay(); overlay != nullptr && overlay->referenceScript != nullptr)
        {
            overlay->HideTapHand();
            overlay->HideOnboardingSmall(true, true);
            overlay->HideCircle(false);
        }
    }

    ++currentTransmission;
    CarHelper::CalculateTransferValues(currentTransmission, carMaxSpeed, maxTransferSpeed);

    // Grades the gear just left. currentTacho has not been recomputed since the shift, so it still
    // shows where the needle stood in the old gear, although maxTransferSpeed already belongs to
    // the new one.
    switch (GetTachoPosition(currentTransmission - 1))
    {
    case TachoPosition::Good:
        StartCoroutine(AddSpeedAfterGoodShift());
        break;
    case TachoPosition::Perfect:
        if (gameManager != nullptr)
            ++gameManager->perfectShifts;
        StartCoroutine(AddSpeedAfterPerfectShift());
        if (MissionsManager::Instance != nullptr)
            MissionsManager::Instance->UpdateMission(MissionsManager::MissionType::PerfectShift, 1.0f, false);
        break;
    default:
        break;
    }
    if (MenuRace* display = RaceDisplay())
        display->SetShiftAndLimiter(currentTransmission, CalculateMaxSpeedLimiter());
    return true;
}

void CarController::PreviousTransmission()
{
    // Shifting down is not graded and gives no burst. In first gear it stays there without a
    // sound, but the range and display are still refreshed.
    if (currentTransmission > 1)
    {
        --currentTransmission;
        Play(switchGearAudioSource);
    }
    CarHelper::CalculateTransferValues(currentTransmission, carMaxSpeed, maxTransferSpeed);
    if (MenuRace* display = RaceDisplay())
        display->SetShiftAndLimiter(currentTransmission, CalculateMaxSpeedLimiter());
}

TachoPosition CarController::GetTachoPosition(int _gear) const
{
    const float t = currentTacho;
    const float s = CarHelper::GetGearShiftPosition(_gear);
    const float p = CarHelper::GetPerfectShiftRange(_gear);
    const float q = CarHelper::GetGoodShiftRange(_gear);
    // The narrow band is tested before the wide one, or a perfect shift would count as good. If
    // the shift point were -100 with ranges 5 and 15, -103 would be perfect and -112 good, while a
    // needle outside both counts as Limiter once it is below the gear's limiter.
    if (s - p <= t && t <= s + p)
        return TachoPosition::Perfect;
    if (s - q <= t && t <= s + q)
        return TachoPosition::Good;
    if (t < CarHelper::GetLimiterPosition(_gear))
        return TachoPosition::Limiter;
    return TachoPosition::Other;
}

TachoPosition CarController::GetTachoPosition() const
{
    return GetTachoPosition(currentTransmission);
}

CarController::ShiftResult CarController::GetShiftResult() const
{
    // Looks at the gear before the current one, so it must be asked after NextTransmission and
    // before the needle is updated again. The good band lies on both sides of the shift point, and
    // either side is reported as Early.
    switch (GetTachoPosition(currentTransmission - 1))
    {
    case TachoPosition::Good:
        return ShiftResult::Early;
    case TachoPosition::Perfect:
        return ShiftResult::Perfect;
    default:
        return ShiftResult::Miss;
    }
}

void CarController::EnableNitro()
{
    // One boost per race: it needs time in the tank, a race still running and a status that has
    // not moved on.
    if (isFinished || !(currentNitro > 0.0f) || nitroStatus != NitroStatus::NotYetUsedNitro)
        return;
    const bool unlimited = NitroManager::Instance != nullptr && NitroManager::Instance->UnlimitedNitroActive;
    if (!unlimited)
    {
        // A car without a record counts as having no charges. Being refused leaves nitroStatus
        // unused, so a later press is checked afresh.
        CarData* record = carData != nullptr ? carData->saveData.get() : nullptr;
        const int charges = record != nullptr ? record->CurrentNitroAmount() : 0;
        if (charges <= 0)
        {
            if (MenuAudioController::Instance != nullptr)
                MenuAudioController::Instance->PlayMenuError();
            nitroFailed = true;
            if (MenuRace* display = RaceDisplay())
                display->EnableOutOfNitroObject();
            return;
        }
        // The charge is taken from the car's record before the boost begins; unlimited nitro skips
        // this whole block and leaves the count alone.
        record->SetCurrentNitroAmount(charges - 1);
    }
    NitroUsed();
}

void CarController::NitroUsed()
{
    // Does no checks of its own; EnableNitro has made them. From this status on, Driving drains
    // the tank and uses the nitro formulas.
    nitroStatus = NitroStatus::NitroUsed;
    if (MissionsManager::Instance != nullptr)
        MissionsManager::Instance->UpdateMission(MissionsManager::MissionType::Boost, 1.0f, false);
    Play(nitroAudioSource);
}

void CarController::CalculateNitro()
{
    currentNitro -= TempData::deltaTime;
}

void CarController::Finish()
{
    // Stored on the first call only. A repeated call would take the already reduced speed and
    // stretch the braking out.
    if (!isFinished)
        finishLineSpeed = currentSpeed;
    isFinished = true;
    // Ends running shift bursts and the wheel spin, which would otherwise go on changing the
    // speed. It must come before the finish coroutines are started, or it would stop those too.
    StopAllCoroutines();
    StartCoroutine(ReduceEngineSound());
    if (!ai)
        StartCoroutine(ForcedEnd());
    else if (gameManager != nullptr)
        gameManager->opponentTime = aiTimer;
}

float CarController::GetTachoTime() const
{
    // Based on estimatedSpeed, so it follows the needle, including the 2.5 factor before the
    // start, but not the twitch.
    return CarHelper::TachoRatio(estimatedSpeed, maxTransferSpeed);
}

bool CarController::GotAStartBoost() const
{
    // True just for the stretch in which the boosted car already rolls while the player has no
    // control yet.
    return !canDrive && gameManager != nullptr &&
           (gameManager->playerPerfectStart || gameManager->playerGoodStart);
}

// The launch in phases: a second of smoke with the cameras drawing back, a wait in the slow phase,
// a second of cameras returning and a last second of rest. The status it sets along the way picks
// the tachometer cap and the wheel turn rate.
engine::Coroutine CarController::PerformWheelSpinPlayer()
{
    Play(wheelSpinAudioSource);
    if (MenuRace* display = RaceDisplay())
        display->ToggleWheelSpin(true);
    if (smokeParticles != nullptr)
        smokeParticles->Play();

    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime)
    {
        SetDriveCamOffsets(gameManager, Lerp(DriveCamStart, DriveCamEnd, t),
                           Lerp(DriveForwardCamStart, DriveForwardCamEnd, t));
        co_await engine::NextFrame{};
    }

    if (MenuRace* display = RaceDisplay())
        display->ToggleWheelSpin(false);
    // From here the gear's limiter replaces the launch cap, and the wheels spin at the fixed fast
    // rate until the status is Done.
    wheelSpinStatus = WheelSpinStatus::WheelSpinSlow;
    if (smokeParticles != nullptr)
        smokeParticles->Stop();
    co_await TempData::waitOneSecond;

    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime)
    {
        SetDriveCamOffsets(gameManager, Lerp(DriveCamEnd, DriveCamStart, t),
                           Lerp(DriveForwardCamEnd, DriveForwardCamStart, t));
        co_await engine::NextFrame{};
    }
    // Holds the slow phase for one more second after the cameras are nearly back.
    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime)
        co_await engine::NextFrame{};

    // The blend stops just short of a ratio of 1, so the exact resting offsets are written at the
    // end; otherwise a small error would remain.
    SetDriveCamOffsets(gameManager, DriveCamStart, DriveForwardCamStart);
    wheelSpinStatus = WheelSpinStatus::WheelSpinDone;
    Stop(wheelSpinAudioSource);
}

// Hands back the coroutine of SpeedBurst itself; the two grades of shift differ just in the
// factor.
engine::Coroutine CarController::AddSpeedAfterGoodShift()
{
    return SpeedBurst(CarHelper::GoodShiftBurst);
}

engine::Coroutine CarController::AddSpeedAfterPerfectShift()
{
    return SpeedBurst(CarHelper::PerfectShiftBurst);
}

engine::Coroutine CarController::SpeedBurst(float _factor)
{
    // The target is fixed at the moment of the shift: a factor of 1.1 at speed 100 would aim for
    // 110. The direction is remembered so that the end test also works for a factor below 1.
    const float target = currentSpeed * _factor;
    const bool upward = target >= currentSpeed;
    switchGearBodyRotation = drivingRotation * -0.5f;
    StartCoroutine(AddRotationAfterPerfectShift());
    while (true)
    {
        // Adds to the speed alongside Driving, which keeps changing it in the same frames, so the
        // target may be reached by both together.
        currentSpeed += CarHelper::BurstPull(currentSpeed, target, TempData::deltaTime);
        if (CarHelper::BurstReached(currentSpeed, target, upward))
            co_return;
        co_await engine::NextFrame{};
    }
}

engine::Coroutine CarController::AddRotationAfterPerfectShift()
{
    co_await TempData::waitOneSecond;
    switchGearBodyRotation = 0.0f;
}

// Gives the opponent a wait and then up to one more second to reach the line. If it does not, its
// time becomes 999. The player's race then counts as over even while the car is still rolling.
engine::Coroutine CarController::ForcedEnd()
{
    co_await TempData::waitOneSecond;
    if (gameManager != nullptr && !gameManager->hasOpponentFinished)
    {
        for (float t = 0.0f; t < 1.0f && !gameManager->hasOpponentFinished; t += TempData::deltaTime)
            co_await engine::NextFrame{};
        if (!gameManager->hasOpponentFinished)
            gameManager->opponentTime = 999.0f;
    }
    hasFinishedRaceAndStopped = true;
}

void CarController::Enable()
{
    if (carData == nullptr)
        return;
    CarData* record = carData->saveData.get();
    if (record != nullptr)
    {
        // An opponent, or a car that forbids custom paint, takes the designer's colour even though
        // it has a record. A car with no record is not repainted.
        const std::string colour = !carData->isAI && carData->allowCustomColours
                                       ? record->CurrentEquippedColour()
                                       : carData->defaultColour;
        for (BodyColourChanger* changer : bodyColourChangers)
            if (changer != nullptr)
                changer->ChangeColour(colour);
    }
    // Opponent cars keep the wheels built into their body, so nothing below may hide or replace
    // them.
    if (carData->isAI)
        return;
    // The built-in wheels are hidden before the choice and come back when there is no record.
    // Otherwise a custom rim or the chosen stock wheel is loaded; a missing roster passes null,
    // which SpawnStockWheels answers by showing the built-in ones.
    SetStockWheelsActive(false);
    const CarsManager* roster = CarsManager::Instance;
    if (record == nullptr)
        SetStockWheelsActive(true);
    else if (record->CurrentEquippedRim() != CarRimType::Stock)
        SpawnWheels(record->CurrentEquippedRim(), record->CurrentEquippedRimMaterial(),
                    record->CurrentEquippedTyre(), record->CurrentEquippedRimSize());
    else
        SpawnStockWheels(roster != nullptr ? roster->GetStockWheelFromType(record->CurrentEquippedStockRim())
                                           : nullptr);
}

void CarController::SetStockWheelsActive(bool _active)
{
    for (engine::GameObject* wheel : {stockFL, stockFR, stockRL, stockRR})
        if (wheel != nullptr)
            wheel->SetActive(_active);
}

// The list is emptied along with the objects, so no later call touches a destroyed wheel, and an
// empty list tells SpawnWheels to build new ones.
void CarController::DestroySpawnedRims()
{
    for (CarWheel* wheel : currentSpawnedWheels)
        if (wheel != nullptr)
            AddressablesManager::Instance()->DestroyAsset(wheel->gameObject(), true);
    currentSpawnedWheels.clear();
}

// Stock wheels have their own list of plain game objects, because no CarWheel is asked of them.
void CarController::DestroySpawnedStockWheels()
{
    for (engine::GameObject* wheel : currentSpawnedStockWheels)
        if (wheel != nullptr)
            AddressablesManager::Instance()->DestroyAsset(wheel, true);
    currentSpawnedStockWheels.clear();
}

void CarController::PlaceWheel(engine::GameObject* _wheel, engine::Transform* _mount, bool _left)
{
    engine::Transform* wheel = _wheel->transform();
    // Parented first without keeping the world pose, so that the local values written next are
    // relative to the mount. The x offset is mirrored on the left: 0.1 on the right becomes -0.1
    // there.
    wheel->SetParent(_mount, false);
    wheel->SetLocalPosition(_left ? Vector3{-customWheelsOffset.x, customWheelsOffset.y, customWheelsOffset.z}
                                  : customWheelsOffset);
    wheel->SetLocalScale(customWheelsScale);
    wheel->SetLocalRotation(engine::Quaternion::identity());
    if (SeparateWheelLayer())
        SetLayerRecursively(wheel, WheelLayer);
}

void CarController::SpawnStockWheels(const engine::AssetReference* _newWheels)
{
    SetStockWheelsActive(false);
    DestroySpawnedRims();
    DestroySpawnedStockWheels();
    // With no asset to load, the built-in wheels are shown again so the car is not left bare.
    if (_newWheels == nullptr || _newWheels->runtimeKey.empty())
    {
        SetStockWheelsActive(true);
        return;
    }
    // The reference is copied and the car held by handle, because the callback may run after this
    // call has returned and after the car is gone.
    const engine::AssetReference reference = *_newWheels;
    const engine::Handle<CarController> self(this);
    for (int side = 0; side < 2; ++side)
        for (engine::Transform* mount : side == 0 ? rightSideWheels : leftSideWheels)
        {
            const engine::Handle<engine::Transform> mountHandle(mount);
            AddressablesManager::Instance()->CreateAsset(
                reference,
                [self, mountHandle, side](engine::GameObject* _instance)
                {
                    // With no instance the mount simply stays empty.
                    if (_instance == nullptr)
                        return;
                    CarController* car = self.Get();
                    if (car == nullptr || !mountHandle)
                    {
                        // The car went before its wheel arrived.
                        AddressablesManager::Instance()->DestroyAsset(_instance, true);
                        return;
                    }
                    // Side 1 is the left list, which decides the mirroring. The wheel is
                    // remembered so that the next change of wheels can release it.
                    car->PlaceWheel(_instance, mountHandle.Get(), side == 1);
                    car->currentSpawnedStockWheels.push_back(_instance);
                });
        }
}

void CarController::SpawnWheels(CarRimType _rimType, CarAlloyMaterial _rimMaterial, CarTyreType _tyreMaterial,
                                int _size)
{
    SetStockWheelsActive(false);
    // Rims of the same type are kept and just get new size and materials later. Checking the first
    // is enough, as a set is spawned with one type.
    if (!currentSpawnedWheels.empty() &&
        (currentSpawnedWheels.front() == nullptr || currentSpawnedWheels.front()->type != _rimType))
        DestroySpawnedRims();
    DestroySpawnedStockWheels();

    CarsManager* roster = CarsManager::Instance;
    const engine::AssetReference* rimAsset =
        roster != nullptr ? roster->GetCarWheelFromType(_rimType) : nullptr;
    // Also catches a missing roster, so the loop over its tyres below can use the pointer freely.
    if (rimAsset == nullptr)
    {
        SetStockWheelsActive(true);
        return;
    }
    if (currentTyreMaterial != nullptr)
    {
        AddressablesManager::Instance()->DestroyMaterial(currentTyreMaterial, true);
        currentTyreMaterial = nullptr;
    }

    const engine::AssetReference rimReference = *rimAsset;
    const engine::Handle<CarController> self(this);
    // Loading goes in two steps, tyre material first and rims after it, because a wheel's
    // materials are set together. If no entry has the wanted tyre type, nothing is loaded.
    for (const CarsManager::WheelMaterial& tyre : roster->tyreMats)
    {
        if (tyre.tyreType != _tyreMaterial)
            continue;
        AddressablesManager::Instance()->CreateMaterial(
            tyre.asset,
            [self, rimReference, _rimMaterial, _size](engine::Material* _material)
            {
                CarController* car = self.Get();
                if (car == nullptr)
                    return;
                car->currentTyreMaterial = _material;
                // Rims kept from before are restyled in place, which avoids loading them again;
                // new ones are made only when the list is empty at this moment.
                if (!car->currentSpawnedWheels.empty())
                {
                    for (CarWheel* wheel : car->currentSpawnedWheels)
                    {
                        if (wheel == nullptr)
                            continue;
                        wheel->SetSize(_size);
                        wheel->SetMaterials(_material, _rimMaterial);
                        if (SeparateWheelLayer())
                            SetLayerRecursively(wheel->transform(), WheelLayer);
                    }
                    return;
                }
                for (int side = 0; side < 2; ++side)
                    for (engine::Transform* mount : side == 0 ? car->rightSideWheels : car->leftSideWheels)
                    {
                        const engine::Handle<engine::Transform> mountHandle(mount);
                        AddressablesManager::Instance()->CreateAsset(
                            rimReference,
                            [self, mountHandle, side, _material, _rimMaterial,
                             _size](engine::GameObject* _instance)
                            {
                                if (_instance == nullptr)
                                    return;
                                CarController* owner = self.Get();
                                CarWheel* wheel = _instance->GetComponent<CarWheel>();
                                // A rim is dropped when its car or mount has gone, or when it has
                                // no CarWheel to take size and materials. It is in no list yet, so
                                // without the destroy call nothing would release it.
                                if (owner == nullptr || !mountHandle || wheel == nullptr)
                                {
                                    if (wheel == nullptr)
                                        engine::Debug::LogWarning(
                                            "CarController: rim asset without a CarWheel");
                                    AddressablesManager::Instance()->DestroyAsset(_instance, true);
                                    return;
                                }
                                owner->PlaceWheel(_instance, mountHandle.Get(), side == 1);
                                wheel->SetSize(_size);
                                wheel->SetMaterials(_material, _rimMaterial);
                                owner->currentSpawnedWheels.push_back(wheel);
                            });
                    }
            });
    }
}

void CarController::SetActiveLeftSideWheels(bool _active)
{
    // Switches the mounts, not the wheels, so spawned wheels parented to them disappear and return
    // with them.
    for (engine::Transform* mount : leftSideWheels)
        if (mount != nullptr)
            mount->gameObject()->SetActive(_active);
}

// The turn is passed through the member wheelRotation, which the caller has to set first.
void CarController::RotateWheels(const std::vector<engine::Transform*>& _wheels)
{
    for (engine::Transform* wheel : _wheels)
        if (wheel != nullptr)
            wheel->Rotate(wheelRotation, engine::Space::Self);
}

void CarController::SetWheelsTurning(bool _turning)
{
    // The earlier loop is stopped first, so two never turn the wheels at once. The handle is
    // cleared even when no new loop starts, as happens for an inactive car.
    if (gridWheelTurn)
        StopCoroutine(gridWheelTurn);
    gridWheelTurn = engine::CoroutineHandle();
    if (_turning && gameObject()->activeInHierarchy())
        gridWheelTurn = StartCoroutine(GridWheelTurn());
}

engine::Coroutine CarController::GridWheelTurn()
{
    float previousZ = transform()->position().z;
    while (true)
    {
        const float z = transform()->position().z;
        const Vector3 right = transform()->right();
        // The turn comes from how far the car moved along z since the last pass, so it works for a
        // car moved by something else: 0.1 in a 0.02 s frame gives 20, and backing up turns the
        // wheels the other way. The first pass gives 0.
        const float turn = (z - previousZ) * TempData::deltaTime * 10000.0f;
        wheelRotation = Vector3{-right.x * turn, -right.y * turn, -right.z * turn};
        previousZ = z;
        RotateWheels(rightSideWheels);
        if (!ai)
            RotateWheels(leftSideWheels);
        co_await engine::NextFrame{};
    }
}

void CarController::PhotoWheelRotation()
{
    const Vector3 right = transform()->right();
    // A fixed step for each call, independent of frame time, so the caller's rhythm sets how fast
    // the wheels turn.
    wheelRotation = Vector3{right.x * -2.0f, right.y * -2.0f, right.z * -2.0f};
    RotateWheels(rightSideWheels);
}

namespace
{
// Where each of the first five ramps ends, as a share of the target time, and the distance it covers.
struct RampPlan
{
    // The end of a ramp is drawn at random between the two shares; the distance is fixed.
    float minShare;
    float maxShare;
    float distance;
};
constexpr RampPlan OpponentRamps[4] = {
    {0.165f, 0.18f, 6.6f}, {0.35f, 0.38f, 25.9f}, {0.54f, 0.57f, 45.3f}, {0.85f, 0.88f, 110.3f}};
// Together with the four distances above, 188.1, this makes 259.1 units covered within the target
// time.
constexpr float FinalRampDistance = 71.0f;
constexpr float StoppingRampDistance = 60.0f;
constexpr float FinalRampJump = 1.2f;
// An opponent's speed is in world units per second; times 4 it compares with the player's speed
// figure.
constexpr float OpponentSpeedUnits = 4.0f;

float RampSpeed(const CarController::AIRaceTime& _ramp, float _timer)
{
    // Goes in a straight line from start to end speed by the share of the ramp still left: half
    // way through a ramp from 0 to 6.6 it gives 3.3. The clamp holds the end speed once the time
    // has passed.
    return _ramp.endSpeed +
           (_ramp.startSpeed - _ramp.endSpeed) * Mathf::Clamp01((_ramp.time - _timer) / _ramp.timeDiff);
}

// The tutorial races and test drives whose outcome is scripted: the opponent keeps to the player's speed.
bool MirrorsPlayer(bool _testDriving, float& _offset, float& _floor)
{
    // The offset is in the player's speed units, the floor in the opponent's. The usual 2.5
    // therefore matches a player speed of 10.
    _floor = 2.5f;
    if (_testDriving)
    {
        _offset = -3.0f;
        return true;
    }
    // A negative offset keeps the opponent slower than the player, a positive one faster. The
    // first crew race has the faster opponent, with a floor of 6.25 that equals a player speed of
    // 25.
    switch (TutorialManager::CurrentTutorialStep)
    {
    case TutorialStep::RaceButtonClicked:
    case TutorialStep::LadderRaceButtonClicked:
        _offset = -3.0f;
        return true;
    case TutorialStep::CrewRaceButtonClicked:
        _offset = 3.0f;
        _floor = 6.25f;
        return true;
    case TutorialStep::CrewRaceButtonClickedTwo:
        _offset = -1.0f;
        return true;
    case TutorialStep::NitroUsed:
        _offset = -15.0f;
        return true;
    default:
        return false;
    }
}
} // namespace

std::vector<CarController::AIRaceTime> CarController::BuildRaceTimes(float _finishTime)
{
    std::vector<AIRaceTime> ramps;
    // A target of 0 (test drives) or below has no run to fit.
    if (!(_finishTime > 0.0f))
        return ramps;
    ramps.reserve(6);
    float previousEnd = 0.0f;
    float previousSpeed = 0.0f;
    // Each ramp starts from the end time and speed the last call left behind, so the calls must
    // follow the order of the run.
    auto add = [&](float _end, float _start, float _distance, bool _fitted)
    {
        AIRaceTime ramp;
        ramp.time = _end;
        ramp.timeDiff = _end - previousEnd;
        ramp.startSpeed = _start;
        ramp.distance = _distance;
        // Distance is average speed times time, solved for the end speed. Covering 6.6 in 2 s from
        // rest ends at 6.6; then 25.9 in 2.32 s ends at about 15.7. An unfitted ramp ends at 0.
        ramp.endSpeed = _fitted ? 2.0f * _distance / ramp.timeDiff - _start : 0.0f;
        ramps.push_back(ramp);
        previousEnd = _end;
        previousSpeed = ramp.endSpeed;
    };
    for (const RampPlan& plan : OpponentRamps)
        add(_finishTime * engine::Random::Range(plan.minShare, plan.maxShare), previousSpeed, plan.distance,
            true);
    // Ends exactly on the target time, whatever the random shares were, and opens with a jump to
    // 1.2 times the speed reached.
    add(_finishTime, FinalRampJump * previousSpeed, FinalRampDistance, true);
    // The last ramp only slows the car to a stop.
    add(1.2f * _finishTime, previousSpeed, StoppingRampDistance, false);
    return ramps;
}

void CarController::CalculateRaceTimes()
{
    // Without a race the ramps stay as they were; with an empty list an opponent that does not
    // mirror the player stands still.
    if (!ai || !GameFlowManager::currentRace)
        return;
    const float finishTime = GameFlowManager::currentRace->finishTime;
    engine::Debug::Log(engine::TextFormat::Format("TARGET FINISH TIME: {0}", finishTime));
    aiRaceTimes = BuildRaceTimes(finishTime);
}

void CarController::UpdateOpponent(float _dt)
{
    if (gameManager == nullptr || !gameManager->gameStarted || gameManager->pause ||
        !gameObject()->activeInHierarchy() || !canDrive)
        return;
    float offset = 0.0f;
    float floor = 0.0f;
    const bool mirrors = MirrorsPlayer(testDriving, offset, floor);
    // After the last ramp the run is over. Returning here also keeps the index below within the
    // list; a mirroring opponent needs no ramps and goes on.
    if (!mirrors && aiGear >= static_cast<int>(aiRaceTimes.size()))
        return;

    // Advances just in frames where the opponent really drives, so pauses and the wait before the
    // start are not part of its time.
    aiTimer += _dt;
    if (mirrors)
    {
        if (isFinished)
            currentSpeed = Mathf::Clamp(currentSpeed - 4.0f * _dt, 0.0f, 200.0f);
        else
        {
            const float player =
                gameManager->playerController ? gameManager->playerController->currentSpeed : 0.0f;
            // Converts to the opponent's units with a lower and an upper bound. A player at 100
            // with offset -3 gives 97 / 4 = 24.25; a player at 5 gives the floor; above 300 it
            // stays at 75.
            currentSpeed = player + offset < OpponentSpeedUnits * floor
                               ? floor
                               : std::min(player + offset, 300.0f) / OpponentSpeedUnits;
        }
    }
    else
    {
        const AIRaceTime* ramp = &aiRaceTimes[static_cast<std::size_t>(aiGear)];
        // Moves on by at most one ramp per frame. After the last one there is no ramp left, and
        // the speed keeps its value for the rest of this frame.
        if (aiTimer >= ramp->time)
        {
            ++aiGear;
            // The stopping ramp begins: the run's time is up.
            if (aiGear == 5)
                gameManager->opponentTime = aiTimer;
            ramp = aiGear < static_cast<int>(aiRaceTimes.size())
                       ? &aiRaceTimes[static_cast<std::size_t>(aiGear)]
                       : nullptr;
        }
        if (ramp != nullptr)
            currentSpeed = RampSpeed(*ramp, aiTimer);
    }

    if (currentSpeed > 0.0f)
    {
        Vector3 position = transform()->localPosition();
        // The opponent runs along z only, and its speed needs no scaling, unlike the player's,
        // which is converted and follows drivingDirection.
        position.z += _dt * currentSpeed;
        transform()->SetLocalPosition(position);
    }
    if (wheelSpinStatus == WheelSpinStatus::NotYetWheelSpun)
    {
        wheelSpinStatus = WheelSpinStatus::WheelSpinReady;
        StartCoroutine(PerformWheelSpinAI());
    }
    TempData::opponentPosition = transform()->localPosition();
    if (canDrive && !isFinished)
    {
        // Scaled to the player's units for the marks, so 15 here counts as 60.
        if (OpponentSpeedUnits * currentSpeed <= 60.0f)
            timeToSixty += _dt;
        if (OpponentSpeedUnits * currentSpeed <= 100.0f)
            timeToHundred += _dt;
        maxSpeed = std::max(maxSpeed, currentSpeed);
    }
}

// The opponent's launch has smoke and waits alone. It leaves the cameras and the display to the
// player's car and goes to Done without the slow phase.
engine::Coroutine CarController::PerformWheelSpinAI()
{
    if (smokeParticles != nullptr)
        smokeParticles->Play();
    co_await TempData::waitZeroPointFiveSeconds;
    co_await TempData::waitOneSecond;
    wheelSpinStatus = WheelSpinStatus::WheelSpinDone;
    if (smokeParticles != nullptr)
        smokeParticles->Stop();
}

void CarController::SetUpSounds()
{
    // Without the shared clip holder the sources keep whatever clips they already have.
    if (RaceAudioController* clips = RaceAudioController::Instance)
    {
        if (switchGearAudioSource != nullptr)
            switchGearAudioSource->clip = clips->switchGearAudioClip;
        if (nitroAudioSource != nullptr)
            nitroAudioSource->clip = clips->nitroAudioClip;
        if (wheelSpinAudioSource != nullptr)
            wheelSpinAudioSource->clip = clips->wheelSpinAudioClip;
        if (dumpValveAudioSource != nullptr)
            dumpValveAudioSource->clip = clips->dumpValveAudioClip;
    }
    if (carData == nullptr)
        return;
    // An opponent starts no sound by itself; the player's start-up coroutine sets its hum going.
    if (carData->isAI)
    {
        if (engineAudioSource != nullptr)
            engineAudioSource->loop = true;
        return;
    }
    // The nitro source is required as well, because the engine start and rev clips are played
    // through it.
    if (engineAudioSource == nullptr || nitroAudioSource == nullptr)
        return;
    engineAudioSource->priority += 50;
    engineAudioSource->loop = true;
    engineAudioSource->volume = 1.0f;
    nitroAudioSource->volume = 1.0f;
    StartCoroutine(StartEngineAudio(EngineSound::Start));
}

engine::Coroutine CarController::StartEngineAudio(EngineSound _engineSound)
{
    co_await engine::NextFrame{};
    RaceAudioController* clips = RaceAudioController::Instance;
    // Tested after the frame's wait, so a sound asked for just before the start cannot replace the
    // racing clip once the race is on.
    if (gameManager == nullptr || gameManager->gameStarted || engineAudioSource == nullptr ||
        nitroAudioSource == nullptr || clips == nullptr)
        co_return;
    switch (_engineSound)
    {
    case EngineSound::Start:
        nitroAudioSource->clip = clips->engineStartClip;
        nitroAudioSource->Play();
        co_await TempData::waitOneSecond;
        StartCoroutine(StartEngineAudio(EngineSound::BasicHum));
        // Starts the hum of the opponent together with the player's, provided it is a different
        // car and active.
        if (CarController* opponent = gameManager->opponentController;
            opponent != nullptr && opponent != this && opponent->gameObject()->activeInHierarchy())
            opponent->StartCoroutine(opponent->StartEngineAudio(EngineSound::BasicHum));
        break;
    case EngineSound::BasicHum:
        engineAudioSource->pitch = 1.0f;
        engineAudioSource->clip = clips->engineHumClip;
        engineAudioSource->Play();
        break;
    case EngineSound::Revving:
        engineAudioSource->pitch = 2.0f;
        nitroAudioSource->clip = clips->engineRevClip;
        nitroAudioSource->Play();
        break;
    // This step is what starts the race: gameStarted is set here, after the clips are in place.
    // Leaving early through the check above would leave the race unstarted.
    case EngineSound::Racing:
        engineAudioSource->pitch = 1.0f;
        SetCarVolume(SaveData::SFXVolume());
        // The source was lent to the start and rev clips; it gets the nitro clip back, and a rev
        // still playing is cut off.
        nitroAudioSource->clip = clips->nitroAudioClip;
        nitroAudioSource->Stop();
        engineAudioSource->clip = clips->speedUpAudioClip;
        // Skips into the clip so that its length fits the expected run: an estimate of 12 s gives
        // 21.75 - 14 = 7.75.
        engineAudioSource->SetTime(engineAudioStartPoint);
        engineAudioSource->Play();
        gameManager->gameStarted = true;
        break;
    }
}

void CarController::SetCarVolume(float _vol)
{
    for (engine::AudioSource* source : {engineAudioSource, nitroAudioSource})
        if (source != nullptr)
            source->volume = _vol;
    // Shift, wheel spin and valve sounds play at a tenth of the engine's volume: a setting of 0.8
    // gives 0.08.
    for (engine::AudioSource* source : {switchGearAudioSource, wheelSpinAudioSource, dumpValveAudioSource})
        if (source != nullptr)
            source->volume = 0.1f * _vol;
}

engine::Coroutine CarController::ReduceEngineSound()
{
    float waited = 0.0f;
    float fade = 0.0f;
    while (engineAudioSource != nullptr)
    {
        const float dt = TempData::deltaTime;
        if (waited < 0.5f)
        {
            waited += dt;
            if (waited >= 0.5f && lights != nullptr)
                lights->SetBrakesEnabled(true);
        }
        // The ratio itself grows by 5 a second, so the fade speeds up and is complete after 0.2 s.
        // The loop ends only when the pitch is also within 0.1 of 1.
        fade += 5.0f * dt;
        engineAudioSource->volume += (0.0f - engineAudioSource->volume) * Mathf::Clamp01(fade);
        if (std::abs(engineAudioSource->pitch - 1.0f) < 0.1f && std::abs(engineAudioSource->volume) < 0.1f)
        {
            engineAudioSource->volume = 0.0f;
            break;
        }
        co_await engine::NextFrame{};
    }
    // Waits for StopDriving or the opponent's last ramp to bring the speed down, so the stopped
    // flag here matches a car at rest.
    while (currentSpeed > 0.0f)
        co_await engine::WaitForEndOfFrame{};
    hasFinishedRaceAndStopped = true;
    if (lights != nullptr)
        lights->SetBrakesEnabled(true);
}

// Turns from the shifting lesson to the nitro lesson: fade, wait, swap the controls, point at the
// nitro button, then freeze time. The freeze comes last and happens even if the overlay is
// missing.
engine::Coroutine CarController::DelayForTutorial()
{
    MenuOnboarding* overlay = Overlay();
    if (overlay != nullptr)
        overlay->ShowFullFade();
    co_await TempData::waitOneSecond;
    MenuRace* display = RaceDisplay();
    if (display != nullptr)
    {
        display->ToggleShifting(false);
        display->ShowNitro(true);
    }
    InGameRefs* refs = display != nullptr ? display->referenceScript : nullptr;
    if (overlay != nullptr && refs != nullptr && refs->nitroButton != nullptr)
    {
        overlay->DisplayOnboardingSmall(
            "Use your <color=#ffba00>NITRO</color> to <color=#66ff00>BOOST</color>\nYou've got this!",
            refs->nitroButton->transform()->position(), MenuOnboarding::PopupPosition::Right, true, nullptr,
            true);
        // The hand's offset grows with the screen: at 1920 by 1080 it is 96 across and -72 down,
        // using whole-number division.
        overlay->ShowTapHand(refs->nitroButton,
                             engine::Vector2{static_cast<float>(engine::Screen::width() / 20),
                                             static_cast<float>(-engine::Screen::height() / 15)});
    }
    // The race stands still until nitro is pressed.
    engine::Time::SetTimeScale(0.0f);
}
