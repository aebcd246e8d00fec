/*
 * Plays the mission banner as one coroutine over a layout that is built on the first request and
 * then kept. ShowMissionDropdown either starts the build or goes straight to ContinueShow, which
 * takes the completed mission from MissionsManager, clears the record there, sets the widgets to
 * one step short of the target and starts the animation. Widgets are tested for null one by one,
 * so a layout that lacks some of them still plays the rest.
 */
#include "game/Scripts/NMenu/MenuComponents/MissionNotification.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionNotificationRefs.h"

static engine::ComponentRegistration<MissionNotification> registration("MissionNotification");

namespace
{
// Does not clamp _t, so callers pass a value already held to 1 or less.
engine::Vector3 Lerp(engine::Vector3 _from, engine::Vector3 _to, float _t)
{
    return {_from.x + (_to.x - _from.x) * _t, _from.y + (_to.y - _from.y) * _t,
            _from.z + (_to.z - _from.z) * _t};
}
} // namespace

void MissionNotification::ShowMissionDropdown()
{
    if (referenceScript)
    {
        ContinueShow();
        return;
    }
    // A call during the build can be dropped: the build ends in ContinueShow, which reads the last
    // completed mission at that moment.
    if (isLoading)
        return;
    isLoading = true;
    // A handle instead of a plain pointer lets the callback find out that the component went away
    // before the layout arrived.
    engine::Handle<MissionNotification> self(this);
    MenuLayoutBuilder::Build(menuPrefab, false,
                             [self](ReferenceScript* _holder)
                             {
                                 MissionNotification* toast = self.Get();
                                 auto* refs = dynamic_cast<MissionNotificationRefs*>(_holder);
                                 if (!toast || !refs)
                                 {
                                     if (!refs)
                                         engine::Debug::LogError(
                                             "Mission toast layout's holder is not MissionNotificationRefs");
                                     // With no component to own it, or with the wrong holder type,
                                     // the new layout would stay in the scene unused, so it is
                                     // destroyed here.
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 if (auto* rect = dynamic_cast<engine::RectTransform*>(refs->transform()))
                                     rect->SetOffsetMin({100.0f, 100.0f});
                                 toast->isLoading = false;
                                 toast->referenceScript = refs;
                                 if (refs->panelGO)
                                 {
                                     // The layout starts in its hidden place, and this must be
                                     // read before any animation moves the panel. A hidden y of
                                     // 200 gives a shown y of -120.
                                     toast->hidePos = refs->panelGO->localPosition();
                                     toast->showPos = toast->hidePos;
                                     toast->showPos.y -= 320.0f;
                                 }
                                 toast->ContinueShow();
                             });
}

void MissionNotification::ContinueShow()
{
    MissionsManager* missions = MissionsManager::Instance;
    // Returning here leaves a banner that is already playing undisturbed.
    if (!missions || !missions->lastCompletedMission)
        return;
    // The mission is copied before the record is cleared, because the animation still needs its
    // target many frames later. Clearing the record is what stops a second call from showing the
    // same completion again.
    mission = *missions->lastCompletedMission;
    const MissionsManager::MissionType type = missions->lastCompletedMissionType;
    missions->ClearLastCompletedMission();

    MissionNotificationRefs& refs = *referenceScript;
    // A target below 1 is broken data; show it as a single step rather than divide by zero.
    const int target = mission.target >= 1 ? mission.target : 1;
    if (refs.missionTitleText)
        refs.missionTitleText->SetText(
            MissionsManager::GetMissionText(type, mission.target, mission.specificValue));
    if (refs.progressText)
        refs.progressText->SetText(
            engine::TextFormat::Format("<color=green>{0}<color=grey>/{1}", target - 1, target));
    // The layout is reused, so the white background, zero caption size and hidden sign undo what
    // the end of an earlier run left behind.
    if (refs.background)
        refs.background->color = engine::Color::white();
    if (refs.goalCompleteText)
        refs.goalCompleteText->fontSize = 0.0f;
    if (refs.greaterThanGO)
        refs.greaterThanGO->SetActive(false);
    // The bar starts one step short: a target of 5 shows 4/5 and a fill of 0.8, a target of 1
    // shows 0/1 and an empty bar.
    const float fill = (1.0f / static_cast<float>(target)) * static_cast<float>(target - 1);
    if (refs.progressFill)
        refs.progressFill->SetFillAmount(fill);
    if (refs.panelGO)
    {
        refs.panelGO->SetLocalPosition(hidePos);
        refs.panelGO->gameObject()->SetActive(true);
    }
    // An earlier run must stop first, or two coroutines would move the same panel and bar.
    StopCoroutine(running);
    running = StartCoroutine(PerformMissionCompleteAnim(fill));
}

// Runs for about four seconds: one to slide in, half to fill the bar, half to grow the caption,
// one to wait and one to slide out.
engine::Coroutine MissionNotification::PerformMissionCompleteAnim(float _fillAmountStart)
{
    MissionNotificationRefs* refs = referenceScript;
    engine::Transform* panel = refs->panelGO;
    const int target = mission.target >= 1 ? mission.target : 1;

    // The slides go the whole way in a second.
    for (float t = 0.0f; t < 1.0f;)
    {
        // A long frame can carry t past 1, for example 0.95 plus 0.1, so the uses below clamp it
        // and the panel never overshoots.
        t += TempData::deltaTime;
        if (panel)
            panel->SetLocalPosition(Lerp(hidePos, showPos, std::min(1.0f, t)));
        co_await engine::NextFrame();
    }
    if (panel)
        panel->SetLocalPosition(showPos);

    // Twice the rate makes this half a second. From a start of 0.8 the bar stands at 0.9 when t is
    // 0.5.
    for (float t = 0.0f; t < 1.0f;)
    {
        t += 2.0f * TempData::deltaTime;
        if (refs->progressFill)
            refs->progressFill->SetFillAmount(_fillAmountStart +
                                              std::min(1.0f, t) * (1.0f - _fillAmountStart));
        co_await engine::NextFrame();
    }

    if (refs->progressFill)
        refs->progressFill->SetFillAmount(1.0f);
    if (refs->greaterThanGO)
        refs->greaterThanGO->SetActive(true);
    if (refs->background)
        refs->background->color = engine::Color::green();
    if (refs->progressText)
        refs->progressText->SetText(engine::TextFormat::Format("<color=green>{0}/{1}", target, target));
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMissionClaim();

    for (float t = 0.0f; t < 1.0f;)
    {
        t += 2.0f * TempData::deltaTime;
        if (refs->goalCompleteText)
            refs->goalCompleteText->fontSize = std::min(1.0f, t) * 30.0f;
        co_await engine::NextFrame();
    }

    co_await TempData::waitOneSecond;

    for (float t = 0.0f; t < 1.0f;)
    {
        t += TempData::deltaTime;
        if (panel)
            panel->SetLocalPosition(Lerp(showPos, hidePos, std::min(1.0f, t)));
        co_await engine::NextFrame();
    }
    // ContinueShow switches the panel on again for the next mission.
    if (panel)
        panel->gameObject()->SetActive(false);
}

void MissionNotification::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
}
