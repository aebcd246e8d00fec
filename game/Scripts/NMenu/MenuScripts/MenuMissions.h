#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/NMenu/IMenu.h"

namespace engine
{
class Button;
class DateTime;
struct Color;
class GameObject;
class Image;
class Text;
} // namespace engine
class MissionsMenuRefs;
enum class RaceRewardType;

// The goals screen: today's four dailies with the day's group reward, and the career missions, each row
// with its progress and a collect button. Claims are paid by MissionsManager; the screen only shows
// them and flies the reward to the top bar.
class MenuMissions : public IMenu
{
public:
    // One row of a list; a plain record inside the layout.
    class MissionPanel
    {
    public:
        virtual ~MissionPanel() = default;

        engine::GameObject* completeGO = nullptr;
        engine::GameObject* claimedGO = nullptr;
        engine::GameObject* rewardGO = nullptr;
        engine::Image* backgroundPanelImage = nullptr;
        engine::Image* progressBarFill = nullptr;
        engine::Image* rewardImage = nullptr;
        engine::Text* missionTitleText = nullptr;
        engine::Text* rewardQuantityText = nullptr;
        engine::Text* missionProgressText = nullptr;
        engine::Button* collectButton = nullptr;
        bool isDaily = false;
        MissionsManager::MissionType missionType = MissionsManager::MissionType::PerfectStart;
        // The screen the row belongs to; set when the row is assigned.
        MenuMissions* menu = nullptr;

        virtual void AssignMission(MissionsManager::MissionType _type, bool _daily);
        virtual void UpdateMission();
        void CollectButtonOnClick();

        void Reflect(engine::Fields& _fields);

    protected:
        void SetRowState(bool _claimed, bool _complete, const engine::Color& _background);
    };

    // The day's group reward: the number of dailies done, collectable once all four are.
    class DailyTotalPanel : public MissionPanel
    {
    public:
        void AssignMission(MissionsManager::MissionType _type, bool _daily) override;
        void UpdateMission() override;
    };

    engine::AssetReference menuPrefab;
    MissionsMenuRefs* referenceScript = nullptr;

    ~MenuMissions() override;

    void Show(bool _animate) override;
    void Hide() override;

    void AssignDailyPanel(int _panelNumber, MissionsManager::MissionType _type);
    void AssignCareerPanel(int _panelNumber, MissionsManager::MissionType _type);
    // Takes the new day's dailies when the day has rolled over; true when it did.
    bool RefreshDay();
    void UpdateAllDailyPanels();
    void UpdateAllCareerPanels();
    void UpdateTotalPanel();
    void ShowDailyPopup();
    void AnimateReward(engine::Vector3 _startPos, engine::Vector3 _endPos, RaceRewardType _rewardType);

    void DailyButtonOnClick();
    void CareerButtonOnClick();
    void CloseButtonOnClick();
    void DismissPopupOnClick();

    // "{H}H {M}M" until a day after the missions' date; never below zero.
    static std::string TimeRemainingText(const engine::DateTime& _missionDate, const engine::DateTime& _now);

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
    void OnLoad();
    void OnRewardClaimed(engine::Vector3 _startPos, RaceRewardType _rewardType);
    void ShowTab(bool _daily);
    engine::Coroutine Countdown();
    engine::Coroutine RewardFlight(engine::GameObject* _flyer, engine::Vector3 _startPos,
                                   engine::Vector3 _endPos);

    engine::CoroutineHandle countdown;
    MissionsManager* subscribedTo = nullptr;
};
