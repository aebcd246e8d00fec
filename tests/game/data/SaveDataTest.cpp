/*
 * Checks the saved player record: what a new player reads, how values reach PreferenceStore, and
 * what a write sets off in analytics, listeners, fuel and the tutorial. Values are often put
 * straight into the store to imitate a damaged save, then read, validated or stamped through
 * SaveData. Reading a default writes nothing, while a write leaves an entry in QMSaveMetadata, and
 * several tests tell the two apart by that entry.
 */
#include "GameDataTest.h"

#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/AnalyticsService.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/EnergySystem.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

using engine::DateTime;
using engine::PreferenceStore;

namespace
{
class SaveDataTest : public GameDataTest
{
protected:
    // Starts the analytics service and waits until it is ready.
    static void StartAnalytics()
    {
        QMFirebaseManager::Create(nullptr);
        ASSERT_TRUE(RunFramesUntil([] { return QMFirebaseManager::SetUp(); }));
    }

    static std::vector<std::string> CoinsEarned()
    {
        std::vector<std::string> values;
        for (const auto& event : engine::AnalyticsService::Instance().Events("CoinsEarned"))
            values.push_back(std::get<std::string>(event.parameters.at(0).value));
        return values;
    }
};

TEST_F(SaveDataTest, ANewPlayerStartsWithTheRecordsDefaults)
{
    engine::CultureInfo::SetCurrentCulture("en-GB");
    EXPECT_EQ(SaveData::Coins(), 2000);
    EXPECT_EQ(SaveData::Gems(), 5);
    EXPECT_EQ(SaveData::Energy(), 10);
    EXPECT_EQ(SaveData::EnergyNextRegenTime(), DateTime::MaxValue());
    EXPECT_EQ(SaveData::LastRewardedEnergyView(), DateTime::MinValue());
    EXPECT_EQ(SaveData::UnlimitedNitroEndDate(), DateTime::MinValue());
    EXPECT_EQ(SaveData::GameOpenTime(), DateTime::MinValue());
    EXPECT_EQ(SaveData::CurrentCarType(), 0);
    EXPECT_EQ(SaveData::CurrentSelectedCarCategory(), 0);
    EXPECT_EQ(SaveData::CurrentCarTier(), 0);
    EXPECT_EQ(SaveData::GameProgressTier(), 0);
    EXPECT_EQ(SaveData::CurrentCarManufacturer(), "Apex");
    EXPECT_EQ(SaveData::CurrentSelectedCarName(), "500");
    EXPECT_EQ(SaveData::CurrentTutorialStep(), TutorialStep::FirstStart);
    EXPECT_EQ(SaveData::SFXVolume(), 1.0f);
    EXPECT_EQ(SaveData::MusicVolume(), 1.0f);
    EXPECT_EQ(SaveData::CurrentMissions(), "");
    EXPECT_EQ(SaveData::ProgressMissions(), "");
    EXPECT_EQ(SaveData::UpgradeTimers(), "");
    EXPECT_FALSE(SaveData::SuperNitroActive());
    EXPECT_FALSE(SaveData::FreeFuelBoostClaimed());
    EXPECT_EQ(SaveData::GameOpens(), 0);
    EXPECT_TRUE(SaveData::NotificationTrackers().empty());

    const DateTime yesterday = DateTime::Today().AddDays(-1);
    EXPECT_EQ(SaveData::DateOfLastFullNitro(), yesterday);
    EXPECT_EQ(SaveData::DateOfLastTestDrive(), yesterday);
    EXPECT_EQ(SaveData::MissionDate(), yesterday);
    // Counts what is registered after the reads above, so a saved value added to or taken out of
    // the record changes this number.
    EXPECT_EQ(QMSaveRegistry::All().size(), 29u);
    EXPECT_TRUE(QMSaveMetadata::Entries().empty()) << "reading defaults writes nothing";
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
}

TEST_F(SaveDataTest, MissionDatesAreCultureTextAndGarbageReadsAsTheSmallestDate)
{
    // The text follows the current culture. With en-GB the day comes first, so 4 March becomes
    // 04/03/2024, which a month-first culture would read as 3 April.
    engine::CultureInfo::SetCurrentCulture("en-GB");
    SaveData::SetMissionDate(DateTime(2024, 3, 4));
    EXPECT_EQ(PreferenceStore::GetString("MissionDate"), "04/03/2024 00:00:00");
    EXPECT_EQ(SaveData::MissionDate(), DateTime(2024, 3, 4));

    Restart();
    PreferenceStore::SetString("MissionDate", "garbage");
    EXPECT_EQ(SaveData::MissionDate(), DateTime::MinValue());
    EXPECT_EQ(engine::Debug::CountContaining("mission date \"garbage\""), 1u);
}

TEST_F(SaveDataTest, CashGainsAreReportedByThousandBand)
{
    StartAnalytics();
    int updates = 0;
    SaveData::currencyUpdated.Add([&] { ++updates; });
    struct Case
    {
        int from;
        int to;
        const char* band; // nullptr: nothing logged
    };
    // The gain is rounded down to a thousand: 4350 - 2000 = 2350 falls in 2000_2999, and 1000
    // opens the second band. A loss or an equal amount logs nothing. The last gain is 4294967294,
    // too large for a 32-bit int, so the subtraction has to be done in a wider type.
    const Case cases[] = {
        {2000, 4350, "2000_2999"},
        {0, 999, "0_999"},
        {0, 1000, "1000_1999"},
        {10, 11, "0_999"},
        {5000, 4000, nullptr},
        {700, 700, nullptr},
        {-2147483647, 2147483647, "4294967000_4294967999"},
    };
    for (const Case& c : cases)
    {
        SaveData::SetCoins(c.from);
        // Both counts are taken after the starting amount is set, because that write has effects
        // of its own: going from 11 to 5000 is itself a gain and logs a band.
        const std::size_t before = CoinsEarned().size();
        const int updatesBefore = updates;
        SaveData::SetCoins(c.to);
        EXPECT_EQ(SaveData::Coins(), c.to);
        EXPECT_EQ(updates, updatesBefore + 1) << c.from << " -> " << c.to;
        const std::vector<std::string> logged = CoinsEarned();
        if (c.band)
        {
            ASSERT_EQ(logged.size(), before + 1) << c.from << " -> " << c.to;
            EXPECT_EQ(logged.back(), c.band);
        }
        else
        {
            EXPECT_EQ(logged.size(), before) << c.from << " -> " << c.to;
        }
    }
    SaveData::SetGems(6);
    EXPECT_EQ(SaveData::Gems(), 6);
    EXPECT_EQ(PreferenceStore::GetInt("Gems"), 6);
}

TEST_F(SaveDataTest, FuelWritesTellTheFuelComponentFirst)
{
    engine::GameObject::Create("Fuel")->AddComponent<EnergySystem>();
    ASSERT_NE(EnergySystem::Instance, nullptr);
    int updates = 0;
    SaveData::currencyUpdated.Add([&] { ++updates; });
    const DateTime marker = DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc);
    SaveData::SetEnergyNextRegenTime(marker);

    // The default is already 10, so the amount does not change. Listeners are told all the same,
    // but the regeneration time is left alone.
    SaveData::SetEnergy(10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(SaveData::EnergyNextRegenTime().ToUniversalTime(), marker)
        << "an equal amount calls neither hook";

    SaveData::SetEnergy(9);
    EXPECT_EQ(SaveData::EnergyNextRegenTime().ToUniversalTime(), StartTime().AddMinutes(5))
        << "spending from exactly 10 starts the countdown";
    SaveData::SetEnergy(12);
    EXPECT_EQ(SaveData::Energy(), 12);
    EXPECT_EQ(updates, 3);
}

TEST_F(SaveDataTest, ATutorialStepThatIsNoLongerAStepIsRepaired)
{
    // An unknown name and a number without a step are both handled as damaged: the read gives
    // FirstStart and writes that name back, unlike a read of an absent value, which leaves the
    // store alone.
    for (const char* stored : {"Foo", "45", ""})
    {
        Restart();
        PreferenceStore::SetString("CurrentTutorialStep", stored);
        EXPECT_EQ(SaveData::CurrentTutorialStep(), TutorialStep::FirstStart) << stored;
        EXPECT_EQ(PreferenceStore::GetString("CurrentTutorialStep"), "FirstStart") << stored;
        EXPECT_NE(QMSaveMetadata::FindEntry("CurrentTutorialStep"), nullptr) << "the repair is a write";
    }
    // The store holds the step's name, not its number, so renaming an enumerator would turn
    // existing saves into unknown names.
    SaveData::SetCurrentTutorialStep(TutorialStep::NitroUsed);
    EXPECT_EQ(PreferenceStore::GetString("CurrentTutorialStep"), "NitroUsed");
    EXPECT_EQ(static_cast<int>(SaveData::CurrentTutorialStep()), 23);

    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
    EXPECT_EQ(tutorial->TutorialStepInitialise(), TutorialStep::NitroUsed);
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::NitroUsed);
    EXPECT_EQ(TutorialManager::Instance, tutorial);
}

TEST_F(SaveDataTest, BadgeFlagsAreStoredWhenTheListIsAssigned)
{
    std::vector<bool>& flags = SaveData::NotificationTrackers();
    // The getter hands out the live list, so this changes it in memory only. The store is written
    // when the setter runs, here with that same list as its argument.
    flags = {false, true, false};
    EXPECT_FALSE(PreferenceStore::HasKey("NotificationTrackers"));
    SaveData::SetNotificationTrackers(flags);
    EXPECT_EQ(PreferenceStore::GetString("NotificationTrackers"), "False,True,False");
}

TEST_F(SaveDataTest, OverwritingTheCloudStampsEveryStoredValueAndKeepsAbsentOnesAbsent)
{
    engine::CultureInfo::SetCurrentCulture("en-GB");
    PreferenceStore::SetInt("Coins", 3300);
    PreferenceStore::SetString("EnergyNextRegenTime", "2024:3:5:6:9:9");
    PreferenceStore::SetString("UnlimitedNitroEndDate", "not a date");
    PreferenceStore::SetString("CurrentTutorialStep", "Gone");
    SaveData::OverwriteCloud();
    EXPECT_EQ(QMSaveMetadata::FindEntry("Coins")->ticks, StartTime().Ticks());
    EXPECT_NE(QMSaveMetadata::FindEntry("EnergyNextRegenTime"), nullptr);
    // Text that cannot be read as its type gets no stamp. The unknown step is not repaired either:
    // going through CurrentTutorialStep() would have written FirstStart and left an entry.
    EXPECT_EQ(QMSaveMetadata::FindEntry("UnlimitedNitroEndDate"), nullptr);
    EXPECT_EQ(QMSaveMetadata::FindEntry("CurrentTutorialStep"), nullptr);
    EXPECT_FALSE(PreferenceStore::HasKey("Gems")) << "no default is written for an absent key";
    EXPECT_EQ(PreferenceStore::GetString("EnergyNextRegenTime"), "2024:3:5:6:9:9");
    // No SaveAll comes before this restart, so OverwriteCloud has to commit both the values and
    // the stamps itself.
    Restart();
    EXPECT_EQ(SaveData::Coins(), 3300) << "committed";
    EXPECT_NE(QMSaveMetadata::FindEntry("Coins"), nullptr);
}

TEST_F(SaveDataTest, RunStateStartsAgainWithEachRun)
{
    EXPECT_EQ(TempData::waitOneSecond.seconds, 1.0f);
    EXPECT_EQ(TempData::waitZeroPointTwoSeconds.seconds, 0.2f);
    EXPECT_EQ(TempData::waitRealtimeZeroPointFiveSeconds.waitSeconds, 0.5f);
    EXPECT_FALSE(TempData::IsIosTarget());
    // These fields are static and would outlive a simulated run in the same process, so Restart
    // has to put them back. The values set here all differ from the defaults, which makes a missed
    // reset visible.
    TempData::deltaTime = 0.5f;
    TempData::consecutivePlays = 4;
    TempData::playerPosition = engine::Vector3(1, 2, 3);
    TempData::hasSeenPreloader = true;
    Restart();
    EXPECT_EQ(TempData::deltaTime, 0.0f);
    EXPECT_EQ(TempData::consecutivePlays, 0);
    EXPECT_EQ(TempData::playerPosition.x, 0.0f);
    EXPECT_FALSE(TempData::hasSeenPreloader);
}
} // namespace

TEST_F(SaveDataTest, ValuesOutOfRangeAreRepairedWithAWarningAndTheRestIsKept)
{
    struct Case
    {
        const char* key;
        int stored;
        int repaired;
    };
    // Two kinds of repair appear. Selection parts and negative currency fall back to the default,
    // so Coins -50 becomes 2000, while progress, levels and too many coins move to the nearest
    // limit: GameProgressTier 9 becomes 4 and XPLevel 99 becomes 30. Energy 25 lies above the
    // default of 10 but within range, so it stays.
    const Case cases[] = {
        {"CurrentCarType", 999, 0},
        {"CurrentCarType", -1, 0},
        {"CurrentCarTier", 7, 0},
        {"CurrentSelectedCarCategory", 3, 0},
        {"GameProgressTier", 9, 4},
        {"GameProgressTier", -2, 0},
        {"Coins", -50, 2000},
        {"Coins", 2147483647, SaveData::MaxCurrency},
        {"Gems", -1, 5},
        {"Energy", -3, 10},
        {"Coins", 123, 123},
        {"Energy", 25, 25},
        {"CurrentXP", -10, 0},
        {"XPLevel", 0, 1},
        {"XPLevel", 99, 30},
        {"XPLevel", 12, 12},
    };
    for (const Case& c : cases)
    {
        SaveData::Coins();
        XpData::XP();
        QMSaveInt::Get(c.key, 0, true).SetValue(c.stored);
        // Cleared after the write and before validation, so a warning found below comes from the
        // validators. The cases share one run, but every earlier value was left in range and adds
        // no warning.
        engine::Debug::ClearHistory();
        SaveData::ValidateRecord();
        XpData::ValidateRecord();
        // The odd fallback makes a missing key fail, where 0 could pass for a repaired value.
        EXPECT_EQ(PreferenceStore::GetInt(c.key, -12345), c.repaired) << c.key << " " << c.stored;
        EXPECT_EQ(engine::Debug::HistoryContains("out of range"), c.stored != c.repaired)
            << c.key << " " << c.stored;
    }

    // One part of the selection out of range takes the whole selection back to the first car.
    SaveData::SetCurrentCarTier(2);
    SaveData::SetCurrentSelectedCarCategory(1);
    // Tier 2 and category 1 are in range by themselves and only 999 is not, so the zeros below
    // show that the valid parts were reset too.
    SaveData::SetCurrentCarType(999);
    SaveData::ValidateRecord();
    EXPECT_EQ(SaveData::CurrentCarTier(), 0);
    EXPECT_EQ(SaveData::CurrentSelectedCarCategory(), 0);
    EXPECT_EQ(SaveData::CurrentCarType(), 0);
}
