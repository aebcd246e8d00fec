/*
 * Drives the queue of timed car upgrades under a clock the tests set themselves, from adding a
 * delivery to its arrival on a car. Timers go in through AddNewTimer or a stored text record, sit
 * in a list sorted by finish time, and leave once the clock has passed them. The tests read that
 * list, the saved record and the debug log to see what happened. DeliveryFixture starts a manager
 * at 09:00; tests that need a stored record or another object in place first use EconomyFixture
 * and call OnAwake themselves.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/StandardCommands.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"

namespace
{
using Timer = UpgradeTimerManager::UpgradeTimer;

// carCategory is left at its default, which the saved records print as Amateur. The default stage
// 3 is the one that appears in the log text and records of timers made here.
Timer Make(CarType _car, UpgradePurchaseType _kind, engine::DateTime _finish, int _level = 3)
{
    Timer timer;
    timer.carType = _car;
    timer.upgradeType = _kind;
    timer.upgradeLevel = _level;
    timer.finishTime = _finish;
    return timer;
}

// Turns each finish time into minutes since midnight, so 10:15 becomes 10 * 60 + 15 = 615. Date
// and seconds are dropped, so this suits only checks to the minute within one day.
std::vector<int> FinishMinutes(const UpgradeTimerManager& _manager)
{
    std::vector<int> minutes;
    for (const Timer& timer : _manager.ActiveTimers())
        minutes.push_back(timer.finishTime.Hour() * 60 + timer.finishTime.Minute());
    return minutes;
}

std::vector<CarType> Cars(const UpgradeTimerManager& _manager)
{
    std::vector<CarType> cars;
    for (const Timer& timer : _manager.ActiveTimers())
        cars.push_back(timer.carType);
    return cars;
}

struct DeliveryFixture : EconomyFixture
{
    DeliveryFixture()
    {
        host.SetClock(Utc(9, 0));
        manager = Spawn<UpgradeTimerManager>("UpgradeTimers");
        manager->OnAwake();
    }
    UpgradeTimerManager* manager = nullptr;
};
} // namespace

TEST(UpgradeTimerManager, KeepsDeliveriesInFinishOrder)
{
    DeliveryFixture f;
    f.manager->AddNewTimer(Make(CarType::Apex500, UpgradePurchaseType::Engine, EconomyFixture::Utc(10, 0)));
    f.manager->AddNewTimer(
        Make(CarType::SuidenCRX, UpgradePurchaseType::Engine, EconomyFixture::Utc(10, 30)));
    // 10:15 comes in after 10:30 is already listed, so it has to be inserted in the middle and not
    // appended.
    f.manager->AddNewTimer(
        Make(CarType::TinyDodgem, UpgradePurchaseType::Turbo, EconomyFixture::Utc(10, 15)));
    EXPECT_EQ(FinishMinutes(*f.manager), (std::vector<int>{600, 615, 630}));
    // Same finish time: after the one already there.
    f.manager->AddNewTimer(Make(CarType::BWMM2, UpgradePurchaseType::Body, EconomyFixture::Utc(10, 15)));
    EXPECT_EQ(Cars(*f.manager), (std::vector<CarType>{CarType::Apex500, CarType::TinyDodgem, CarType::BWMM2,
                                                      CarType::SuidenCRX}));
    // The stored record must match the live list after an add, order included, because a later
    // start rebuilds the list from that text.
    EXPECT_EQ(SaveData::UpgradeTimers(), UpgradeTimerManager::ToRecord(f.manager->ActiveTimers()));

    // 10:30 brought forward by 1800 s lands at 10:00, after the existing 10:00 delivery.
    f.manager->ReduceTime(UpgradePurchaseType::Engine, CarType::SuidenCRX, 1800);
    EXPECT_EQ(Cars(*f.manager), (std::vector<CarType>{CarType::Apex500, CarType::SuidenCRX,
                                                      CarType::TinyDodgem, CarType::BWMM2}));
    // The latest by a few seconds stays last, neither doubled nor dropped.
    f.manager->AddNewTimer(
        Make(CarType::MercedasCAL, UpgradePurchaseType::Nitro, EconomyFixture::Utc(11, 0)));
    f.manager->ReduceTime(UpgradePurchaseType::Nitro, CarType::MercedasCAL, 5);
    EXPECT_EQ(f.manager->ActiveTimers().size(), 5u);
    EXPECT_EQ(f.manager->ActiveTimers().back().carType, CarType::MercedasCAL);

    // By 21600 s it lies in the past, first in the list, and is installed at once.
    f.manager->ReduceTime(UpgradePurchaseType::Turbo, CarType::TinyDodgem, 21600);
    // 10:15 less six hours is 04:15, before the 09:00 clock, so the count drops from 5 to 4
    // without a frame being run.
    EXPECT_EQ(f.manager->ActiveTimers().size(), 4u);
    EXPECT_FALSE(f.manager->IsUpgradeInProgress(UpgradePurchaseType::Turbo, CarType::TinyDodgem));
    EXPECT_TRUE(f.manager->IsUpgradeInProgress(UpgradePurchaseType::Engine, CarType::Apex500));
    EXPECT_EQ(engine::Debug::CountContaining("UPGRADE COMPLETE: TinyDodgem - Turbo 3"), 1u);
}

TEST(UpgradeTimerManager, OnlyDeliveryBroughtForwardStaysAndTheCheckRestarts)
{
    DeliveryFixture f;
    f.manager->AddNewTimer(Make(CarType::Apex500, UpgradePurchaseType::Engine, EconomyFixture::Utc(10, 0)));
    // The popup stops the check before an advert; a reduction that leaves it pending starts it again.
    f.manager->StopTimer();
    f.manager->ReduceTime(UpgradePurchaseType::Engine, CarType::Apex500, 1800);
    ASSERT_EQ(f.manager->ActiveTimers().size(), 1u);
    // 10:00 less 1800 s is 09:30, which is 9 * 60 + 30 = 570. That is still after 09:00, so the
    // timer is kept rather than delivered.
    EXPECT_EQ(FinishMinutes(*f.manager), (std::vector<int>{570}));
    EXPECT_TRUE(f.manager->IsChecking());
    EXPECT_EQ(f.manager->GetTimeRemaining(UpgradePurchaseType::Engine, CarType::Apex500),
              engine::TimeSpan::FromMinutes(30));
    // An Amateur and a Rookie of one type share the answer.
    EXPECT_TRUE(f.manager->IsUpgradeInProgress(UpgradePurchaseType::Engine, CarType::Apex500));
    // No Turbo timer exists for this car. The answer for that is a negative span, which keeps it
    // apart from a remaining time of zero.
    EXPECT_LT(f.manager->GetTimeRemaining(UpgradePurchaseType::Turbo, CarType::Apex500),
              engine::TimeSpan::Zero());
}

TEST(UpgradeTimerManager, RecordReadsTheSameUnderAnyZoneAndCulture)
{
    // A host locale with other date and number conventions, where the machine has one.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null and changes nothing when the locale is not installed, so a fallback
    // is tried. The old name was copied into a string first because a later setlocale call may
    // overwrite the text it returned.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "C.UTF-8");
    // Zones west and east of UTC, and one with a half-hour offset, would shift the hour or minute
    // if a finish time were read as local time.
    const char* zones[] = {"UTC", "America/New_York", "Asia/Tokyo", "Australia/Lord_Howe"};
    for (const char* zone : zones)
        for (bool enGB : {true, false})
        {
            SCOPED_TRACE(std::string(zone) + (enGB ? " en-GB" : " invariant"));
            EconomyFixture f(zone);
            engine::CultureInfo::SetCurrentCulture(enGB ? engine::CultureInfo::EnGB()
                                                        : engine::CultureInfo::InvariantCulture());
            // A record entry is car, category, kind, stage and finish time joined by '_' and
            // closed by '|'. The date is day first, so 05/03/2024 is 5 March, and the time is UTC.
            const auto timers =
                UpgradeTimerManager::FromRecord("Apex500_Amateur_Engine_2_05/03/2024 14:20:00|");
            ASSERT_EQ(timers.size(), 1u);
            EXPECT_EQ(timers[0].carType, CarType::Apex500);
            EXPECT_EQ(timers[0].carCategory, CarCategory::Amateur);
            EXPECT_EQ(timers[0].upgradeType, UpgradePurchaseType::Engine);
            EXPECT_EQ(timers[0].upgradeLevel, 2);
            EXPECT_EQ(timers[0].finishTime, EconomyFixture::Utc(14, 20));
            EXPECT_EQ(UpgradeTimerManager::ToRecord(timers), "Apex500_Amateur_Engine_2_05/03/2024 14:20:00|");
        }
    std::setlocale(LC_ALL, oldLocale.c_str());
}

TEST(UpgradeTimerManager, DamagedEntriesFallBackOrAreSkipped)
{
    EconomyFixture f;
    engine::Debug::ClearHistory();
    // A bad stage and date, an unknown car, a numeric kind, and a last entry without its final '|'.
    const auto timers =
        UpgradeTimerManager::FromRecord("Apex500_Amateur_Turbo_x_garbage|Bogus_Amateur_Engine_1_05/03/2024 "
                                        "14:20:00|Apex500_Pro_4_1_05/03/2024 "
                                        "14:20:00|SuidenCRX_Rookie_Nitro_3_06/03/2024 10:00:59");
    // The first entry is kept, with stage 0 and the minimum date in place of its unreadable
    // fields, which makes it long overdue. The two middle entries are dropped: an unknown car name
    // or a number in place of the kind's name rules out the whole entry.
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].upgradeLevel, 0);
    EXPECT_EQ(timers[0].finishTime, engine::DateTime::MinValue());
    EXPECT_EQ(timers[1].carType, CarType::SuidenCRX);
    EXPECT_EQ(timers[1].finishTime, engine::DateTime(2024, 3, 6, 10, 0, 59, engine::DateTimeKind::Utc));
    EXPECT_EQ(engine::Debug::CountContaining("UpgradeTimerManager:"), 4u);
}

TEST(UpgradeTimerManager, DueDeliveriesArriveOnceEachAcrossClockJumps)
{
    DeliveryFixture f;
    f.manager->AddNewTimer(Make(CarType::Apex500, UpgradePurchaseType::Engine, EconomyFixture::Utc(9, 20)));
    f.manager->AddNewTimer(Make(CarType::SuidenCRX, UpgradePurchaseType::Intake, EconomyFixture::Utc(9, 45)));
    f.Pass(3);
    EXPECT_EQ(f.manager->ActiveTimers().size(), 2u);

    // Set back by days: nothing arrives.
    f.host.AdvanceClock(engine::TimeSpan::FromDays(-3));
    f.Pass(3);
    EXPECT_EQ(f.manager->ActiveTimers().size(), 2u);

    // Then forward past both: each arrives once, one a frame after the other.
    f.host.AdvanceClock(engine::TimeSpan::FromDays(3) + engine::TimeSpan::FromHours(6));
    // The clock now stands at about 15:00 on the first day, since the three days back and forward
    // cancel out and six hours remain.
    f.Pass(2);
    f.host.Frames(3);
    EXPECT_TRUE(f.manager->ActiveTimers().empty());
    EXPECT_FALSE(f.manager->IsChecking());
    EXPECT_EQ(engine::Debug::CountContaining("UPGRADE COMPLETE: Apex500 - Engine"), 1u);
    EXPECT_EQ(engine::Debug::CountContaining("UPGRADE COMPLETE: SuidenCRX - Intake"), 1u);
    EXPECT_EQ(engine::PreferenceStore::GetString("UpgradeTimers", "?"), "");
}

TEST(UpgradeTimerManager, PendingDeliveriesLoadAndArriveAfterStartUp)
{
    EconomyFixture f;
    f.host.SetClock(EconomyFixture::Utc(9, 0));
    // The record is stored before the manager wakes, because OnAwake is where it is loaded. The
    // 08:00 entry is already an hour overdue at 09:00 and stands after the later one in the text.
    SaveData::SetUpgradeTimers(
        "Apex500_Amateur_Engine_2_05/03/2024 09:20:00|SuidenCRX_Amateur_Body_0_05/03/2024 "
        "08:00:00|");
    auto* manager = f.Spawn<UpgradeTimerManager>("UpgradeTimers");
    manager->OnAwake();
    EXPECT_EQ(manager->ActiveTimers().size(), 2u);
    // The overdue one arrives a frame after start-up; the other once its time comes.
    f.host.Frames(2);
    EXPECT_EQ(manager->ActiveTimers().size(), 1u);
    f.host.AdvanceClock(engine::TimeSpan::FromHours(6));
    f.Pass(2);
    EXPECT_TRUE(manager->ActiveTimers().empty());
    EXPECT_EQ(SaveData::UpgradeTimers(), "");
}

namespace
{
// Stands in for the scene root: commits at focus loss, at the default execution order.
class CommitAtFocusLoss : public engine::Behaviour
{
public:
    std::string committed;

protected:
    void OnApplicationFocus(bool _hasFocus) override
    {
        // '?' is the fallback for a key that is not there, so a missing save shows up in the
        // comparison.
        if (!_hasFocus)
            committed = engine::PreferenceStore::GetString("UpgradeTimers", "?");
    }
};
} // namespace

TEST(UpgradeTimerManager, SavesBeforeTheSceneRootCommitsAtFocusLoss)
{
    EconomyFixture f;
    f.host.SetClock(EconomyFixture::Utc(9, 0));
    // The root exists first, so creation order alone would call it first.
    auto* root = f.Spawn<CommitAtFocusLoss>("GameManager");
    auto* manager = f.Spawn<UpgradeTimerManager>("UpgradeTimers");
    manager->OnAwake();
    manager->AddNewTimer(Make(CarType::Apex500, UpgradePurchaseType::Engine, EconomyFixture::Utc(10, 0)));
    // Brought forward without a save of its own; the focus-loss save carries it.
    manager->ReduceTime(UpgradePurchaseType::Engine, CarType::Apex500, 600);
    f.host.Frames(1);
    engine::Engine::SendApplicationFocus(false);
    // 10:00 less 600 s is 09:50. A commit made before the manager's save would miss this value, so
    // the manager's focus handler has to run first whatever the creation order.
    EXPECT_EQ(root->committed, "Apex500_Amateur_Engine_3_05/03/2024 09:50:00|");
}

TEST(UpgradeTimerManager, ADueDeliveryFitsTheCarsNextStageOnce)
{
    DeliveryFixture f;
    auto* cars = f.Spawn<CarsManager>("Cars");
    // Delivery reaches the car through this static pointer, so it is set before the timer comes
    // due and cleared at the end, when the objects it leads to go away.
    CarsManager::Instance = cars;
    CarUpgradeData table;
    table.engineUpgradeTierAdditionAmounts.resize(5);
    cars->globalCarUpgradeData = &table;
    Car car;
    car.carType = CarType::Apex500;
    car.InitialiseSaveData();
    // The car is filed under Amateur, the category a timer from Make carries.
    cars->userPlayableCars[CarTiers::Tier1][CarCategory::Amateur] = {&car};
    // -1 means no engine stage is fitted yet, so stage 0 is the next one in line.
    ASSERT_EQ(car.saveData->EngineUpgradeTier(), -1);

    f.manager->AddNewTimer(
        Make(CarType::Apex500, UpgradePurchaseType::Engine, EconomyFixture::Utc(9, 20), 0));
    int delivered = 0;
    f.manager->onUpgradeDelivered.Add([&](UpgradePurchaseType, int) { ++delivered; });
    // Brought forward past now: fitted at once, and asking again finds nothing to fit.
    f.manager->ReduceTime(UpgradePurchaseType::Engine, CarType::Apex500, 21600);
    f.manager->DeliverUpgradeNow(UpgradePurchaseType::Engine, CarType::Apex500);
    // Two days on, a timer left behind by the early delivery would be due as well and would raise
    // the delivered count to 2.
    f.host.AdvanceClock(engine::TimeSpan::FromDays(2));
    f.Pass(2);
    EXPECT_EQ(car.saveData->EngineUpgradeTier(), 0);
    EXPECT_EQ(delivered, 1);
    CarsManager::Instance = nullptr;
}

TEST(UpgradeTimerManager, RunnerClockJumpInstallsAPendingDelivery)
{
    DeliveryFixture f;
    f.manager->AddNewTimer(Make(CarType::Apex500, UpgradePurchaseType::Engine, EconomyFixture::Utc(9, 20)));
    engine::ScriptRunner runner;
    engine::StandardCommands::AddTo(runner);
    std::istringstream script("prefs\nclock +6h\nseconds 2\nprefs\n");
    std::ostringstream out;
    ASSERT_TRUE(runner.Run(script, out)) << out.str();
    const std::string text = out.str();
    // rfind lands on the key in the second printout. Searching from there keeps the first
    // printout, which still holds the record, from spoiling the check that it is gone.
    const auto second = text.rfind("UpgradeTimers");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(text.find("Apex500_Amateur_Engine_3_05/03/2024 09:20:00|"), std::string::npos);
    EXPECT_EQ(text.find("Apex500_Amateur_Engine_3", second), std::string::npos);
    EXPECT_TRUE(f.manager->ActiveTimers().empty());
}
