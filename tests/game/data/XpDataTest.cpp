/*
 * Checks the level table, how XP carries over between levels, and the payout for a level, all
 * through static XpData calls. Level n is priced by row n of the table, so leaving level 1 costs
 * the 500 XP of row 1. The fixture brings up the Firebase manager first, then counts xpUpdated
 * notifications, and level-ups are read back from the recorded analytics events. Level, XP and
 * currencies carry on from step to step inside a test, so the order of the checks matters.
 */
#include "GameDataTest.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/services/AnalyticsService.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/XpData.h"

namespace
{
class XpDataTest : public GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        QMFirebaseManager::Create(nullptr);
        // The manager's setup is polled across frames until it returns true. A failed ASSERT here
        // keeps the test body from running half set up.
        ASSERT_TRUE(RunFramesUntil([] { return QMFirebaseManager::SetUp(); }));
        XpData::xpUpdated.Add([this] { ++updates; });
    }

    // Reads the first parameter of each recorded LevelUp event. Both at(0) and std::get throw when
    // the parameter is absent or has another type, so a changed event layout fails the test
    // instead of giving a wrong level.
    static std::vector<std::int64_t> LevelUpEvents()
    {
        std::vector<std::int64_t> values;
        for (const auto& event : engine::AnalyticsService::Instance().Events("LevelUp"))
            values.push_back(std::get<std::int64_t>(event.parameters.at(0).value));
        return values;
    }

    int updates = 0;
};

TEST_F(XpDataTest, TheLevelTableMatchesItsPublishedRows)
{
    // {expRequired, cashReward, goldReward} for rows 1 to 29.
    constexpr std::array<std::array<int, 3>, 29> rows = {{
        {500, 2000, 10},        {3000, 2500, 15},      {6500, 3100, 20},      {11000, 3900, 25},
        {16500, 4900, 30},      {23000, 6100, 35},     {30500, 7600, 40},     {39000, 9500, 45},
        {48500, 11900, 50},     {59000, 14900, 55},    {70500, 18600, 60},    {83000, 23300, 65},
        {96500, 29100, 70},     {111000, 36400, 75},   {126500, 45500, 80},   {143000, 56900, 85},
        {160500, 71100, 90},    {179000, 88900, 95},   {198500, 111100, 100}, {219000, 138900, 105},
        {240500, 173600, 110},  {263000, 217000, 115}, {286500, 271300, 120}, {311000, 339100, 125},
        {336500, 423900, 130},  {363000, 529900, 135}, {390500, 662400, 140}, {419000, 828000, 145},
        {448500, 1035000, 150},
    }};
    const auto& table = XpData::levelList();
    // This must be fatal: rows holds 29 entries, and a longer table would make the loop read past
    // them.
    ASSERT_EQ(table.size(), 30u);
    EXPECT_EQ(table[0].expRequired, 0);
    // Row 0 is not in the expected list, hence n - 1: table[3] is compared with rows[2], which is
    // {6500, 3100, 20}.
    for (std::size_t n = 1; n < table.size(); ++n)
    {
        EXPECT_EQ(table[n].expRequired, rows[n - 1][0]) << "row " << n;
        EXPECT_EQ(table[n].cashReward, rows[n - 1][1]) << "row " << n;
        EXPECT_EQ(table[n].goldReward, rows[n - 1][2]) << "row " << n;
    }
}

TEST_F(XpDataTest, AwardingXpAcrossTwoLevels)
{
    EXPECT_EQ(XpData::Level(), 1);
    int levelUps = -1;
    // 3500 pays 500 for level 1 and leaves 3000, exactly the price of level 2, so level 3 starts
    // at 0 XP. The two steps send two events but a single update, because they happen in one call.
    EXPECT_TRUE(XpData::AddXP(3500, levelUps));
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(XpData::Level(), 3);
    EXPECT_EQ(XpData::XP(), 0);
    EXPECT_EQ(LevelUpEvents(), (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(engine::Debug::HistoryContains("XPData:: Level UP! CurrentXP = 3500, XpForLevel = 500"));
    EXPECT_TRUE(engine::Debug::HistoryContains("XPData:: Level UP! CurrentXP = 3000, XpForLevel = 3000"));

    // One XP short of the 6500 for level 3 changes nothing; meeting the price exactly is enough to
    // climb.
    EXPECT_FALSE(XpData::AddXP(6499));
    EXPECT_EQ(XpData::Level(), 3);
    EXPECT_TRUE(XpData::AddXP(1));
    EXPECT_EQ(XpData::Level(), 4);
    EXPECT_EQ(XpData::XP(), 0);
}

TEST_F(XpDataTest, TheHighestLevelStopsTheClimbButKeepsTheXp)
{
    XpData::SetLevel(29);
    XpData::SetXP(448000);
    int levelUps = 0;
    // 448000 + 1000 = 449000, and paying 448500 leaves 500 at level 30.
    EXPECT_TRUE(XpData::AddXP(1000, levelUps));
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(XpData::Level(), 30);
    EXPECT_EQ(XpData::XP(), 500);
    EXPECT_TRUE(XpData::IsAtMaxLevel());
    EXPECT_EQ(engine::Debug::CountContaining("XPData:: Max Level Reached, cannot level up anymore!"), 1u);
    EXPECT_FALSE(XpData::AddXP(100000));
    EXPECT_EQ(XpData::XP(), 100500);
    EXPECT_EQ(XpData::Level(), 30);
    EXPECT_EQ(XpData::GetProgressForLevel(), 1.0f);
    // One update for each of the two AddXP calls; SetLevel and SetXP add none.
    EXPECT_EQ(updates, 2);
}

TEST_F(XpDataTest, ProgressAndLevelsFromADamagedRecord)
{
    XpData::SetLevel(2);
    XpData::SetXP(1500);
    EXPECT_EQ(XpData::GetProgressForLevel(), 0.5f);
    EXPECT_EQ(XpData::GetXPForLevel(7), 3000) << "the argument does not matter";

    XpData::SetLevel(31);
    // A level past the table is priced by its last row, and one below it by row 0, which costs
    // nothing.
    EXPECT_EQ(XpData::GetXPForLevel(), 448500);
    EXPECT_TRUE(engine::Debug::HistoryContains("level 31 is outside the level table"));
    XpData::SetLevel(-4);
    XpData::SetXP(10);
    EXPECT_EQ(XpData::GetXPForLevel(), 0);
    // Free levels are climbed even when no XP is added. The climb ends at level 1, since 10 XP
    // does not cover 500.
    EXPECT_TRUE(XpData::AddXP(0));
    EXPECT_EQ(XpData::Level(), 1) << "a level below the table climbs back to 1";
    EXPECT_EQ(XpData::GetReward(40).cashReward, 0);
    EXPECT_EQ(XpData::GetReward(-1).goldReward, 0);
}

TEST_F(XpDataTest, ClaimingALevelsReward)
{
    SaveData::SetEnergy(12);
    XpData::ClaimLevelUpReward(3);
    // Energy is raised to 10 when it is lower and is otherwise left alone: 12 stays 12, and 4
    // becomes 10 further down. Coins and gems are added to the starting 2000 and 5.
    EXPECT_EQ(SaveData::Energy(), 12);
    EXPECT_EQ(SaveData::Coins(), 2000 + 3100);
    EXPECT_EQ(SaveData::Gems(), 5 + 20);

    SaveData::SetEnergy(4);
    XpData::ClaimLevelUpReward(1);
    EXPECT_EQ(SaveData::Energy(), 10);
    EXPECT_EQ(SaveData::Coins(), 5100 + 2000);
    EXPECT_EQ(SaveData::Gems(), 25 + 10);
}
} // namespace
