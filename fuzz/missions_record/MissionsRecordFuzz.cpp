// The daily and career mission records as the store holds them: the first line is the day's dailies, the
// rest the career record. A start of the same day always ends with the day's four dailies; a second start
// reads back exactly what the first left, draws nothing and asks nothing to be claimed again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Races/RaceRewardType.h"

namespace fs = std::filesystem;
using MissionType = MissionsManager::MissionType;

namespace
{
MissionsManager* Start()
{
    auto* manager = engine::GameObject::Create("Missions")->AddComponent<MissionsManager>();
    MissionsManager::ProgressionMission shifts;
    shifts.missionType = MissionType::PerfectShift;
    shifts.goals = {{5, 100, RaceRewardType::BaseCurrency}, {10, 300, RaceRewardType::XP}};
    MissionsManager::ProgressionMission boost;
    boost.missionType = MissionType::Boost;
    boost.goals = {{3, 50, RaceRewardType::PremiumCurrency}};
    manager->progressionMissions = {shifts, boost};
    manager->OnAwake();
    return manager;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static const fs::path saveDir =
        fs::temp_directory_path() / ("dragrace-fuzz-missions-" + std::to_string(::getpid()));
    engine::TestHost host(engine::TestHost::Options{saveDir, 1, false});
    host.SetClock(engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::EnGB());

    const std::string input(reinterpret_cast<const char*>(_data), _size);
    const std::size_t newline = input.find('\n');
    SaveData::SetMissionDate(engine::DateTime::Today());
    SaveData::SetCurrentMissions(input.substr(0, newline));
    SaveData::SetProgressMissions(newline == std::string::npos ? std::string() : input.substr(newline + 1));

    MissionsManager* first = Start();
    FUZZ_CHECK(first->CurrentMissions().size() == 4, "four dailies a day");
    const std::string daily = first->DailyRecord();
    const std::string career = first->ProgressRecord();
    FUZZ_CHECK(first->CurrentProgressionMissions().size() <= first->progressionMissions.size(),
               "no career mission the game does not have");

    engine::Debug::ClearHistory();
    MissionsManager* second = Start();
    FUZZ_CHECK(!engine::Debug::HistoryContains("drawn anew"), "the same day draws nothing twice: " + daily);
    FUZZ_CHECK(second->DailyRecord() == daily, daily + " then " + second->DailyRecord());
    FUZZ_CHECK(second->ProgressRecord() == career, career + " then " + second->ProgressRecord());
    FUZZ_CHECK(second->completeAllDailyMissionsClaimed == first->completeAllDailyMissionsClaimed, daily);
    return 0;
}
