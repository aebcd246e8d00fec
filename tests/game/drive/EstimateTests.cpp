#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "tests/game/drive/DriveFixture.h"

namespace
{
class EstimateTest : public DriveFixture
{
protected:
    const Car& Stats(int _topSpeed, float _power, float _mass, float _acceleration, float _nitroTime)
    {
        carAsset.upgradedMaxSpeed = _topSpeed;
        carAsset.upgradedPower = _power;
        carAsset.upgradedMass = _mass;
        carAsset.upgradedAcceleration = _acceleration;
        carAsset.upgradedNitroTime = _nitroTime;
        return carAsset;
    }
};

TEST_F(EstimateTest, WithoutACurrentCarTheFixedFiguresComeBack)
{
    const GameFlowManager::EstimatedFinishTimes e = GameFlowManager::SimulatePlayerFinishTime();
    EXPECT_FLOAT_EQ(e.finishTime, 15.0f);
    EXPECT_FLOAT_EQ(e.topSpeed, 100.0f);
    EXPECT_FLOAT_EQ(e.timeToSixty, 5.0f);
    EXPECT_FLOAT_EQ(e.timeToHundred, 10.0f);
}

TEST_F(EstimateTest, DefaultNewCarRunsTheQuarterInSevenPointSixSeconds)
{
    // Worked from the stepping rules for the new-car figures (250, power 100, mass 1100, acceleration
    // 100, nitro 3; base rate 100/110 + 0.5 = 1.409): the launch ease ends on its 8th step (v = 9.10,
    // clock 0.14); the 5x phase (v += 0.188 a step) stays short of the -65 cap at 28.3; the blends take
    // gear 1 to the shift mark (-100, v = 56.6) early in the 100x blend and the burst carries it past
    // 60; shifts at -134, -146 and -152 follow, nitro from third, and the 257.4 units are covered at top
    // speed. With the clock summed in 32-bit steps of 0.02, as the game keeps it, each exact phase edge
    // (0.14 + 1.5, + 2, + 3) is met one step late, which puts 60 after 2.44 s, 100 after 3.24 s and the
    // line at 7.60 s (7.56, 2.40, 3.20 in exact arithmetic).
    const Car& car = Stats(250, 100.0f, 1100.0f, 100.0f, 3.0f);
    const GameFlowManager::EstimatedFinishTimes e = GameFlowManager::SimulateFinishTime(car);
    EXPECT_NEAR(e.finishTime, 7.60f, 0.005f);
    EXPECT_NEAR(e.timeToSixty, 2.44f, 0.005f);
    EXPECT_NEAR(e.timeToHundred, 3.24f, 0.005f);
    // Taken before the cap, so one step's gain above the top speed.
    EXPECT_GT(e.topSpeed, 250.0f);
    EXPECT_LT(e.topSpeed, 252.0f);
}

TEST_F(EstimateTest, NoNitroTimeStillGetsOneNitroStep)
{
    using Times = GameFlowManager::EstimatedFinishTimes;
    const Times none = GameFlowManager::SimulateFinishTime(Stats(250, 100.0f, 1100.0f, 100.0f, 0.0f));
    const Times oneStep = GameFlowManager::SimulateFinishTime(Stats(250, 100.0f, 1100.0f, 100.0f, 0.02f));
    const Times full = GameFlowManager::SimulateFinishTime(Stats(250, 100.0f, 1100.0f, 100.0f, 3.0f));
    EXPECT_FLOAT_EQ(none.finishTime, oneStep.finishTime);
    EXPECT_FLOAT_EQ(none.topSpeed, oneStep.topSpeed);
    EXPECT_GT(none.finishTime, full.finishTime);
}

TEST_F(EstimateTest, AStrongCarsBurstThatJumpsItsBandDoesNotPinTheEstimate)
{
    // Power 150, mass 1000, acceleration 120, top 300: in single precision the gear-3 burst used to skip
    // its end band and hold the run at 233.6 (7.22 s); reaching the target ends it, as in the drive model.
    const GameFlowManager::EstimatedFinishTimes e =
        GameFlowManager::SimulateFinishTime(Stats(300, 150.0f, 1000.0f, 120.0f, 4.0f));
    EXPECT_NEAR(e.finishTime, 6.62f, 0.005f);
    EXPECT_GT(e.topSpeed, 300.0f);
}

TEST_F(EstimateTest, TutorialTablesMoveTheFirstShiftDeeper)
{
    const Car& car = Stats(250, 100.0f, 1100.0f, 100.0f, 3.0f);
    const float normal = GameFlowManager::SimulateFinishTime(car).timeToSixty;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialRaceStarted;
    const GameFlowManager::EstimatedFinishTimes tutorial = GameFlowManager::SimulateFinishTime(car);
    // Gear 1 divides by 1.5 instead of 0.75 and waits for -120: later to 60.
    EXPECT_GT(tutorial.timeToSixty, normal);
    EXPECT_GT(tutorial.finishTime, 0.0f);
}
} // namespace
