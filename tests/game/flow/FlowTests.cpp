/*
 * Checks small label and readout conversions as plain static calls, then how the game flow turns
 * down races it cannot start. The fixture creates a test host but never boots the game, so a
 * refusal is seen through the debug history and through flow state that stays empty. That state is
 * static, so each fixture test resets it on the way out.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"

TEST(MenuRaceReadouts, GearSuffixes)
{
    // The last digit picks the suffix, except that 11, 12 and 13 take TH where 21 and 22 go back
    // to ST and ND.
    const std::pair<int, const char*> cases[] = {{1, "ST"},  {2, "ND"},  {3, "RD"},  {4, "TH"},  {6, "TH"},
                                                 {11, "TH"}, {12, "TH"}, {13, "TH"}, {21, "ST"}, {22, "ND"}};
    for (const auto& [gear, suffix] : cases)
        EXPECT_EQ(MenuRace::GetGearSuffix(gear), suffix) << gear;
}

TEST(MenuRaceReadouts, RevsBeforeTheStart)
{
    // Rest reads 1000, full scale 9000, and the readout is floored.
    EXPECT_EQ(MenuRace::RevsReading(-30.0f), 1000);
    // The scale runs over 150 units, from -30 to -180, for 8000 revs. At -110 it is 80/150 of the
    // way: 1000 + 4266.67 = 5266.67, floored to 5266.
    EXPECT_EQ(MenuRace::RevsReading(-110.0f), 5266);
    EXPECT_EQ(MenuRace::RevsReading(-180.0f), 9000);
    EXPECT_EQ(MenuRace::RevsReading(-400.0f), 9000);
    EXPECT_EQ(MenuRace::RevsReading(10.0f), -600);
}

TEST(MiscHelperLabels, TiersAndEventKinds)
{
    EXPECT_EQ(MiscHelper::TierToLogString(CarTiers::Tier1), "T1");
    EXPECT_EQ(MiscHelper::TierToLogString(static_cast<CarTiers>(4)), "T5");
    // Values just outside the range on either side fall back to T1.
    EXPECT_EQ(MiscHelper::TierToLogString(static_cast<CarTiers>(-1)), "T1");
    EXPECT_EQ(MiscHelper::TierToLogString(static_cast<CarTiers>(5)), "T1");
    RegulationRaceEvent regulation;
    LadderRaceEvent ladder;
    EXPECT_EQ(MiscHelper::EventTypeToLogString(&regulation), "Regulation");
    EXPECT_EQ(MiscHelper::EventTypeToLogString(&ladder), "Ladder");
    EXPECT_EQ(MiscHelper::EventTypeToLogString(nullptr), "Unknown");
}

class FlowFixture : public ::testing::Test
{
protected:
    void TearDown() override { GameFlowManager::Reset(); }
    engine::TestHost host;
};

TEST_F(FlowFixture, StartingWithoutAPreparedRaceOnlyLogs)
{
    GameFlowManager::StartRace(false);
    GameFlowManager::StartRace(true);
    EXPECT_TRUE(engine::Debug::HistoryContains("GameFlowError: No race set up"));
    EXPECT_EQ(GameFlowManager::currentLoadedTrack, "");
}

TEST_F(FlowFixture, AnEntryFromAnotherEventIsRefused)
{
    LadderRaceEvent ladder;
    // The event has entries of its own, so the refusal comes from the stranger not being one of
    // them and not from an empty list.
    ladder.races.resize(2);
    LadderEvent stranger;
    GameFlowManager::StartLadderRace(&ladder, &stranger, false, SceneReference{});
    EXPECT_FALSE(GameFlowManager::currentRace);
    EXPECT_TRUE(engine::Debug::HistoryContains("not one of its event's"));
}
