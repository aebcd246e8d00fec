/*
 * Drives the missions screen: daily rows, career rows, a group row for finishing the dailies, and
 * reward icons that fly to the top bar. OnLoad wires the layout and subscribes to the
 * MissionsManager before asking it to assign missions, because the rows receive them through that
 * event. Rows keep only a type and a daily flag and read everything else from the manager in
 * UpdateMission, so a claim goes to the manager first and the rows are redrawn afterwards. While
 * the screen is up, a countdown coroutine rewrites the time left and checks for a new day.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionsMenuRefs.h"
#include "game/Scripts/Races/RaceRewardType.h"
#include "game/Scripts/Utility/GenericExtensions.h"

static engine::ComponentRegistration<MenuMissions> registration("MenuMissions");

namespace
{
using engine::Color;
using MissionType = MissionsManager::MissionType;

const Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
const Color White{1.0f, 1.0f, 1.0f, 1.0f};
const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Color Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Color Black{0.0f, 0.0f, 0.0f, 1.0f};

// Seconds between clock updates. The text shows hours and minutes only, so it can lag by up to
// about ten seconds.
constexpr float CountdownInterval = 10.0f;
// Seconds the flown icon stays, already shrunk to nothing, before it is destroyed.
constexpr float FlightHold = 2.0f;
using MenuWidgets::SetShown;
using MenuWidgets::SetText;
void SetColour(engine::Graphic* _graphic, const Color& _colour)
{
    if (_graphic)
        _graphic->color = _colour;
}
// Mission progress is a float (distance), shown the way the game writes any number.
std::string Number(float _value)
{
    return engine::TextFormat::Format("{0}", _value);
}
void PlayMissionClaim()
{
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMissionClaim();
}
void RefreshMissionBadges()
{
    if (NotificationsManager::Instance)
        NotificationsManager::Instance->UpdateNotifications(NotificationsManager::NotificationType::Missions);
}
} // namespace

// ---- One row ----

void MenuMissions::MissionPanel::Reflect(engine::Fields& _fields)
{
    _fields.Field("completeGO", completeGO);
    _fields.Field("claimedGO", claimedGO);
    _fields.Field("rewardGO", rewardGO);
    _fields.Field("backgroundPanelImage", backgroundPanelImage);
    _fields.Field("progressBarFill", progressBarFill);
    _fields.Field("rewardImage", rewardImage);
    _fields.Field("missionTitleText", missionTitleText);
    _fields.Field("rewardQuantityText", rewardQuantityText);
    _fields.Field("missionProgressText", missionProgressText);
    _fields.Field("collectButton", collectButton);
    _fields.Field("isDaily", isDaily);
    _fields.Field("missionType", missionType);
}

void MenuMissions::MissionPanel::AssignMission(MissionType _type, bool _daily)
{
    // Type and daily flag are stored first, because UpdateMission finds the mission by them.
    missionType = _type;
    isDaily = _daily;
    if (backgroundPanelImage)
        backgroundPanelImage->gameObject()->SetActive(true);
    if (collectButton)
        collectButton->onClick.Add([this] { CollectButtonOnClick(); });
    UpdateMission();
}

// The reward stays visible until it is claimed, so a row that is ready to collect shows both the
// reward and the complete mark.
void MenuMissions::MissionPanel::SetRowState(bool _claimed, bool _complete, const Color& _background)
{
    SetShown(claimedGO, _claimed);
    SetShown(completeGO, _complete);
    SetShown(rewardGO, !_claimed);
    SetColour(backgroundPanelImage, _background);
}

// Redraws the row from the manager's current data as finished, ready to collect or in progress.
// With no manager or no such mission it leaves the row as it was.
void MenuMissions::MissionPanel::UpdateMission()
{
    MissionsManager* manager = MissionsManager::Instance;
    if (!manager)
        return;
    MissionsManager::Mission* mission =
        isDaily ? manager->GetDailyMission(missionType) : manager->GetProgressionMission(missionType);
    if (!mission)
        return;
    engine::Transform* row = backgroundPanelImage ? backgroundPanelImage->transform() : nullptr;
    const std::string current = Number(mission->current);
    const std::string target = std::to_string(mission->target);
    std::string progress;
    Color title = White;
    // A completed daily is finished once it has been claimed, a career mission only when its whole
    // set is complete. A completed career mission in an unfinished set therefore falls to the next
    // branch and can be collected.
    if (mission->completed && (isDaily ? mission->claimed : manager->CheckMissionSetComplete(missionType)))
    {
        // A completed daily prints its target on both sides, while a career row keeps its real
        // count: 12 towards a target of 10 reads 10/10 as a daily and 12/10 as a career row.
        progress = "<color=grey>" + (isDaily ? target : current) + "/" + target;
        title = Grey;
        SetRowState(true, false, Grey);
        // Finished rows sink to the end of the list.
        if (row)
            row->SetAsLastSibling();
    }
    else if (mission->completed)
    {
        progress = "<color=green>" + (isDaily ? target : current) + "/" + target;
        SetRowState(false, true, Green);
        // Rows ready to collect rise to the front, and the last one moved comes first: if rows 1
        // and 3 are both ready, a full update leaves row 3 above row 1. Rows in progress are not
        // moved.
        if (row)
            row->SetAsFirstSibling();
    }
    else
    {
        progress = "<color=green>" + current + "<color=grey>/" + target;
        SetRowState(false, false, White);
    }
    SetText(missionProgressText, progress);
    SetColour(missionTitleText, title);
    SetText(missionTitleText,
            MissionsManager::GetMissionText(missionType, mission->target, mission->specificValue));
    // A zero target counts as a full bar instead of dividing by zero; otherwise 3 of 4 fills 0.75.
    if (progressBarFill)
        progressBarFill->SetFillAmount(
            mission->target != 0 ? mission->current / static_cast<float>(mission->target) : 1.0f);
    // A change in one daily can change the group row's count, so that row is redrawn too. The
    // reward text and icon below are filled in for career rows only.
    if (isDaily)
    {
        if (menu)
            menu->UpdateTotalPanel();
        return;
    }
    auto [rewardType, rewardValue] = manager->GetRewardForProgressionMission(missionType);
    SetText(rewardQuantityText, engine::TextFormat::Format("{0:N0}", rewardValue));
    if (rewardImage && MenuSprites::Instance)
        rewardImage->sprite = MenuSprites::Instance->GetRewardSprite(rewardType);
}

void MenuMissions::MissionPanel::CollectButtonOnClick()
{
    MissionsManager* manager = MissionsManager::Instance;
    if (!manager)
        return;
    // The claim passes this on as the place where the reward icon starts its flight; a row without
    // a reward image gives the zero position.
    engine::Vector3 from = rewardImage ? rewardImage->transform()->position() : engine::Vector3{};
    if (isDaily)
    {
        manager->ClaimDailyMission(missionType, from, false);
        // The whole list is redrawn, not just this row, which also puts the rows back in order.
        if (menu)
            menu->UpdateAllDailyPanels();
    }
    else
    {
        manager->ClaimProgressMission(missionType, from);
        if (menu)
            menu->UpdateAllCareerPanels();
    }
    RefreshMissionBadges();
}

// ---- The group row ----

void MenuMissions::DailyTotalPanel::AssignMission(MissionType _type, bool _daily)
{
    // Its collect button opens the group-reward popup, wired when the layout loads.
    missionType = _type;
    isDaily = _daily;
    UpdateMission();
}

// Draws the group row from the number of dailies done, whatever its mission type is. Two done
// reads 2/4 and fills 2 * 0.25 = 0.5; anything above 3 reads 4/4 with a full bar.
void MenuMissions::DailyTotalPanel::UpdateMission()
{
    MissionsManager* manager = MissionsManager::Instance;
    if (!manager)
        return;
    const int done = manager->GetQuantityOfDailiesDone();
    if (done > 3)
    {
        SetText(missionProgressText, "<color=yellow>4/4");
        if (progressBarFill)
            progressBarFill->SetFillAmount(1.0f);
        // Separates a group reward already taken, which goes grey, from one still waiting to be
        // collected, which stays yellow.
        if (manager->completeAllDailyMissionsClaimed)
            SetRowState(true, false, Grey);
        else
            SetRowState(false, true, Yellow);
        return;
    }
    SetRowState(false, false, Yellow);
    SetText(missionProgressText, "<color=yellow>" + std::to_string(done) + "<color=grey>/4");
    if (progressBarFill)
        progressBarFill->SetFillAmount(static_cast<float>(done) * 0.25f);
}

// ---- The screen ----

MenuMissions::~MenuMissions()
{
    // The subscribed callbacks hold this, so they must be removed before the screen goes. The
    // manager may have been destroyed or replaced by then; comparing the pointers first avoids
    // following one that no longer points at a live object.
    if (subscribedTo && MissionsManager::Instance == subscribedTo)
    {
        subscribedTo->onAssignRow.RemoveAll(this);
        subscribedTo->onRewardClaimed.RemoveAll(this);
    }
}

void MenuMissions::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<MissionsMenuRefs*>(_holder);
            // Wiring happens inside the build step, so the rows have their missions by the time
            // ContinueShow draws them.
            if (referenceScript)
                OnLoad();
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuMissions::OnLoad()
{
    MissionsMenuRefs& refs = *referenceScript;
    if (refs.dailyButton)
        refs.dailyButton->onClick.Add([this] { DailyButtonOnClick(); });
    if (refs.careerButton)
        refs.careerButton->onClick.Add([this] { CareerButtonOnClick(); });
    if (refs.closeButton)
        refs.closeButton->onClick.Add([this] { CloseButtonOnClick(); });
    if (refs.popupDismissButton)
        refs.popupDismissButton->onClick.Add([this] { DismissPopupOnClick(); });
    // The group row's button only opens the popup; the reward is claimed in DismissPopupOnClick.
    if (refs.dailyTotalPanel.collectButton)
        refs.dailyTotalPanel.collectButton->onClick.Add([this] { ShowDailyPopup(); });
    refs.dailyTotalPanel.menu = this;
    // Rows show once a mission is assigned to them; spare career rows stay hidden.
    for (auto* list : {&refs.dailyPanels, &refs.careerPanels})
        for (MissionPanel& row : *list)
        {
            // Rows call back through this pointer, and without it a claim would not redraw the
            // other rows.
            row.menu = this;
            if (row.backgroundPanelImage)
                row.backgroundPanelImage->gameObject()->SetActive(false);
        }
    MissionsManager* manager = MissionsManager::Instance;
    // Without a manager the screen still opens and its tabs work, but the rows stay hidden.
    if (!manager)
    {
        engine::Debug::LogWarning("Missions screen built without a missions manager");
        return;
    }
    subscribedTo = manager;
    // The trailing this is the owner key by which the destructor removes the callback again.
    manager->onAssignRow.Add(
        [this](bool _daily, int _row, MissionType _type)
        {
            if (_daily)
                AssignDailyPanel(_row, _type);
            else
                AssignCareerPanel(_row, _type);
        },
        this);
    manager->onRewardClaimed.Add(
        [this](engine::Vector3 _from, RaceRewardType _type) { OnRewardClaimed(_from, _type); }, this);
    // This has to come after the subscription: the rows are assigned through onAssignRow, and with
    // nobody listening they would stay hidden.
    manager->AssignMissions();
}

// Returns true only when the manager reports a new day. Otherwise nothing is touched, so each show
// and each countdown tick can call it.
bool MenuMissions::RefreshDay()
{
    MissionsManager* manager = MissionsManager::Instance;
    if (!manager || !manager->RollOverDay())
        return false;
    // Midnight passed while the game ran: the rows take the new day's dailies.
    manager->AssignMissions();
    UpdateAllDailyPanels();
    UpdateTotalPanel();
    RefreshMissionBadges();
    return true;
}

void MenuMissions::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
    LogPageView("MissionsMenu");
    // The day is settled before the rows are drawn, or a screen opened after midnight would draw
    // the previous day's dailies.
    RefreshDay();
    UpdateAllDailyPanels();
    UpdateAllCareerPanels();
    UpdateTotalPanel();
    if (TutorialManager::Instance)
        TutorialManager::Instance->CheckAndProgress(TutorialStep::GoalsTextDismissed);
    // Showing the screen again while it is up would otherwise leave two countdowns running side by
    // side.
    StopCoroutine(countdown);
    countdown = StartCoroutine(Countdown());
    if (referenceScript->careerScroll)
    {
        // The rows have just been filled and moved, and a normalized scroll position depends on
        // the content's height, so the layout is rebuilt before the position is set.
        if (auto* content = referenceScript->careerScroll->content)
            engine::LayoutGroup::Rebuild(content);
        referenceScript->careerScroll->SetVerticalNormalizedPosition(1.0f);
    }
    // Opens on the daily tab unless the notifications manager asks for career. The badges are
    // refreshed afterwards, so the refresh cannot affect that answer.
    ShowTab(!NotificationsManager::Instance || !NotificationsManager::Instance->OpenMissionsOnCareer());
    RefreshMissionBadges();
}

void MenuMissions::Hide()
{
    IMenu::Hide();
    // Left running, the countdown would go on checking the day and writing text behind a hidden
    // screen.
    StopCoroutine(countdown);
    countdown = {};
}

void MenuMissions::AssignDailyPanel(int _panelNumber, MissionType _type)
{
    // The row number comes from the manager and the number of rows from the layout. With 4 rows in
    // the layout, 0 to 3 are accepted, while 4 is logged and dropped.
    if (!referenceScript || _panelNumber < 0 ||
        _panelNumber >= static_cast<int>(referenceScript->dailyPanels.size()))
    {
        engine::Debug::LogWarning("Missions screen has no daily row " + std::to_string(_panelNumber));
        return;
    }
    referenceScript->dailyPanels[static_cast<std::size_t>(_panelNumber)].AssignMission(_type, true);
}

void MenuMissions::AssignCareerPanel(int _panelNumber, MissionType _type)
{
    // The same bounds check for career rows: a mission with no row in the layout is logged and not
    // shown.
    if (!referenceScript || _panelNumber < 0 ||
        _panelNumber >= static_cast<int>(referenceScript->careerPanels.size()))
    {
        engine::Debug::LogWarning("Missions screen has no career row " + std::to_string(_panelNumber));
        return;
    }
    referenceScript->careerPanels[static_cast<std::size_t>(_panelNumber)].AssignMission(_type, false);
}

void MenuMissions::UpdateAllDailyPanels()
{
    if (referenceScript)
        for (MissionPanel& row : referenceScript->dailyPanels)
            row.UpdateMission();
}

void MenuMissions::UpdateAllCareerPanels()
{
    if (referenceScript)
        for (MissionPanel& row : referenceScript->careerPanels)
            row.UpdateMission();
}

void MenuMissions::UpdateTotalPanel()
{
    if (referenceScript)
        referenceScript->dailyTotalPanel.UpdateMission();
}

void MenuMissions::ShowDailyPopup()
{
    if (referenceScript)
        SetShown(referenceScript->dailyCompletePopup, true);
}

void MenuMissions::DailyButtonOnClick()
{
    ShowTab(true);
}

void MenuMissions::CareerButtonOnClick()
{
    ShowTab(false);
}

// Switches the button colours, the title and the two tabs together, so exactly one tab is chosen.
// It uses the layout without a check, so it may be called only once that is built.
void MenuMissions::ShowTab(bool _daily)
{
    MissionsMenuRefs& refs = *referenceScript;
    SetColour(refs.dailyButtonImage, _daily ? White : Black);
    SetColour(refs.careerButtonImage, _daily ? Black : White);
    SetText(refs.titleText, _daily ? "DAILY" : "CAREER");
    SetShown(refs.dailyTab, _daily);
    SetShown(refs.careerTab, !_daily);
}

void MenuMissions::CloseButtonOnClick()
{
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuBack();
    if (MenuManager::Instance)
        MenuManager::Instance->ClearToMainMenu();
    // Leaving the screen is what counts as having viewed the goals.
    if (TutorialManager::Instance)
        TutorialManager::Instance->CheckAndProgress(TutorialStep::GoalsViewed);
}

void MenuMissions::DismissPopupOnClick()
{
    // This claims the group reward, with true as the last argument where single rows pass false.
    // No row icon is involved, so the position is zero.
    if (MissionsManager::Instance)
        MissionsManager::Instance->ClaimDailyMission(MissionType::PerfectStart, engine::Vector3{}, true);
    PlayMissionClaim();
    SetShown(referenceScript->dailyCompletePopup, false);
    // Redrawn after the claim, so the group row can turn from yellow to grey.
    UpdateTotalPanel();
}

// Gives the time until one day after _missionDate, with the seconds dropped. For a mission date at
// midnight and a time of 21:15:30 that day, 2:44:30 is left and the text reads 2H 44M.
std::string MenuMissions::TimeRemainingText(const engine::DateTime& _missionDate,
                                            const engine::DateTime& _now)
{
    engine::TimeSpan left = _missionDate.AddDays(1) - _now;
    // Past the day's end the dailies only change at the next start; the clock stays at zero until then.
    if (left < engine::TimeSpan::Zero())
        left = engine::TimeSpan::Zero();
    return std::to_string(left.Hours()) + "H " + std::to_string(left.Minutes()) + "M";
}

engine::Coroutine MenuMissions::Countdown()
{
    // Written at once so the layout's placeholder never shows.
    while (true)
    {
        // The day check comes before the clock is written, so the text uses the mission date as it
        // stands after any change of day.
        RefreshDay();
        if (referenceScript)
            SetText(referenceScript->timeRemainingText,
                    TimeRemainingText(SaveData::MissionDate(), engine::DateTime::Now()));
        co_await engine::WaitForSeconds(CountdownInterval);
    }
}

// Base currency flies to the coin counter and every other reward type to the XP counter. Without a
// top bar the end equals the start, so the icon just shrinks where it is.
void MenuMissions::OnRewardClaimed(engine::Vector3 _startPos, RaceRewardType _rewardType)
{
    TopInfoBar* bar = MenuManager::Instance ? MenuManager::Instance->topInfoBar : nullptr;
    engine::Vector3 to =
        bar ? (_rewardType == RaceRewardType::BaseCurrency ? bar->CoinPosition() : bar->XpPosition())
            : _startPos;
    AnimateReward(_startPos, to, _rewardType);
}

void MenuMissions::AnimateReward(engine::Vector3 _startPos, engine::Vector3 _endPos,
                                 RaceRewardType _rewardType)
{
    // Played before the checks below, so a claim is heard even when no icon can fly.
    PlayMissionClaim();
    if (!referenceScript || !panel)
        return;
    const bool coins = _rewardType == RaceRewardType::BaseCurrency;
    engine::GameObject* source = coins ? referenceScript->animationCoin : referenceScript->animationRep;
    if (!source)
        return;
    // A copy flies while the original stays in the layout, so later claims can use it and several
    // icons can be in the air at once.
    engine::GameObject* flyer = GenericExtensions::DuplicateObject(source->transform());
    if (!flyer)
        return;
    // Coins fly over the top bar, so they leave the screen's own layout.
    engine::Transform* parent = coins ? panel->transform()->parent() : panel->transform();
    flyer->transform()->SetParent(parent, false);
    // As the last sibling the copy is drawn over the others under the same parent.
    flyer->transform()->SetAsLastSibling();
    flyer->SetActive(true);
    StartCoroutine(RewardFlight(flyer, _startPos, _endPos));
}

// Moves the flyer in a straight line for one second while its first child shrinks to nothing, then
// waits two more seconds and destroys it. After 0.25 s it is a quarter of the way along and the
// icon is at 0.75 scale.
engine::Coroutine MenuMissions::RewardFlight(engine::GameObject* _flyer, engine::Vector3 _startPos,
                                             engine::Vector3 _endPos)
{
    // The flyer can be destroyed during any of the waits, so it is held by handle and looked up
    // again after each one.
    engine::Handle<engine::GameObject> flyer(_flyer);
    engine::Transform* icon =
        _flyer->transform()->childCount() > 0 ? _flyer->transform()->GetChild(0) : nullptr;
    float elapsed = 0.0f;
    while (true)
    {
        engine::GameObject* live = flyer.Get();
        if (!live)
            co_return;
        // The clamp puts the last step exactly on the end position with zero scale, even when a
        // long frame overshoots.
        const float t = std::clamp(elapsed, 0.0f, 1.0f);
        live->transform()->SetPosition(_startPos + (_endPos - _startPos) * t);
        // icon is a plain pointer to the flyer's child, so it is used only after the flyer has
        // been found alive in this frame.
        if (icon)
            icon->SetLocalScale(engine::Vector3{1.0f - t, 1.0f - t, 1.0f - t});
        if (t >= 1.0f)
            break;
        co_await engine::NextFrame{};
        // Time is added after the wait, so the first frame draws the flyer exactly at its start.
        elapsed += TempData::deltaTime;
    }
    co_await engine::WaitForSeconds(FlightHold);
    if (engine::GameObject* live = flyer.Get())
        engine::Destroy(live);
}

void MenuMissions::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
