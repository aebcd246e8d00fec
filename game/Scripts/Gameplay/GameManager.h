#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine
{
class GameObject;
}
class CarsManager;
class MenuManager;
class MissionsManager;
class NotificationsManager;
class QMMsgBox;
class RenderingManager;
class TrackLoader;
class TutorialManager;
class UpgradeTimerManager;

// The root of the menu scene. It starts the game's managers in one fixed order, decides where the
// player starts, and every frame ticks the frame-rate controller, the screens and the message box, in
// that order; nothing else ticks them. It commits the record and pushes it to the cloud whenever the
// application loses focus.
class GameManager : public engine::Behaviour
{
public:
    static inline GameManager* Instance = nullptr;

    ~GameManager() override;

    MenuManager* menuManager = nullptr;
    CarsManager* carManager = nullptr;
    QMMsgBox* messageBox = nullptr;
    TutorialManager* tutorialManager = nullptr;
    TrackLoader* trackLoader = nullptr;
    RenderingManager* renderManager = nullptr;
    MissionsManager* missionsManager = nullptr;
    UpgradeTimerManager* upgradeTimerManager = nullptr;
    // Started by the main menu's first build, not here.
    NotificationsManager* notificationsManager = nullptr;
    // Blocks input while the advertising service asks for it.
    engine::GameObject* adBlocker = nullptr;

    // The application has lost focus at least once in this run.
    bool hasLostFocus = false;

    // Creates the advertising service once; later calls only pass the current consent on.
    static void InitialiseAds();
    // The failure callback of every rewarded advert.
    void OnAdFailed(const std::string& _rewardName);

    void Reflect(engine::Fields& _fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool _hasFocus) override;
    void OnApplicationPause(bool _paused) override;
};
