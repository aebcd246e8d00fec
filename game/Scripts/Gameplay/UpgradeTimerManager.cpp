/*
 * Keeps the bought upgrades that are still on their way, in a list sorted by finish time, and
 * installs each on its car when its time comes. The list is loaded from the player record at
 * start-up and written back as text when a delivery is added or installed and when focus is lost.
 * One coroutine watches the front of the list. Each delivery goes through Deliver, which ends that
 * coroutine, saves the shortened list, upgrades the car, raises the events and starts a new check
 * if something is left. Code that changes the list must keep it sorted, because the check looks no
 * further than the front.
 */
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Utility/ExtensionMethods.h"

UpgradeTimerManager* UpgradeTimerManager::Instance = nullptr;

namespace
{
const engine::ComponentRegistration<UpgradeTimerManager> registration("UpgradeTimerManager");
// The flag exists only so that its initialiser runs during static initialisation and registers the
// hook, which clears the static pointer on an engine reset.
const bool resetHooked = []
{
    engine::Engine::AddResetHook([] { UpgradeTimerManager::Instance = nullptr; });
    return true;
}();

// The record's dates are always day-first en-GB text of a UTC time, whatever the device's culture, so a
// record moved between devices reads back the same.
const char* RecordDatePattern = "dd/MM/yyyy HH:mm:ss";

// Member names only: a bare number in a record is damage, not a name.
template <class E> bool ParseName(const std::string& _text, E& _out)
{
    if (_text.empty() || (_text[0] >= '0' && _text[0] <= '9') || _text[0] == '-')
        return false;
    return engine::TryParseEnum(_text, _out);
}
} // namespace

// Every entry ends in '|', so an empty list gives an empty text, which OnAwake reads as no
// deliveries. The date pattern contains neither '_' nor '|'. The enum names must not contain them
// either, or FromRecord would count the wrong number of fields and skip the entry.
std::string UpgradeTimerManager::ToRecord(const std::vector<UpgradeTimer>& _timers)
{
    std::string record;
    for (const UpgradeTimer& timer : _timers)
    {
        record += engine::TextFormat::Format(
            "{0}_{1}_{2}_{3}_{4}|", engine::EnumToString(timer.carType),
            engine::EnumToString(timer.carCategory), engine::EnumToString(timer.upgradeType),
            timer.upgradeLevel,
            engine::TextFormat::FormatDate(timer.finishTime, RecordDatePattern, engine::CultureInfo::EnGB()));
    }
    return record;
}

// Damage is handled by how much it costs the player. Without readable names there is no car or
// upgrade to install, so the entry is skipped. A bad stage or date still leaves a delivery that
// can be installed, so it is kept with a fallback value.
std::vector<UpgradeTimerManager::UpgradeTimer> UpgradeTimerManager::FromRecord(const std::string& _record)
{
    std::vector<UpgradeTimer> timers;
    // Split on the separator rather than dropping the last character, so a record that lost its final
    // '|' still reads whole.
    for (const std::string& entry : ExtensionMethods::Split(_record, '|'))
    {
        if (entry.empty())
            continue;
        const std::vector<std::string> fields = ExtensionMethods::Split(entry, '_');
        UpgradeTimer timer;
        if (fields.size() != 5 || !ParseName(fields[0], timer.carType) ||
            !ParseName(fields[1], timer.carCategory) || !ParseName(fields[2], timer.upgradeType))
        {
            engine::Debug::LogWarning("UpgradeTimerManager: skipped unreadable delivery '" + entry + "'");
            continue;
        }
        std::int16_t level = 0;
        if (!engine::TextFormat::TryParseInt16(fields[3], level))
        {
            engine::Debug::LogWarning("UpgradeTimerManager: delivery '" + entry +
                                      "' has an unreadable stage, read as 0");
            level = 0;
        }
        timer.upgradeLevel = level;
        engine::DateTime finish;
        // The stored text carries no time zone, so the parsed value is marked as UTC afterwards to
        // match the clock it is compared with.
        if (engine::TextFormat::TryParseDate(fields[4], engine::CultureInfo::EnGB(), finish))
            timer.finishTime = engine::DateTime::SpecifyKind(finish, engine::DateTimeKind::Utc);
        else
        {
            engine::Debug::LogWarning("UpgradeTimerManager: delivery '" + entry +
                                      "' has an unreadable finish time, due at once");
            // The smallest date sorts to the front and is already past, so the first check
            // installs this delivery.
            timer.finishTime =
                engine::DateTime::SpecifyKind(engine::DateTime::MinValue(), engine::DateTimeKind::Utc);
        }
        timers.push_back(timer);
    }
    return timers;
}

void UpgradeTimerManager::OnAwake()
{
    Instance = this;
    activeTimers.clear();
    const std::string record = SaveData::UpgradeTimers();
    if (record.empty())
        return;
    // Duplicates are settled in record order, before the sort, so the one kept is the first
    // written and not necessarily the first due.
    for (const UpgradeTimer& timer : FromRecord(record))
    {
        // Keep a delivery once per car type and kind, as every query finds the first one only.
        if (Find(timer.upgradeType, timer.carType) >= 0)
        {
            engine::Debug::LogWarning(
                "UpgradeTimerManager: dropped a second delivery of one kind for one car");
            continue;
        }
        activeTimers.push_back(timer);
    }
    // The check looks at the first delivery only, so a record out of order must not hide a due one.
    std::stable_sort(activeTimers.begin(), activeTimers.end(),
                     [](const UpgradeTimer& _a, const UpgradeTimer& _b)
                     { return _a.finishTime < _b.finishTime; });
    if (!activeTimers.empty())
        StartCheck();
}

void UpgradeTimerManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void UpgradeTimerManager::OnApplicationFocus(bool _hasFocus)
{
    if (!_hasFocus)
        Save();
}

// Replaces the whole text with the list as it stands, so an empty list also empties the record.
void UpgradeTimerManager::Save() const
{
    SaveData::SetUpgradeTimers(ToRecord(activeTimers));
}

bool UpgradeTimerManager::IsChecking() const
{
    return check.IsRunning();
}

// A delivery is identified by upgrade kind and car type; the car's category and the stage play no
// part. Returns its position in the list, or -1. The position holds only until the list next
// changes.
int UpgradeTimerManager::Find(UpgradePurchaseType _upgradeType, CarType _carType) const
{
    for (std::size_t i = 0; i < activeTimers.size(); ++i)
        if (activeTimers[i].upgradeType == _upgradeType && activeTimers[i].carType == _carType)
            return static_cast<int>(i);
    return -1;
}

// With finish times 10:00, 10:05 and 10:10, a new 10:05 goes in at index 2, before 10:10. When
// nothing finishes later the search returns the end and the delivery is appended.
void UpgradeTimerManager::InsertInOrder(const UpgradeTimer& _timer)
{
    const auto later =
        std::find_if(activeTimers.begin(), activeTimers.end(),
                     [&](const UpgradeTimer& _other) { return _other.finishTime > _timer.finishTime; });
    activeTimers.insert(later, _timer);
}

// The check is restarted because the new delivery may now be the front one; the fresh routine
// looks at it on the next frame.
void UpgradeTimerManager::AddNewTimer(const UpgradeTimer& _timer)
{
    StopTimer();
    InsertInOrder(_timer);
    Save();
    StartCheck();
}

// Shortens one delivery's wait. If no such delivery exists the list is unchanged, but a stopped
// check is still started again.
void UpgradeTimerManager::ReduceTime(UpgradePurchaseType _upgradeType, CarType _carType, double _seconds)
{
    const int index = Find(_upgradeType, _carType);
    if (index >= 0)
    {
        UpgradeTimer timer = activeTimers[static_cast<std::size_t>(index)];
        // Taken out before its time changes and then inserted anew, since an earlier finish may
        // move it ahead of others.
        activeTimers.erase(activeTimers.begin() + index);
        // The seconds are negated to bring the finish forward: 1800 turns 12:00:00 into 11:30:00.
        timer.finishTime = timer.finishTime.AddSeconds(-_seconds);
        InsertInOrder(timer);
        if (timer.finishTime < engine::DateTime::UtcNow())
        {
            Deliver(0);
            onSetMenuUpForType.Invoke(_upgradeType);
            // No restart is needed on this path, as Deliver has already started a new check for
            // what remains.
            return;
        }
    }
    // The popup stops the check before an advert; whatever the outcome, the check runs again.
    if (!activeTimers.empty() && !IsChecking())
        StartCheck();
}

// The result is also negative for a delivery that is due but not yet installed, so a negative span
// alone does not mean there is none; IsUpgradeInProgress tells the two apart.
engine::TimeSpan UpgradeTimerManager::GetTimeRemaining(UpgradePurchaseType _upgradeType,
                                                       CarType _carType) const
{
    const int index = Find(_upgradeType, _carType);
    if (index < 0)
        return engine::TimeSpan::MinValue();
    return activeTimers[static_cast<std::size_t>(index)].finishTime - engine::DateTime::UtcNow();
}

bool UpgradeTimerManager::IsUpgradeInProgress(UpgradePurchaseType _upgradeType, CarType _carType) const
{
    return Find(_upgradeType, _carType) >= 0;
}

// Ends only the watching. The deliveries stay in the list, and nothing is installed by waiting
// until StartCheck runs again.
void UpgradeTimerManager::StopTimer()
{
    if (check)
        StopCoroutine(check);
    check = {};
}

// Installs without looking at the finish time; does nothing when the delivery is not in the list.
void UpgradeTimerManager::DeliverUpgradeNow(UpgradePurchaseType _upgradeType, CarType _carType)
{
    const int index = Find(_upgradeType, _carType);
    if (index >= 0)
        Deliver(static_cast<std::size_t>(index));
}

// Empties the list in memory only; the text in the player record stays as it was until the next
// Save.
void UpgradeTimerManager::ResetTimerManager()
{
    StopTimer();
    activeTimers.clear();
}

// Stopping first keeps it to one routine at a time, however often this is called.
void UpgradeTimerManager::StartCheck()
{
    StopTimer();
    check = StartCoroutine(Check());
}

// The wait for the next frame comes first, so a check started inside Deliver cannot install
// another delivery within the same call. Three deliveries already due at start-up are therefore
// installed one after another, each by its own routine.
engine::Coroutine UpgradeTimerManager::Check()
{
    co_await engine::NextFrame();
    while (!activeTimers.empty())
    {
        if (activeTimers.front().finishTime > engine::DateTime::UtcNow())
        {
            // The clock is read again after each wait, so a delivery may be installed about a
            // second after its finish time.
            co_await TempData::waitOneSecond;
            continue;
        }
        // Delivering stops this routine and starts a new one when deliveries remain.
        Deliver(0);
        co_return;
    }
}

void UpgradeTimerManager::Deliver(std::size_t _index)
{
    if (_index >= activeTimers.size())
        return;
    StopTimer();
    // A copy, because the erase below destroys the list's own element while its values are still
    // needed for the car and the events.
    const UpgradeTimer timer = activeTimers[_index];
    engine::Debug::Log(
        engine::TextFormat::Format("UPGRADE COMPLETE: {0} - {1} {2}", engine::EnumToString(timer.carType),
                                   engine::EnumToString(timer.upgradeType), timer.upgradeLevel));
    // Off the list and saved before the stage goes on, so nothing can install it twice.
    activeTimers.erase(activeTimers.begin() + static_cast<std::ptrdiff_t>(_index));
    Save();

    CarsManager* cars = CarsManager::Instance;
    Car* car = cars != nullptr ? cars->FindCarFromType(timer.carType, timer.carCategory) : nullptr;
    if (car != nullptr)
    {
        // The upgrade list comes from the table for the car's tier. The stage number is not passed
        // on; it serves the log line and the event.
        const CarUpgradeData* table = cars->GetCarUpgradeData(cars->GetCarTierFromType(timer.carType));
        if (table != nullptr)
            car->UpgradeCar(table->GetUpgradeListFromType(timer.upgradeType), timer.upgradeType);
    }
    else
        engine::Debug::LogWarning(
            "UpgradeTimerManager: no car in the roster for a delivery; nothing installed");

    onUpgradeDelivered.Invoke(timer.upgradeType, timer.upgradeLevel);
    if (!activeTimers.empty())
        StartCheck();
    // Raised last, when the car has already been upgraded, so listeners that read its stats see
    // the new ones.
    onStatsChanged.Invoke();
}
