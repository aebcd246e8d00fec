/*
 * Feeds the native utilities service made-up thermal zone files and checks the states it reports.
 * A poll reads the zones, the hottest one decides the state, and a change reaches the callbacks
 * when a frame runs, so the tests poll first, run frames next and then look at the recorded
 * states. A state set by hand takes precedence over the zones until it is released.
 */
#include "ServiceTest.h"

#include <vector>

#include "engine/services/NativeUtilsService.h"

namespace
{
using engine::NativeUtilsService;
using engine::ThermalState;

class NativeUtilsServiceTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        native.SetThermalZoneFolder(Zones());
        // The order of these two registrations matters, because the second callback checks that
        // this one has already run.
        native.AddThermalCallback([this](ThermalState _s) { first.push_back(_s); });
        native.AddThermalCallback(
            [this](ThermalState _s)
            {
                // The second callback runs after the first has seen the same state.
                EXPECT_EQ(first.size(), second.size() + 1);
                second.push_back(_s);
            });
    }

    std::filesystem::path Zones() const { return Folder() / "thermal"; }
    // Writes a zone's temperature in thousandths of a degree, with a line end after it: "41000" is
    // 41 °C.
    void SetZone(int _zone, const std::string& _milliCelsius)
    {
        WriteText(Zones() / ("thermal_zone" + std::to_string(_zone)) / "temp", _milliCelsius + "\n");
    }

    NativeUtilsService& native = NativeUtilsService::Instance();
    std::vector<ThermalState> first;
    std::vector<ThermalState> second;
};

TEST_F(NativeUtilsServiceTest, HottestZoneChangesReachEveryCallbackOnALaterFrame)
{
    // The hottest valid zone is 88.5 °C, which lies between 85 and 95 and so gives Serious. The
    // text that is no number is passed over, and the 99 °C file is ignored because its folder is
    // not a thermal zone; counting it would give Critical.
    SetZone(0, "41000");
    SetZone(1, "88500");
    SetZone(2, "not a number");
    WriteText(Zones() / "cooling_device0" / "temp", "99000");
    native.PollThermalZones();
    EXPECT_TRUE(first.empty()) << "callbacks run at the start of a frame, not inside the poll";
    RunFrames(1);
    EXPECT_EQ(first, std::vector<ThermalState>{ThermalState::Serious});
    EXPECT_EQ(second, first);

    native.PollThermalZones();
    RunFrames(1);
    EXPECT_EQ(first.size(), 1u) << "no change, no report";

    // Both zones are now below 75 °C, at 41 and 50, so the state falls back to Normal and is
    // reported as a change.
    SetZone(1, "50000");
    native.PollThermalZones();
    RunFrames(1);
    EXPECT_EQ(first.back(), ThermalState::Normal);
}

TEST_F(NativeUtilsServiceTest, ThresholdsMapTemperaturesToStates)
{
    struct Case
    {
        double celsius;
        ThermalState state;
    };
    // Each limit belongs to the state above it: 74.9 is still Normal, while exactly 75 is
    // Elevated.
    for (Case c :
         {Case{20, ThermalState::Normal}, Case{74.9, ThermalState::Normal}, Case{75, ThermalState::Elevated},
          Case{85, ThermalState::Serious}, Case{95, ThermalState::Critical}})
    {
        SCOPED_TRACE(c.celsius);
        EXPECT_EQ(NativeUtilsService::StateFor(c.celsius), c.state);
    }
}

TEST_F(NativeUtilsServiceTest, ASetStateHoldsOverTheZonesUntilReleased)
{
    SetZone(0, "30000");
    native.SetThermalState(ThermalState::Critical);
    // The zone's 30 °C would mean Normal, so neither the poll nor the update may replace the state
    // set by hand or add a second report.
    native.PollThermalZones();
    native.Update();
    RunFrames(1);
    EXPECT_EQ(first, std::vector<ThermalState>{ThermalState::Critical});
    EXPECT_EQ(native.CurrentThermalState(), ThermalState::Critical);

    // Releasing the state is enough to have Normal reported one frame later; the test makes no
    // poll of its own here.
    native.UseThermalZones();
    RunFrames(1);
    EXPECT_EQ(first.back(), ThermalState::Normal);
}

TEST_F(NativeUtilsServiceTest, NoReadableZoneLeavesTheStateAsItWas)
{
    // The first poll comes before the test has written a zone, the second finds one with unusable
    // text. Neither counts as a reading, so no callback runs.
    native.PollThermalZones();
    SetZone(0, "garbage");
    native.PollThermalZones();
    RunFrames(2);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(native.CurrentThermalState(), ThermalState::Normal);
}

TEST_F(NativeUtilsServiceTest, VersionTextComesFromTheBuildUnlessSet)
{
    // The build's own text is kept for comparison, since its content is not fixed here, only that
    // it isn't empty.
    std::string built = native.VersionText();
    EXPECT_FALSE(built.empty());
    native.SetVersionText("1.0.4a");
    EXPECT_EQ(native.VersionText(), "1.0.4a");
    native.Reset();
    EXPECT_EQ(native.VersionText(), built);
}

} // namespace
