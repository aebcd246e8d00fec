#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "game/Scripts/Cars/CarTiers.h"

class CarPurchaseMenuRefs;
class CustomiseMenuRefs;
class MainMenuRefs;
class MissionsMenuRefs;
class UpgradesMenuRefs;

// Count badges on the main menu's navigation buttons and dots on the tabs behind them: what the player
// can afford now, and missions waiting to be claimed. Opening a tab dismisses its dot until that tab
// stops being affordable; the fourteen dismissal flags are saved when the application loses focus.
class NotificationsManager : public engine::Behaviour
{
public:
    enum class NotificationType
    {
        All = 0,
        Cars = 1,
        Upgrades = 2,
        Cosmetics = 3,
        Missions = 4
    };

    static inline NotificationsManager* Instance = nullptr;

    // Before the scene root's, so the flags are in the store when the root commits it at focus loss.
    static constexpr int FocusExecutionOrder = -100;

    NotificationsManager() : engine::Behaviour(FocusExecutionOrder) {}
    ~NotificationsManager() override;

    bool tier1Dismissed = false;
    bool tier2Dismissed = false;
    bool tier3Dismissed = false;
    bool tier4Dismissed = false;
    bool tier5Dismissed = false;
    bool enginesDismissed = false;
    bool turboDismissed = false;
    bool intakeDismissed = false;
    bool nitroDismissed = false;
    bool bodyDismissed = false;
    bool transmissionDismission = false;
    bool paintsDismissed = false;
    bool rimsDismissed = false;
    bool tyresDismissed = false;

    // Cached from the screens at the first refresh after each layout exists.
    CarPurchaseMenuRefs* carPurchaseMenuRefs = nullptr;
    MainMenuRefs* mainMenuRefs = nullptr;
    UpgradesMenuRefs* upgradeMenuRefs = nullptr;
    CustomiseMenuRefs* customiseMenuRefs = nullptr;
    MissionsMenuRefs* missionsMenuRefs = nullptr;

    // The goals screen should open on its career tab.
    bool OpenMissionsOnCareer() const { return openMissionsOnCareer; }

    // Called once, by the main menu's first build.
    void OnAwake();
    void LoadBools();
    void SaveBools();
    // Nothing before the tutorial reaches the ladder race button.
    void UpdateNotifications(NotificationType _type);
    bool CheckCarTier(CarTiers _tier, int _coins, int _gold) const;

protected:
    void OnApplicationFocus(bool _hasFocus) override;

private:
    static constexpr int trackerCount = 14;

    std::array<bool*, trackerCount> Flags();
    void CacheRefs();
    void UpdateCars(int _coins, int _gems);
    void UpdateUpgrades(int _coins, int _gems);
    void UpdateCosmetics(int _coins, int _gems);
    void UpdateMissions();

    bool openMissionsOnCareer = false;
    int currencySubscription = -1;
};

template <> struct engine::EnumNames<NotificationsManager::NotificationType>
{
    using T = NotificationsManager::NotificationType;
    static constexpr std::array<std::pair<T, std::string_view>, 5> entries{{
        {T::All, "All"},
        {T::Cars, "Cars"},
        {T::Upgrades, "Upgrades"},
        {T::Cosmetics, "Cosmetics"},
        {T::Missions, "Missions"},
    }};
};
