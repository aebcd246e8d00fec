/*
 * Drives a car from launch to the quarter mile at three frame lengths and requires nearly equal
 * times. Each PerfectRun spawns its own car, revs into the launch band, hands shifting to the bot
 * and steps frames until the line is crossed. The 60 Hz run is the yardstick for the other two.
 */
#include <cmath>

#include "engine/assets/Resources.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "tests/game/drive/DriveFixture.h"

namespace
{
constexpr float QuarterMile = 257.4f;
// Frame quantisation of the launch ease, the shift moments and the finish crossing.
constexpr double Tolerance = 0.15;

class FrameRateTest : public DriveFixture
{
protected:
    // A perfect launch and every up-shift in the perfect window; seconds from the launch to the line.
    double PerfectRun(const Car& _car, double _dt)
    {
        CarController* car = SpawnCar(_car.baseMaxSpeed, _car.basePower, _car.baseMass, _car.baseAcceleration,
                                      _car.baseNitroTime);
        RevInto(TachoPosition::Perfect, _dt);
        stepper->shiftBot = true;
        double clock = _dt * Launch(_dt);
        float previous = car->transform()->localPosition().z;
        for (int i = 0; i < 100000; ++i)
        {
            Frame(_dt);
            const float z = car->transform()->localPosition().z;
            // Splits the crossing frame by distance: going from 255 to 259, 2.4 of the 4 units lie
            // before the line, so 0.6 of a frame is added.
            if (z >= QuarterMile)
                return clock + _dt * (QuarterMile - previous) / (z - previous);
            clock += _dt;
            previous = z;
        }
        // The line was not reached within the frame limit; a negative time fails the checks in the
        // test.
        return -1.0;
    }
};

TEST_F(FrameRateTest, PerfectShiftsFinishInTheSameTimeAtThirtySixtyAndOneHundredTwentyHertz)
{
    const char* cars[] = {"Cars/PlayerCarsData/Tier1/Amateur/00-Apex500",
                          "Cars/PlayerCarsData/Tier5/01-KohenzigAgro"};
    for (const char* path : cars)
    {
        const Car* car = engine::Resources::Load<Car>(path);
        ASSERT_NE(car, nullptr) << path;
        const double at60 = PerfectRun(*car, 1.0 / 60.0);
        const double at30 = PerfectRun(*car, 1.0 / 30.0);
        const double at120 = PerfectRun(*car, 1.0 / 120.0);
        ASSERT_GT(at60, 0.0) << path;
        EXPECT_NEAR(at30, at60, Tolerance) << path;
        EXPECT_NEAR(at120, at60, Tolerance) << path;
    }
}
} // namespace
