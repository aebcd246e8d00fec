#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/EnumNames.h"

namespace engine
{
class Fields;
}
enum class RaceRewardType;

// Daily missions (four a day, drawn from a pool) and career missions (goal ladders from editor data):
// counts reported progress, pays claims once, and keeps both records in the player record.
class MissionsManager : public engine::Behaviour
{
public:
    // Saved by member name.
    enum class MissionType
    {
        PerfectStart = 0,
        PerfectShift = 1,
        RegulationWin = 2,
        LadderWin = 3,
        CrewWin = 4,
        Boost = 5,
        PaintPurchase = 6,
        RimsPurchase = 7,
        TestDrive = 8,
        TestDriveTierSpecific = 9,
        WinWithoutNitro = 10,
        CrossFinishLine = 11,
        DailyBattle = 12,
        TotalDistance = 13,
        WinSpecificLadder = 14,
        WinSpecificCrew = 15
    };

    struct Mission
    {
        float current = 0.0f;
        int target = 0;
        int specificValue = 0;
        int timesCompleted = 0;
        bool completed = false;
        bool claimed = false;
    };

    struct ProgressionMission
    {
        struct Goals
        {
            int target = 0;
            int rewardValue = 0;
            RaceRewardType rewardType{};
            void Reflect(engine::Fields& _fields);
        };
        MissionType missionType = MissionType::PerfectStart;
        std::vector<Goals> goals;
        void Reflect(engine::Fields& _fields);
    };

    // Kept in the order the missions were added.
    using MissionMap = std::vector<std::pair<MissionType, Mission>>;

    static MissionsManager* Instance;

    // Start-up: loads the career record, then draws new dailies on a new local day or loads today's.
    void OnAwake();
    // A new local day since the dailies were drawn (the game kept running past midnight): draws the
    // day's four, clears the group reward and saves. True when the day rolled over.
    bool RollOverDay();

    void UpdateMission(MissionType _type, float _valueToAdd, bool _saveData);
    void UpdateDailyMission(MissionType _type, float _valueToAdd);
    void UpdateProgressMission(MissionType _type, float _valueToAdd);
    // Each reward is paid at most once, however often a claim is asked for.
    void ClaimDailyMission(MissionType _type, engine::Vector3 _rewardPosition, bool _isFinal);
    void ClaimProgressMission(MissionType _type, engine::Vector3 _rewardPosition);

    // Null when that kind is not among today's dailies or the career missions.
    Mission* GetDailyMission(MissionType _type);
    Mission* GetProgressionMission(MissionType _type);
    std::pair<RaceRewardType, int> GetRewardForProgressionMission(MissionType _type) const;
    bool CheckMissionSetComplete(MissionType _type) const;
    int GetQuantityOfDailiesDone() const;
    int GetNumberOfClaimableMissions() const;
    int GetNumberOfClaimableProgressMissions() const;
    static std::string GetMissionText(MissionType _type, int _target, int _specificValue);
    // Gives the missions screen its rows.
    void AssignMissions();
    void ClearLastCompletedMission();

    void SaveDailyMissions() const;
    void SaveProgressMissions() const;
    // Both records, as written to the player record.
    std::string DailyRecord() const;
    std::string ProgressRecord() const;

    const MissionMap& CurrentMissions() const { return currentMissions; }
    const MissionMap& CurrentProgressionMissions() const { return currentProgressionMissions; }

    // The thirteen kinds a day's dailies come from, in draw order.
    static const std::array<MissionType, 13> DailyPool;

    // Screen reactions: a claim's reward flight (start, reward type) and the row assignment (daily?,
    // row, type). The missions screen subscribes when it is built.
    engine::Event<engine::Vector3, RaceRewardType> onRewardClaimed;
    engine::Event<bool, int, MissionType> onAssignRow;

    std::vector<ProgressionMission> progressionMissions;
    bool completeAllDailyMissionsClaimed = false;
    std::optional<Mission> lastCompletedMission;
    MissionType lastCompletedMissionType = MissionType::PerfectStart;

    void Reflect(engine::Fields& _fields) override;

protected:
    void OnDestroy() override;

private:
    void DrawDailies();
    // Draws kinds not yet among the dailies until there are four.
    void DrawMissingDailies();
    void LoadDailyRecord(const std::string& _record);
    void LoadProgressRecord(const std::string& _record);
    void AddProgress(Mission& _mission, MissionType _type, float _value);
    const ProgressionMission* FindEditorEntry(MissionType _type) const;

    MissionMap currentMissions;
    MissionMap currentProgressionMissions;
};

template <> struct engine::EnumNames<MissionsManager::MissionType>
{
    using T = MissionsManager::MissionType;
    static constexpr std::array<std::pair<T, std::string_view>, 16> entries{{
        {T::PerfectStart, "PerfectStart"},
        {T::PerfectShift, "PerfectShift"},
        {T::RegulationWin, "RegulationWin"},
        {T::LadderWin, "LadderWin"},
        {T::CrewWin, "CrewWin"},
        {T::Boost, "Boost"},
        {T::PaintPurchase, "PaintPurchase"},
        {T::RimsPurchase, "RimsPurchase"},
        {T::TestDrive, "TestDrive"},
        {T::TestDriveTierSpecific, "TestDriveTierSpecific"},
        {T::WinWithoutNitro, "WinWithoutNitro"},
        {T::CrossFinishLine, "CrossFinishLine"},
        {T::DailyBattle, "DailyBattle"},
        {T::TotalDistance, "TotalDistance"},
        {T::WinSpecificLadder, "WinSpecificLadder"},
        {T::WinSpecificCrew, "WinSpecificCrew"},
    }};
};
