#pragma once
#include "engine/core/Color.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

namespace engine
{
class Button;
class Image;
class Transform;
} // namespace engine
class MainMenuRefs;

// The garage home screen and the floor of the screen stack: race, upgrades, customise, cars, goals and
// settings over the current car. The tutorial locks the buttons step by step; left untouched for 5 s the
// screen fades to the garage's idle camera.
class MenuMain : public IMenu
{
public:
    static constexpr float idleAfterSeconds = 5.0f;

    engine::AssetReference menuPrefab;
    engine::AssetReference spritesHolderPrefab;
    MainMenuRefs* referenceScript = nullptr;
    // Where the garage car stands; taken from the garage scene when the scene leaves it unset.
    engine::Transform* carSpawnPoint = nullptr;
    float touchTimer = 0.0f;
    bool startedIdle = false;
    engine::Color semiTransparent{1.0f, 1.0f, 1.0f, 0.4f};

    void Show(bool _animate) override;
    void Hide() override;
    // The back key does nothing on the floor of the stack.
    void OnBackButtonPressed() override;
    void OnUpdate() override;

    void SettingsOnClick();
    void GoalsOnClick();
    void RaceOnClick();
    void UpgradesOnClick();
    void CosmeticsOnClick();
    void CarPurchaseOnClick();

    void SpawnCar();
    void StartIdleAnim();
    void StopIdle();
    void ToggleBottomNav(bool _active);
    void SetUpMenuForTutorial();

    void Reflect(engine::Fields& _fields) override;

private:
    void OnLayoutBuilt(bool _animate);
    void ContinueShow(bool _animate);
    void BindButtons();
    // The spawn point in use: the scene's own, or the garage scene's while that scene is loaded.
    engine::Transform* SpawnPoint();
    void ShowNitroReminder();
    engine::Coroutine IdleRoutine();
    engine::Coroutine Fade(float _from, float _to);

    void RefreshBadges();

    engine::CoroutineHandle idleRoutine;
    bool buttonsBound = false;
    // The garage scene's spawn point; it goes with its scene.
    engine::Handle<engine::Transform> sceneSpawnPoint;
};
