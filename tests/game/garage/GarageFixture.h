/*
 * Builds the scene that the garage tests share: a menu scene, the car roster from its prefab and a
 * delivery timer manager. The roster and the timers are woken by hand in the constructor, so they
 * are ready before the first frame. The tutorial step is global state, set on construction and put
 * back on destruction.
 */
#pragma once
#include <memory>

#include "MenuTestScene.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseUI.h"

// Copies the frame time into the game's time base, as the scene root does.
class GarageTimeBase : public engine::Behaviour
{
protected:
    void Update() override { TempData::deltaTime = engine::Time::deltaTime(); }
};

// The menu scene with the game's own car roster, the delivery manager and a stats section for a screen.
class GarageScene
{
public:
    explicit GarageScene(TutorialStep _step = TutorialStep::TutorialComplete)
    {
        engine::Debug::SetEchoToStderr(false);
        TutorialManager::CurrentTutorialStep = _step;
        engine::GameObject::Create("TimeBase")->AddComponent<GarageTimeBase>();
        // A prefab that cannot be loaded or instantiated leaves roster null, so tests should check
        // it before use.
        std::unique_ptr<engine::Prefab> prefab = engine::Prefab::Load("Prefabs/Cars/CarsManager.prefab.json");
        if (prefab)
            if (engine::GameObject* object = prefab->Instantiate())
                roster = object->GetComponent<CarsManager>();
        if (roster != nullptr)
            roster->OnAwake();
        timers = engine::GameObject::Create("UpgradeTimers")->AddComponent<UpgradeTimerManager>();
        timers->OnAwake();
    }
    // Keeps the step chosen here from leaking into the next test.
    ~GarageScene() { TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart; }

    // Only names the layout to load; the component's referenceScript is usable once frames have
    // run and IsLoaded is true.
    static CarPurchaseUI* AddStatsSection(engine::GameObject* _owner)
    {
        CarPurchaseUI* ui = _owner->AddComponent<CarPurchaseUI>();
        ui->menuPrefab.assetGUID = "StatsSection";
        ui->menuPrefab.runtimeKey = "Prefabs/Menus/StatsSection.prefab.json";
        return ui;
    }

    MenuTestScene scene;
    CarsManager* roster = nullptr;
    UpgradeTimerManager* timers = nullptr;
};
