/*
 * Counts reported progress against two lists of missions, the day's dailies and the career
 * ladders, and pays their rewards when claimed. OnAwake rebuilds both lists from text records held
 * by SaveData, and needs the editor list filled by then, because it decides which career missions
 * exist. Progress comes in through the Update methods, which mark a mission completed once its
 * target is reached; the Claim methods then pay and save. Both lists are small vectors searched by
 * kind, with at most one entry per kind. The record writers and loaders must agree on field order,
 * as the text carries no field names.
 */
#include "game/Scripts/Gameplay/MissionsManager.h"

#include <algorithm>

#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Races/RaceRewardType.h"
#include "game/Scripts/Utility/ExtensionMethods.h"

// Set by OnAwake and cleared by OnDestroy or the engine's reset hook, so it is null before
// start-up.
MissionsManager* MissionsManager::Instance = nullptr;

// DailyBattle, WinSpecificLadder and WinSpecificCrew are left out, so those kinds are never drawn
// as dailies. The pool must hold at least DailyCount kinds, or a day ends up with fewer missions.
const std::array<MissionsManager::MissionType, 13> MissionsManager::DailyPool = {
    MissionType::PerfectStart,    MissionType::PerfectShift,
    MissionType::RegulationWin,   MissionType::LadderWin,
    MissionType::CrewWin,         MissionType::Boost,
    MissionType::PaintPurchase,   MissionType::RimsPurchase,
    MissionType::TestDrive,       MissionType::TestDriveTierSpecific,
    MissionType::WinWithoutNitro, MissionType::CrossFinishLine,
    MissionType::TotalDistance};

namespace
{
const engine::ComponentRegistration<MissionsManager> registration("MissionsManager");
using MissionType = MissionsManager::MissionType;
using Mission = MissionsManager::Mission;

// Coins for one daily; the three Group values below are paid together, once, for finishing the
// whole set.
constexpr int DailyReward = 250;
constexpr int GroupCoins = 2000;
constexpr int GroupGems = 2;
constexpr int GroupXp = 5000;
// Also fixes the layout of the saved record. Raised to 5, a stored record of four entries and the
// flag would split into five parts where six are needed, and the whole set would be drawn again.
constexpr int DailyCount = 4;

// The value itself is not used; initialising it runs the lambda once at program start, which
// installs the hook.
const bool resetHooked = []
{
    engine::Engine::AddResetHook([] { MissionsManager::Instance = nullptr; });
    return true;
}();

// Member names only: "45" is damage, not a mission kind.
bool ParseType(const std::string& _text, MissionType& _out)
{
    // Turned away before the enum parser sees it, so that "3" cannot be taken for the kind with
    // value 3, LadderWin.
    if (_text.empty() || (_text[0] >= '0' && _text[0] <= '9') || _text[0] == '-')
        return false;
    return engine::TryParseEnum(_text, _out);
}

// Lenient readers: unreadable text gives 0 or false.
int ReadInt(const std::string& _text)
{
    int value = 0;
    engine::TextFormat::TryParseInt(_text, value);
    return value;
}
float ReadFloat(const std::string& _text)
{
    float value = 0.0f;
    // The value != value test is true only for NaN. A NaN count would stay NaN whatever is added
    // and fail every comparison with the target, so the mission could never complete.
    if (!engine::TextFormat::TryParseFloat(_text, value) || value != value)
        value = 0.0f;
    return value;
}
bool ReadBool(const std::string& _text)
{
    bool value = false;
    engine::TextFormat::TryParseBool(_text, value);
    return value;
}

// The pointer leads into the vector itself, so callers can change the mission in place, but it
// must not be kept across a draw, a load or anything else that adds or clears entries.
Mission* FindIn(MissionsManager::MissionMap& _map, MissionType _type)
{
    for (auto& [type, mission] : _map)
        if (type == _type)
            return &mission;
    return nullptr;
}
const Mission* FindIn(const MissionsManager::MissionMap& _map, MissionType _type)
{
    for (const auto& [type, mission] : _map)
        if (type == _type)
            return &mission;
    return nullptr;
}

// Both ends included.
int RangeInclusive(int _min, int _max)
{
    // Random::Range leaves out its upper end for integers, hence the + 1: RangeInclusive(3, 6)
    // asks for Range(3, 7) and gives 3, 4, 5 or 6.
    return engine::Random::Range(_min, _max + 1);
}

// Only the target, and for one kind the specific value, is chosen here; progress and both flags
// keep their zero defaults.
Mission NewDaily(MissionType _type)
{
    Mission mission;
    switch (_type)
    {
    case MissionType::PerfectStart:
    case MissionType::Boost:
    case MissionType::CrossFinishLine:
        mission.target = RangeInclusive(3, 6);
        break;
    case MissionType::PerfectShift:
        mission.target = RangeInclusive(10, 20);
        break;
    case MissionType::RegulationWin:
        mission.target = RangeInclusive(1, 3);
        break;
    case MissionType::TestDrive:
        mission.target = 1;
        break;
    case MissionType::TestDriveTierSpecific:
        mission.target = 1;
        // The car tier, 2 to 5, which GetMissionText puts in its second placeholder.
        mission.specificValue = RangeInclusive(2, 5);
        break;
    case MissionType::TotalDistance:
        mission.target = RangeInclusive(2, 10);
        break;
    // Ladder wins, crew wins, paint, rims and wins without nitro all land here and ask for 1 or 2.
    default:
        mission.target = RangeInclusive(1, 2);
        break;
    }
    return mission;
}

// Every mission event shares one event name and parameter; only the value tells the kinds of claim
// apart.
void LogMissionEvent(const char* _value)
{
    QMFirebaseManager::Analytics().LogEvent("Missions", "value", _value);
}
} // namespace

void MissionsManager::ProgressionMission::Goals::Reflect(engine::Fields& _fields)
{
    _fields.Field("target", target);
    _fields.Field("rewardValue", rewardValue);
    _fields.Field("rewardType", rewardType);
}

void MissionsManager::ProgressionMission::Reflect(engine::Fields& _fields)
{
    _fields.Field("missionType", missionType);
    _fields.Field("goals", goals);
}

// Only the editor's goal ladders are reflected. The player's own progress travels through the text
// records instead.
void MissionsManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("progressionMissions", progressionMissions);
}

// The check matters when a newer instance has already taken over: destroying the older one must
// not clear the newer one's pointer.
void MissionsManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void MissionsManager::OnAwake()
{
    Instance = this;
    LoadProgressRecord(SaveData::ProgressMissions());
    // A rollover has already drawn and saved a new set, so the stored record is read only when the
    // day is unchanged.
    if (!RollOverDay())
        LoadDailyRecord(SaveData::CurrentMissions());
}

// Compares whole dates and acts only when the stored one is earlier. If the device clock is set
// back, the stored date lies ahead of today and the current dailies stay until the calendar passes
// it. Unclaimed rewards of the old set are lost with it.
bool MissionsManager::RollOverDay()
{
    const engine::DateTime today = engine::DateTime::Today();
    if (!(SaveData::MissionDate() < today))
        return false;
    DrawDailies();
    // Must be cleared before the save, since the flag is the last part of the daily record.
    completeAllDailyMissionsClaimed = false;
    SaveDailyMissions();
    // Without the new date, each further call on the same day would draw another set.
    SaveData::SetMissionDate(today);
    return true;
}

void MissionsManager::DrawDailies()
{
    currentMissions.clear();
    DrawMissingDailies();
}

// Kinds already present are kept out of the pool, so a kind cannot appear twice. With two dailies
// in the list, eleven kinds remain and two of them are drawn; with an empty list, all thirteen
// compete for four places.
void MissionsManager::DrawMissingDailies()
{
    std::vector<MissionType> pool;
    for (MissionType type : DailyPool)
        if (FindIn(currentMissions, type) == nullptr)
            pool.push_back(type);
    while (static_cast<int>(currentMissions.size()) < DailyCount && !pool.empty())
    {
        const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
        const MissionType type = pool[static_cast<std::size_t>(index)];
        // Removing the drawn kind keeps the next pass from picking it again; the type was copied
        // out first because the erase shifts the elements.
        pool.erase(pool.begin() + index);
        currentMissions.emplace_back(type, NewDaily(type));
    }
}

// Expects the layout DailyRecord writes: four entries of six fields, each closed by ';', then the
// group flag. That splits into five parts, with the flag at index 4.
void MissionsManager::LoadDailyRecord(const std::string& _record)
{
    currentMissions.clear();
    const std::vector<std::string> parts = ExtensionMethods::Split(_record, ';');
    if (_record.empty() || parts.size() < DailyCount + 1)
    {
        // A damaged or missing record on the same day would leave the day without dailies.
        engine::Debug::LogWarning("MissionsManager: daily record '" + _record +
                                  "' is incomplete; new dailies drawn");
        DrawDailies();
        // Saved at once, so the next start of the day reads these instead of drawing yet another set.
        SaveDailyMissions();
        return;
    }
    for (int i = 0; i < DailyCount; ++i)
    {
        const std::vector<std::string> fields =
            ExtensionMethods::Split(parts[static_cast<std::size_t>(i)], ',');
        MissionType type{};
        // The order of the tests matters: the field count guards the indexing, and ParseType must
        // fill type before the duplicate lookup uses it. A repeated kind is dropped, because
        // lookups would only ever find the first.
        if (fields.size() < 6 || !ParseType(fields[0], type) || FindIn(currentMissions, type) != nullptr)
        {
            engine::Debug::LogWarning("MissionsManager: skipped unreadable daily '" +
                                      parts[static_cast<std::size_t>(i)] + "'");
            continue;
        }
        Mission mission;
        mission.target = ReadInt(fields[1]);
        mission.current = ReadFloat(fields[2]);
        mission.specificValue = ReadInt(fields[3]);
        mission.completed = ReadBool(fields[4]);
        mission.claimed = ReadBool(fields[5]);
        currentMissions.emplace_back(type, mission);
    }
    // Read even when some entries were skipped, so a group reward already paid stays paid after
    // the gaps are filled.
    completeAllDailyMissionsClaimed = ReadBool(parts[DailyCount]);
    // The count is what was read, not what was split: damaged entries are drawn anew once and the record
    // saved at once, so the dailies read keep their claims and no later start draws a fresh set.
    if (static_cast<int>(currentMissions.size()) < DailyCount)
    {
        engine::Debug::LogWarning("MissionsManager: " + std::to_string(currentMissions.size()) +
                                  " of the day's dailies could be read; the rest are drawn anew");
        DrawMissingDailies();
        SaveDailyMissions();
    }
}

// Merges the saved progress with the editor list: entries that list no longer has are dropped, and
// ones it has gained are added.
void MissionsManager::LoadProgressRecord(const std::string& _record)
{
    currentProgressionMissions.clear();
    if (!_record.empty())
    {
        std::vector<std::string> parts = ExtensionMethods::Split(_record, ';');
        parts.pop_back(); // what follows the final ';'
        for (const std::string& part : parts)
        {
            const std::vector<std::string> fields = ExtensionMethods::Split(part, ',');
            MissionType type{};
            // A career mission without an editor entry has no goals to pay or advance to, so it is
            // skipped along with short, unknown or repeated ones.
            if (fields.size() < 5 || !ParseType(fields[0], type) ||
                FindIn(currentProgressionMissions, type) != nullptr || FindEditorEntry(type) == nullptr)
            {
                engine::Debug::LogWarning("MissionsManager: skipped unreadable career mission '" + part +
                                          "'");
                continue;
            }
            Mission mission;
            // The target comes from the record, not from the editor goals. A changed goal
            // therefore reaches a player already working on it only when a claim moves the mission
            // to its next goal.
            mission.target = ReadInt(fields[1]);
            mission.current = ReadFloat(fields[2]);
            mission.completed = ReadBool(fields[3]);
            // Used as an index into the goals; a negative count would turn into a huge value when
            // cast to size_t.
            mission.timesCompleted = std::max(0, ReadInt(fields[4]));
            currentProgressionMissions.emplace_back(type, mission);
        }
    }
    // Career missions added to the editor list after the record was written start fresh.
    bool added = false;
    for (const ProgressionMission& entry : progressionMissions)
    {
        if (FindIn(currentProgressionMissions, entry.missionType) != nullptr)
            continue;
        Mission mission;
        // A mission without goals gets target 0, but CheckMissionSetComplete treats it as finished
        // from the start, so it is not counted as claimable.
        mission.target = entry.goals.empty() ? 0 : entry.goals.front().target;
        currentProgressionMissions.emplace_back(entry.missionType, mission);
        added = true;
    }
    if (added)
        SaveProgressMissions();
}

// The fixed culture keeps the decimal point: with a decimal comma, progress of 2.5 would be
// written as "2,5" and read back as two fields. The closing flag has no ';' after it.
std::string MissionsManager::DailyRecord() const
{
    std::string record;
    for (const auto& [type, mission] : currentMissions)
        record += engine::TextFormat::Format(engine::CultureInfo::EnGB(), "{0},{1},{2},{3},{4},{5};",
                                             engine::EnumToString(type), mission.target, mission.current,
                                             mission.specificValue,
                                             engine::TextFormat::BoolToString(mission.completed),
                                             engine::TextFormat::BoolToString(mission.claimed));
    return record + engine::TextFormat::BoolToString(completeAllDailyMissionsClaimed);
}

// Holds timesCompleted where the daily record has its claimed flag, and leaves out the specific
// value. Each entry ends in ';', which is why the loader discards the last part of the split. An
// empty list gives an empty record.
std::string MissionsManager::ProgressRecord() const
{
    std::string record;
    for (const auto& [type, mission] : currentProgressionMissions)
        record += engine::TextFormat::Format(
            engine::CultureInfo::EnGB(), "{0},{1},{2},{3},{4};", engine::EnumToString(type), mission.target,
            mission.current, engine::TextFormat::BoolToString(mission.completed), mission.timesCompleted);
    return record;
}

void MissionsManager::SaveDailyMissions() const
{
    SaveData::SetCurrentMissions(DailyRecord());
}

void MissionsManager::SaveProgressMissions() const
{
    SaveData::SetProgressMissions(ProgressRecord());
}

// Progress keeps adding up after completion, which lets a career surplus count towards later
// goals. The completed flag makes the announcement happen once per goal: with target 3, going from
// 2 to 3 sets it, and going on to 4 changes only the count.
void MissionsManager::AddProgress(Mission& _mission, MissionType _type, float _value)
{
    _mission.current += _value;
    if (_mission.current >= static_cast<float>(_mission.target) && !_mission.completed)
    {
        _mission.completed = true;
        // A copy, taken after the flag is set, so later claims or redraws do not alter what is
        // announced.
        lastCompletedMission = _mission;
        lastCompletedMissionType = _type;
    }
}

// A report for a kind that is not among today's dailies is simply ignored.
void MissionsManager::UpdateDailyMission(MissionType _type, float _valueToAdd)
{
    if (Mission* mission = FindIn(currentMissions, _type))
        AddProgress(*mission, _type, _valueToAdd);
}

void MissionsManager::UpdateProgressMission(MissionType _type, float _valueToAdd)
{
    if (Mission* mission = FindIn(currentProgressionMissions, _type))
        AddProgress(*mission, _type, _valueToAdd);
}

// One report counts for both lists. If it completes a daily and a career mission together, the
// career one is left in lastCompletedMission, as it is updated second. With _saveData false the
// change stays in memory until some later save.
void MissionsManager::UpdateMission(MissionType _type, float _valueToAdd, bool _saveData)
{
    UpdateDailyMission(_type, _valueToAdd);
    UpdateProgressMission(_type, _valueToAdd);
    if (_saveData)
    {
        SaveDailyMissions();
        SaveProgressMissions();
    }
}

// With _isFinal set, the claim is for the group reward, and the type and position are not used.
void MissionsManager::ClaimDailyMission(MissionType _type, engine::Vector3 _rewardPosition, bool _isFinal)
{
    if (_isFinal)
    {
        // Paid once a day, and only once every daily is done.
        if (!completeAllDailyMissionsClaimed && GetQuantityOfDailiesDone() >= DailyCount)
        {
            completeAllDailyMissionsClaimed = true;
            SaveData::SetCoins(SaveData::Coins() + GroupCoins);
            SaveData::SetGems(SaveData::Gems() + GroupGems);
            XpData::AddXP(GroupXp);
            LogMissionEvent("MissionDailyGroupComplete");
        }
    }
    else if (Mission* mission = FindIn(currentMissions, _type))
    {
        // A double tap or a second path to the claim must not pay again.
        if (mission->completed && !mission->claimed)
        {
            mission->claimed = true;
            SaveData::SetCoins(SaveData::Coins() + DailyReward);
            onRewardClaimed.Invoke(_rewardPosition, RaceRewardType::BaseCurrency);
            LogMissionEvent("MissionDailyComplete");
        }
    }
    SaveDailyMissions();
}

// timesCompleted is both the number of goals already paid and the index of the open one. Once it
// equals the number of goals, nothing more is paid.
void MissionsManager::ClaimProgressMission(MissionType _type, engine::Vector3 _rewardPosition)
{
    Mission* mission = FindIn(currentProgressionMissions, _type);
    const ProgressionMission* entry = FindEditorEntry(_type);
    if (mission == nullptr || entry == nullptr)
        return;
    const std::size_t goalIndex = static_cast<std::size_t>(mission->timesCompleted);
    // Only a reached goal that is still open pays.
    if (!mission->completed || goalIndex >= entry->goals.size())
        return;
    const ProgressionMission::Goals& goal = entry->goals[goalIndex];
    if (goal.rewardType == RaceRewardType::BaseCurrency)
    {
        SaveData::SetCoins(SaveData::Coins() + goal.rewardValue);
        onRewardClaimed.Invoke(_rewardPosition, RaceRewardType::BaseCurrency);
    }
    else
    {
        XpData::AddXP(goal.rewardValue);
        onRewardClaimed.Invoke(_rewardPosition, RaceRewardType::XP);
    }
    ++mission->timesCompleted;
    // Progress is not reset between goals. With targets 5, 10 and 25 and a count of 12, claiming
    // the first moves the target to 10 and leaves the mission completed, so the second can be
    // claimed at once; that claim sets 25 and reopens the mission. After the last goal, target and
    // flag stay as they are.
    if (goalIndex + 1 < entry->goals.size())
    {
        mission->target = entry->goals[goalIndex + 1].target;
        if (mission->current < static_cast<float>(mission->target))
            mission->completed = false;
    }
    LogMissionEvent("MissionCareerComplete");
    SaveProgressMissions();
}

// The result points into the live list, so it must not be held across a day rollover, which clears
// that list.
MissionsManager::Mission* MissionsManager::GetDailyMission(MissionType _type)
{
    return FindIn(currentMissions, _type);
}

MissionsManager::Mission* MissionsManager::GetProgressionMission(MissionType _type)
{
    return FindIn(currentProgressionMissions, _type);
}

const MissionsManager::ProgressionMission* MissionsManager::FindEditorEntry(MissionType _type) const
{
    for (const ProgressionMission& entry : progressionMissions)
        if (entry.missionType == _type)
            return &entry;
    return nullptr;
}

// Gives the reward of the open goal whether or not it has been reached yet. An unknown kind or a
// finished ladder gives zero coins.
std::pair<RaceRewardType, int> MissionsManager::GetRewardForProgressionMission(MissionType _type) const
{
    const Mission* mission = FindIn(currentProgressionMissions, _type);
    const ProgressionMission* entry = FindEditorEntry(_type);
    if (mission != nullptr && entry != nullptr && mission->timesCompleted >= 0 &&
        static_cast<std::size_t>(mission->timesCompleted) < entry->goals.size())
    {
        const ProgressionMission::Goals& goal =
            entry->goals[static_cast<std::size_t>(mission->timesCompleted)];
        return {goal.rewardType, goal.rewardValue};
    }
    return {RaceRewardType::BaseCurrency, 0};
}

// True once every goal has been paid, not merely reached. A kind missing from either list gives
// false.
bool MissionsManager::CheckMissionSetComplete(MissionType _type) const
{
    const Mission* mission = FindIn(currentProgressionMissions, _type);
    const ProgressionMission* entry = FindEditorEntry(_type);
    return mission != nullptr && entry != nullptr &&
           static_cast<std::size_t>(std::max(0, mission->timesCompleted)) >= entry->goals.size();
}

int MissionsManager::GetQuantityOfDailiesDone() const
{
    return static_cast<int>(std::count_if(currentMissions.begin(), currentMissions.end(),
                                          [](const auto& _entry) { return _entry.second.completed; }));
}

// Covers the single dailies only; an open group reward is not included.
int MissionsManager::GetNumberOfClaimableMissions() const
{
    return static_cast<int>(std::count_if(currentMissions.begin(), currentMissions.end(),
                                          [](const auto& _entry)
                                          { return _entry.second.completed && !_entry.second.claimed; }));
}

int MissionsManager::GetNumberOfClaimableProgressMissions() const
{
    int count = 0;
    for (const auto& [type, mission] : currentProgressionMissions)
        if (mission.completed && !CheckMissionSetComplete(type))
            ++count;
    return count;
}

// Only the tier text uses _specificValue. For the two specific-race kinds, _target is shown as the
// race's number rather than as an amount.
std::string MissionsManager::GetMissionText(MissionType _type, int _target, int _specificValue)
{
    const char* format = nullptr;
    switch (_type)
    {
    case MissionType::PerfectStart:
        format = "PERFORM {0} PERFECT STARTS";
        break;
    case MissionType::PerfectShift:
        format = "PERFORM {0} PERFECT SHIFTS";
        break;
    case MissionType::RegulationWin:
        format = "WIN {0} REGULATION RACES";
        break;
    case MissionType::LadderWin:
        format = "WIN {0} LADDER RACES";
        break;
    case MissionType::CrewWin:
        format = "WIN {0} CREW RACES";
        break;
    case MissionType::Boost:
        format = "BOOST {0} TIMES";
        break;
    case MissionType::PaintPurchase:
        format = "BUY {0} PAINTS";
        break;
    case MissionType::RimsPurchase:
        format = "BUY {0} RIMS";
        break;
    case MissionType::TestDrive:
        format = "TEST DRIVE {0} CARS";
        break;
    case MissionType::TestDriveTierSpecific:
        format = "TEST DRIVE {0} TIER {1} CARS";
        break;
    case MissionType::WinWithoutNitro:
        format = "WIN {0} RACES WITHOUT USING YOUR BOOST";
        break;
    case MissionType::CrossFinishLine:
        format = "CROSS THE FINISH LINE {0} TIMES";
        break;
    case MissionType::DailyBattle:
        return "WIN THE DAILY BATTLE";
    case MissionType::TotalDistance:
        format = "DRIVE {0} MILES";
        break;
    case MissionType::WinSpecificLadder:
        format = "WIN LADDER RACE {0}";
        break;
    case MissionType::WinSpecificCrew:
        format = "WIN CREW RACE {0}";
        break;
    default:
        return "YOU SHOULDN'T BE SEEING THIS";
    }
    return engine::TextFormat::Format(format, _target, _specificValue);
}

// Rows are numbered from 0 separately for each list. They follow list order, which the records
// preserve, so missions keep their rows after a restart.
void MissionsManager::AssignMissions()
{
    int row = 0;
    for (const auto& [type, mission] : currentMissions)
        onAssignRow.Invoke(true, row++, type);
    row = 0;
    for (const auto& [type, mission] : currentProgressionMissions)
        onAssignRow.Invoke(false, row++, type);
}

// lastCompletedMissionType keeps its old value, so it means something only while
// lastCompletedMission is set.
void MissionsManager::ClearLastCompletedMission()
{
    lastCompletedMission.reset();
}
