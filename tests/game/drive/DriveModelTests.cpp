/*
 * Drives a car frame by frame and checks its needle, launch, shifts, bursts and nitro against
 * worked figures. The needle rests at -30 degrees and grows more negative with the revs, so "past"
 * a mark means a smaller number. SpawnCar comes first, since it sets the car up with one frame. A
 * test then either revs with RevInto and calls Launch, or skips the start by setting canDrive,
 * gameStarted and WheelSpinDone itself. Tests that set a later gear by hand also set its transfer
 * speed, because the needle is measured against it.
 */
#include <algorithm>
#include <cmath>

#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "tests/game/drive/DriveFixture.h"

namespace
{
constexpr double Hz60 = 1.0 / 60.0;

struct JudgingCase
{
    int gear;
    float tacho;
    TachoPosition expected;
    // Defaults to the finished tutorial, so just the rows about the tutorial's own windows need to
    // name a step.
    TutorialStep step = TutorialStep::TutorialComplete;
};

class DriveModelTest : public DriveFixture
{
};

TEST_F(DriveModelTest, NeedleAgainstTheWindowsIncludesBothEdges)
{
    // Gear 2 centres on -140: Perfect reaches 6 degrees either side (-146 to -134) and Good 12
    // (-152 to -128). Beyond -152 is the limiter, short of -128 is Other. Gear 5 has a gap between
    // its windows and the limiter, where -154.05 is still Other. During the tutorial race gear 1's
    // window lies deeper, so -110 drops from Perfect to Good.
    const JudgingCase cases[] = {
        {2, -146.0f, TachoPosition::Perfect},
        {2, -134.0f, TachoPosition::Perfect},
        {2, -146.01f, TachoPosition::Good},
        {2, -133.99f, TachoPosition::Good},
        {2, -152.0f, TachoPosition::Good},
        {2, -128.0f, TachoPosition::Good},
        {2, -152.01f, TachoPosition::Limiter},
        {2, -127.99f, TachoPosition::Other},
        {1, -120.0f, TachoPosition::Perfect},
        {1, -100.0f, TachoPosition::Perfect},
        {1, -90.0f, TachoPosition::Good},
        {1, -89.9f, TachoPosition::Other},
        {1, -129.8f, TachoPosition::Good},
        {1, -130.5f, TachoPosition::Limiter},
        {5, -154.05f, TachoPosition::Other},
        {5, -154.1f, TachoPosition::Limiter},
        {5, -148.0f, TachoPosition::Perfect},
        {1, -129.6f, TachoPosition::Perfect, TutorialStep::TutorialRaceStarted},
        {1, -110.0f, TachoPosition::Good, TutorialStep::TutorialRaceStarted},
    };
    CarController* car = SpawnCar();
    for (const JudgingCase& c : cases)
    {
        // The grade depends on this global step as well as on gear and needle, so it is set before
        // each check.
        TutorialManager::CurrentTutorialStep = c.step;
        car->currentTacho = c.tacho;
        EXPECT_EQ(car->GetTachoPosition(c.gear), c.expected) << "gear " << c.gear << " at " << c.tacho;
    }
}

TEST_F(DriveModelTest, PredictedGearLeavesTheBandEdgesAlone)
{
    // Neither neighbouring band gives 4, so a 4 that survives speed 60 shows that the edge wrote
    // nothing to the reference.
    int gear = 4;
    CarHelper::CalculatePredictedTransmission(60.0f, gear);
    EXPECT_EQ(gear, 4);
    CarHelper::CalculatePredictedTransmission(59.9f, gear);
    EXPECT_EQ(gear, 2);
    CarHelper::CalculatePredictedTransmission(60.1f, gear);
    EXPECT_EQ(gear, 3);
    CarHelper::CalculatePredictedTransmission(161.0f, gear);
    EXPECT_EQ(gear, 6);
}

TEST_F(DriveModelTest, PedalOnTheGridStopsAtFortyWhateverTheTopSpeed)
{
    // 40 x 2.5 against gear 1's transfer speed (half the top speed): full scale up to a top speed of
    // 200, ratio 200 / top above it.
    const struct
    {
        int topSpeed;
        // For a top speed of 300 the transfer speed is 150, so the ratio is 100 / 150 and the
        // needle stands at about -133.1.
        float needle;
    } cases[] = {{200, -184.7f}, {300, 200.0f / 300.0f * -154.7f - 30.0f}};
    for (const auto& c : cases)
    {
        // SpawnCar points race and stepper at the new car's objects, so the pedal below works this
        // car and not the one from the previous case.
        CarController* car = SpawnCar(c.topSpeed);
        race->pressGas = true;
        Seconds(5.0, Hz60);
        EXPECT_FLOAT_EQ(car->currentSpeed, 40.0f);
        EXPECT_NEAR(car->currentTacho, c.needle, 1e-3f) << c.topSpeed;
        // The race has not started, so revving raises speed and needle but must not move the car.
        EXPECT_FLOAT_EQ(car->transform()->localPosition().z, 0.0f);
        race->pressGas = false;
        Seconds(5.0, Hz60);
        EXPECT_FLOAT_EQ(car->currentSpeed, 0.0f);
        EXPECT_FLOAT_EQ(car->currentTacho, -30.0f);
    }
}

TEST_F(DriveModelTest, LaunchGradesEaseToTheirSpeedsBeforeTheCarMayDrive)
{
    // At 60 Hz the ease keeps 5/6 of the gap each frame: 10 (5/6)^n < 1 after 13 frames, 6 (5/6)^n < 1
    // after 10. A poor launch has nothing to ease.
    const struct
    {
        TachoPosition grade;
        int frames;
        bool movesDuringEase;
    } cases[] = {{TachoPosition::Perfect, 13, true},
                 {TachoPosition::Good, 10, true},
                 {TachoPosition::Other, 1, false}};
    for (const auto& c : cases)
    {
        CarController* car = SpawnCar();
        // A fresh car's needle rests at -30, which already grades as Other, so the poor start
        // needs no revving.
        if (c.grade != TachoPosition::Other)
            RevInto(c.grade, Hz60);
        ASSERT_EQ(car->GetTachoPosition(), c.grade);
        // Launch reads the grade before it resets the needle, so the revs must still stand in the
        // window here.
        const int frames = Launch(Hz60);
        EXPECT_EQ(frames, c.frames);
        // The eased speed already carries the car forward before canDrive is set. A poor launch
        // eases towards 0 and stays on the line.
        EXPECT_EQ(car->transform()->localPosition().z > 0.0f, c.movesDuringEase);
    }
}

TEST_F(DriveModelTest, WheelSpinHoldsTheNeedleAtTheLaunchCapThenTheLimiterTakesOver)
{
    // One frame's gain in gear 1 of the default car: 1.409 / 0.75 x 100 / 60 = 3.13 speed, 3.9 degrees.
    constexpr float frameGain = 3.9f;
    CarController* car = SpawnCar();
    RevInto(TachoPosition::Perfect, Hz60);
    Launch(Hz60);
    Seconds(0.6, Hz60);
    EXPECT_EQ(car->wheelSpinStatus, CarController::WheelSpinStatus::WheelSpinReady);
    // The needle hovers around the -65 cap: up to 1 degree short of it, or past it by one frame's
    // gain, which gives -64 to -68.9.
    EXPECT_LE(car->currentTacho, -65.0f + 1.0f);
    EXPECT_GE(car->currentTacho, -65.0f - frameGain);
    Seconds(0.6, Hz60);
    EXPECT_EQ(car->wheelSpinStatus, CarController::WheelSpinStatus::WheelSpinSlow);
    Seconds(1.0, Hz60);
    // Nobody shifts, so for two seconds the limiter has to hold gear 1. One frame's gain past
    // -129.6 allows at most -133.5.
    for (int i = 0; i < 120; ++i)
    {
        Frame(Hz60);
        ASSERT_GE(car->currentTacho, -129.6f - frameGain);
        ASSERT_LE(car->currentTacho, -127.0f);
    }
    Seconds(1.0, Hz60);
    EXPECT_EQ(car->wheelSpinStatus, CarController::WheelSpinStatus::WheelSpinDone);
}

TEST_F(DriveModelTest, ShiftsAreRefusedInSixthAndNearTopSpeedAndDownShiftsAreNeverGraded)
{
    CarController* car = SpawnCar();
    car->currentTransmission = 6;
    EXPECT_FALSE(car->NextTransmission());
    EXPECT_FLOAT_EQ(CarHelper::GetLimiterPosition(6), -167.0f);
    car->currentTransmission = 2;
    // With a top speed of 250 an up-shift at 246 is refused, while the burst test further down
    // still gets one at 244.
    car->currentSpeed = 246.0f;
    EXPECT_FALSE(car->NextTransmission());
    EXPECT_EQ(car->currentTransmission, 2);

    car->currentSpeed = 100.0f;
    // -140 is the middle of gear 2's Perfect window, where an up-shift would be graded. The
    // down-shift must leave the speed at 100, with no bonus.
    car->currentTacho = -140.0f;
    car->PreviousTransmission();
    EXPECT_EQ(car->currentTransmission, 1);
    EXPECT_FLOAT_EQ(car->currentSpeed, 100.0f);
    // First gear is the floor: another down-shift keeps gear 1 and its transfer speed, half of
    // 250.
    car->PreviousTransmission();
    EXPECT_EQ(car->currentTransmission, 1);
    EXPECT_FLOAT_EQ(car->maxTransferSpeed, 125.0f);
}

TEST_F(DriveModelTest, BurstPastItsBandEndsInsteadOfHoldingTheCarBack)
{
    // A strong car gains about 2 speed units a frame at 30 Hz in gear 2, enough to jump the burst's
    // one-unit end band; the burst must still end and let the car run on.
    CarController* car = SpawnCar(365, 134.0f, 700.0f, 150.0f);
    car->canDrive = true;
    race->gameStarted = true;
    car->wheelSpinStatus = CarController::WheelSpinStatus::WheelSpinDone;
    car->currentSpeed = 95.0f;
    car->maxTransferSpeed = 182.5f;
    // The middle of gear 1's Perfect window, and close to where speed 95 against 182.5 puts the
    // needle, so the shift below starts a burst.
    car->currentTacho = -110.0f;
    ASSERT_TRUE(car->NextTransmission());
    EXPECT_EQ(race->perfectShifts, 1);
    // A perfect shift aims 10 percent above the current speed, here 104.5. At about 2 units a
    // frame the speed can go from 103.9 to 105.9 and never land between 104 and 105.
    const float target = 95.0f * 1.1f;
    Seconds(3.0, 1.0 / 30.0);
    EXPECT_GT(car->currentSpeed, target + 40.0f);
    // The burst runs as a coroutine on the car, so a count of 0 proves that it ended and did not
    // merely stop pulling.
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(car), 0);
}

TEST_F(DriveModelTest, BurstTowardsATargetAboveTopSpeedRunsUntilTheFinish)
{
    CarController* car = SpawnCar();
    car->canDrive = true;
    race->gameStarted = true;
    car->wheelSpinStatus = CarController::WheelSpinStatus::WheelSpinDone;
    car->currentTransmission = 4;
    CarHelper::CalculateTransferValues(4, 250.0f, car->maxTransferSpeed);
    // Low enough for the shift to be accepted, yet the target of 268.4 lies above the top speed of
    // 250 and cannot be reached.
    car->currentSpeed = 244.0f;
    car->currentTacho = -155.0f;
    ASSERT_TRUE(car->NextTransmission());
    // The step caps the speed at top speed; the burst then pulls it up again, short of its band.
    Seconds(2.0, Hz60);
    EXPECT_GE(car->currentSpeed, 250.0f);
    EXPECT_LT(car->currentSpeed, 244.0f * 1.1f - 0.5f);
    EXPECT_TRUE(race->cameraBroken);
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(car), 1);
    // Finish has to stop the burst as well as start its own routines. A burst left running would
    // make the count 3 and pull against the slowing down.
    car->Finish();
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(car), 2); // only the end routine and the engine fade
    const float before = car->currentSpeed;
    Frame(Hz60);
    EXPECT_LT(car->currentSpeed, before);
}

TEST_F(DriveModelTest, AtTopSpeedTheNeedleTwitchesAndTheRunFiguresStopAtTheFinish)
{
    CarController* car = SpawnCar();
    car->canDrive = true;
    race->gameStarted = true;
    car->wheelSpinStatus = CarController::WheelSpinStatus::WheelSpinDone;
    car->currentTransmission = 5;
    CarHelper::CalculateTransferValues(5, 250.0f, car->maxTransferSpeed);
    car->currentSpeed = 250.0f;
    Frame(1.0 / 60.0);
    // The angle the needle would show without the twitch, taken after one frame so that the
    // estimated speed is up to date.
    const float rest = CarHelper::TachoAngle(car->estimatedSpeed, car->maxTransferSpeed);
    float lowest = car->currentTacho;
    float highest = car->currentTacho;
    // Sixty frames give 100 degrees of needle travel. A full swing out and back takes under 15, so
    // both turning points are met several times.
    for (int i = 0; i < 60; ++i)
    {
        Frame(1.0 / 60.0);
        ASSERT_TRUE(race->cameraBroken);
        lowest = std::min(lowest, car->currentTacho);
        highest = std::max(highest, car->currentTacho);
    }
    // 100 degrees a second, turning once past 2 either side: at most one frame's 1.67 beyond.
    EXPECT_LT(lowest, rest - 2.0f);
    EXPECT_GT(lowest, rest - 2.0f - 100.0f / 60.0f - 1e-3f);
    EXPECT_GT(highest, rest + 2.0f);
    EXPECT_LT(highest, rest + 2.0f + 100.0f / 60.0f + 1e-3f);

    car->Finish();
    // Copied after the finish, so that slowing down through 100 and 60 can be shown to change none
    // of them.
    const float top = car->maxSpeed;
    const float toSixty = car->timeToSixty;
    const float toHundred = car->timeToHundred;
    Seconds(6.0, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(car->currentSpeed, 0.0f);
    EXPECT_FLOAT_EQ(car->maxSpeed, top);
    EXPECT_FLOAT_EQ(car->timeToSixty, toSixty);
    EXPECT_FLOAT_EQ(car->timeToHundred, toHundred);
    EXPECT_TRUE(car->hasFinishedRaceAndStopped);
    EXPECT_FLOAT_EQ(race->opponentTime, 999.0f);
}

TEST_F(DriveModelTest, ZeroFrameTimeLeavesNoNotANumberInTheCar)
{
    CarController* car = SpawnCar();
    RevInto(TachoPosition::Perfect, Hz60);
    Launch(Hz60);
    Seconds(0.5, Hz60);
    // Scaled frame time is now 0, so a rate taken as change over time would be 0 / 0. A NaN kept
    // in the car would outlast the pause and spoil later frames.
    engine::Time::SetTimeScale(0.0f);
    const float speed = car->currentSpeed;
    Seconds(0.5, Hz60);
    EXPECT_FLOAT_EQ(car->currentSpeed, speed);
    EXPECT_FALSE(std::isnan(car->currentAcceleration));
    EXPECT_FLOAT_EQ(car->rotationPart == nullptr ? 0.0f : car->rotationPart->localEulerAngles().x, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // The car has to pick up where it stopped: speed changes again and the wheel spin moves on to
    // its slow phase.
    Seconds(1.0, Hz60);
    EXPECT_NE(car->currentSpeed, speed);
    EXPECT_EQ(car->wheelSpinStatus, CarController::WheelSpinStatus::WheelSpinSlow);
}

TEST_F(DriveModelTest, NitroPushesByThePredictedGearOncePerRace)
{
    CarController* car = SpawnCar();
    carAsset.saveData = std::make_unique<CarData>("DriveTestCar", "#FFFFFF", CarType::Apex500);
    // A single charge, so the count of 0 below shows that switching nitro on spends it at once.
    carAsset.saveData->SetCurrentNitroAmount(1);
    car->canDrive = true;
    race->gameStarted = true;
    car->wheelSpinStatus = CarController::WheelSpinStatus::WheelSpinDone;
    car->currentTransmission = 3;
    CarHelper::CalculateTransferValues(3, 250.0f, car->maxTransferSpeed);
    car->currentSpeed = 170.0f;
    car->EnableNitro();
    ASSERT_EQ(car->nitroStatus, CarController::NitroStatus::NitroUsed);
    EXPECT_EQ(carAsset.saveData->CurrentNitroAmount(), 0);

    // Speed 170 suits gear 6: push 3.8 on gear 3's rate.
    const float a = car->baseSpeedAdjustment / 8.0f;
    const float dt = static_cast<float>(Hz60);
    // One frame gives 1.409 / 8 x 3.8 x 100 / 60, about 1.12 speed units, and uses one frame's
    // time of the 3 seconds of nitro.
    Frame(Hz60);
    EXPECT_EQ(car->predictedTransmission, 6);
    EXPECT_NEAR(car->currentSpeed - 170.0f, a * 3.8f * 100.0f * dt, 1e-3f);
    EXPECT_NEAR(car->currentNitro, 3.0f - dt, 1e-5f);

    Seconds(3.5, Hz60);
    EXPECT_EQ(car->nitroStatus, CarController::NitroStatus::NitroFinished);
    // Fresh charges must not allow a second use: the status stays finished and the stock stays at
    // 5.
    carAsset.saveData->SetCurrentNitroAmount(5);
    car->EnableNitro();
    EXPECT_EQ(car->nitroStatus, CarController::NitroStatus::NitroFinished);
    EXPECT_EQ(carAsset.saveData->CurrentNitroAmount(), 5);
}

TEST_F(DriveModelTest, NitroWithoutChargesFailsAndUnlimitedNitroLeavesTheStockAlone)
{
    CarController* car = SpawnCar();
    carAsset.saveData = std::make_unique<CarData>("DriveTestCar", "#FFFFFF", CarType::Apex500);
    // An empty stock sets nitroFailed but leaves the status unused, so the same car can still
    // switch nitro on below.
    carAsset.saveData->SetCurrentNitroAmount(0);
    car->EnableNitro();
    EXPECT_TRUE(car->nitroFailed);
    EXPECT_EQ(car->nitroStatus, CarController::NitroStatus::NotYetUsedNitro);

    NitroManager* nitro = engine::GameObject::Create("Nitro")->AddComponent<NitroManager>();
    NitroManager::Instance = nitro;
    // Unlimited nitro skips the charge check and takes nothing, so the stock stays at 0 instead of
    // going to -1.
    nitro->UnlimitedNitroActive = true;
    car->EnableNitro();
    EXPECT_EQ(car->nitroStatus, CarController::NitroStatus::NitroUsed);
    EXPECT_EQ(carAsset.saveData->CurrentNitroAmount(), 0);
    // The pointer is static, so it is cleared here to keep unlimited nitro from reaching the next
    // car or a later test.
    NitroManager::Instance = nullptr;

    // The stock is still 0, yet nitroFailed stays false: a car with no nitro time is turned away
    // before its charges count.
    CarController* empty = SpawnCar(250, 100.0f, 1100.0f, 100.0f, 0.0f);
    empty->EnableNitro();
    EXPECT_EQ(empty->nitroStatus, CarController::NitroStatus::NotYetUsedNitro);
    EXPECT_FALSE(empty->nitroFailed);
}
} // namespace
