/*
 * Checks two overlays: the layout that keeps content clear of a display cut-out, and the toast
 * that slides in for a completed mission. The first test sets up the screen before switching the
 * notch object on, then lets time pass until a rotation is picked up. The toast tests go through
 * MissionsManager, call ShowMissionDropdown and follow the panel while the scene's clock advances.
 */
#include <gtest/gtest.h>

#include "MenuComponentsScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/NMenu/MenuComponents/MissionNotification.h"
#include "game/Scripts/NMenu/MenuComponents/NotchManager.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionNotificationRefs.h"

namespace
{
engine::RectTransform* Rect(engine::GameObject* _parent, const char* _name)
{
    // The cast holds because CreateWith gives the new object a RectTransform as its transform.
    return static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(_name, _parent->transform())->transform());
}
} // namespace

TEST(NotchManager, KeepsContentClearOfTheCutOutAndFollowsTheOrientation)
{
    MenuComponentsScene scene;
    engine::Screen::SetCutouts({engine::Rect(0, 400, 90, 200)});
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    auto* object = engine::GameObject::Create("Notch");
    // Kept inactive while the fields are filled in, so the component finds its holders set once
    // the object is switched on.
    object->SetActive(false);
    auto* notch = object->AddComponent<NotchManager>();
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("SafeCanvas");
    notch->uiHolder = Rect(canvas, "Holder");
    notch->leftBlackBox = Rect(canvas, "Left");
    notch->rightBlackBox = Rect(canvas, "Right");
    notch->bottomBlackBox = Rect(canvas, "Bottom");
    // A leftover offset that the layout has to bring back to 0, since the cut-out is on the left.
    notch->rightBlackBox->SetOffsetMin({-40.0f, 0.0f});
    notch->barOffset = 30.0f;
    object->SetActive(true);
    scene.Frames(1);

    EXPECT_FLOAT_EQ(notch->notchOffset, 90.0f);
    // The cut-out is 90 wide. Content moves in by 85, five less, while the black box reaches 91,
    // one more. The bottom box likewise covers 30 + 1 = 31.
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMin().x, 85.0f);
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMax().x, 0.0f);
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMin().y, 30.0f);
    EXPECT_FLOAT_EQ(notch->leftBlackBox->offsetMax().x, 91.0f);
    EXPECT_FLOAT_EQ(notch->rightBlackBox->offsetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(notch->bottomBlackBox->offsetMax().y, 31.0f);

    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
    // The orientation is checked at intervals: after 0.5 seconds the old layout still stands, and
    // by 1.2 seconds the sides have swapped. Offsets on the right are negative because they move
    // inwards from that edge.
    scene.Seconds(0.5);
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMin().x, 85.0f) << "noticed at the next check, not at once";
    scene.Seconds(0.7);
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMax().x, -85.0f);
    EXPECT_FLOAT_EQ(notch->rightBlackBox->offsetMin().x, -91.0f);
    EXPECT_FLOAT_EQ(notch->leftBlackBox->offsetMax().x, 0.0f);
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMin().y, 30.0f) << "vertical offsets keep their values";

    auto* box = object->AddComponent<engine::Image>();
    notch->topBlackBoxImage = box;
    notch->ToggleBoxColour(false);
    EXPECT_EQ(box->color, engine::Color::clear());
    notch->ToggleBoxColour(true);
    EXPECT_EQ(box->color, engine::Color::black());
    // Screen settings are static and would carry over into later tests. The checks above use
    // EXPECT, which continues after a failure, so this line is still reached.
    engine::Screen::Reset();
}

namespace
{
struct ToastScene
{
    ToastScene()
    {
        missions = scene.root->AddComponent<MissionsManager>();
        MissionsManager::Instance = missions;
        toast = scene.root->AddComponent<MissionNotification>();
        toast->menuPrefab.runtimeKey = "Prefabs/Menus/MissionNotification.prefab.json";
    }
    // Stands in for a race that completed a mission: it leaves the mission in MissionsManager,
    // where ShowMissionDropdown picks it up and clears it.
    void Complete(int _target)
    {
        MissionsManager::Mission mission;
        mission.target = _target;
        mission.completed = true;
        missions->lastCompletedMission = mission;
        missions->lastCompletedMissionType = MissionsManager::MissionType::Boost;
    }
    MenuComponentsScene scene;
    MissionsManager* missions = nullptr;
    MissionNotification* toast = nullptr;
};
} // namespace

TEST(MissionNotification, ARaceWithoutACompletedMissionShowsNothing)
{
    ToastScene t;
    t.toast->ShowMissionDropdown();
    t.scene.Frames();
    // The layout is loaded even with nothing to show; its panel just stays hidden.
    ASSERT_NE(t.toast->referenceScript, nullptr);
    EXPECT_FALSE(t.toast->referenceScript->panelGO->gameObject()->activeSelf());
}

TEST(MissionNotification, StartsOneStepShortAndRunsTheWholeSequenceOnce)
{
    struct Case
    {
        int target;
        float startFill;
        const char* startText;
    };
    // The bar starts one step short of the target: 4 gives 3/4 = 0.75, and 1 gives 0/1 = 0, so a
    // single-step mission starts empty.
    for (const Case& c :
         {Case{4, 0.75f, "<color=green>3<color=grey>/4"}, Case{1, 0.0f, "<color=green>0<color=grey>/1"}})
    {
        ToastScene t;
        t.Complete(c.target);
        t.toast->ShowMissionDropdown();
        t.scene.Frames();
        MissionNotificationRefs* refs = t.toast->referenceScript;
        ASSERT_NE(refs, nullptr);
        EXPECT_FALSE(t.missions->lastCompletedMission.has_value()) << "each completion is shown once";
        EXPECT_EQ(refs->missionTitleText->text(),
                  MissionsManager::GetMissionText(MissionsManager::MissionType::Boost, c.target, 0));
        EXPECT_EQ(refs->progressText->text(), c.startText);
        EXPECT_NEAR(refs->progressFill->fillAmount(), c.startFill, 1e-5);
        EXPECT_TRUE(refs->panelGO->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(t.toast->showPos.y, t.toast->hidePos.y - 320.0f);

        // The waits add up: the panel is in place by 1.2 seconds, the bar full and green by 1.8,
        // the goal text at size 30 by 2.4 and the panel hidden again by 4.9.
        t.scene.Seconds(1.2);
        EXPECT_NEAR(refs->panelGO->localPosition().y, t.toast->showPos.y, 1e-3) << "slid in within a second";
        t.scene.Seconds(0.6);
        EXPECT_FLOAT_EQ(refs->progressFill->fillAmount(), 1.0f);
        EXPECT_EQ(refs->background->color, engine::Color::green());
        EXPECT_TRUE(refs->greaterThanGO->activeSelf());
        t.scene.Seconds(0.6);
        EXPECT_FLOAT_EQ(refs->goalCompleteText->fontSize, 30.0f);
        t.scene.Seconds(2.5);
        EXPECT_FALSE(refs->panelGO->gameObject()->activeSelf());

        // The first call already cleared the stored mission, so this one finds nothing and the
        // panel stays off.
        t.toast->ShowMissionDropdown();
        EXPECT_FALSE(refs->panelGO->gameObject()->activeSelf()) << "nothing new to show";
    }
}
