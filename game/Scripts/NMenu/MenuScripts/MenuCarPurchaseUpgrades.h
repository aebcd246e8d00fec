#pragma once
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/NMenu/IMenu.h"
#include "game/Scripts/Utility/Swipe.h"

namespace engine
{
class Object;
}
class CarPurchaseUI;
class UpgradesMenuRefs;

// The upgrades screen for the current car. Every stage of the six kinds sits on one closed ring of 28
// positions, browsed with swipes or arrows through three recycled panels (left, middle, right). Only
// the stage after the last fitted one can be bought.
class MenuCarPurchaseUpgrades : public IMenu
{
public:
    static constexpr int ringSize = 28;
    // The third nitro position: never bought here.
    static constexpr int nitroTopStage = 2;

    engine::AssetReference menuPrefab;
    UpgradesMenuRefs* referenceScript = nullptr;
    // The screen's own stats section, set in the scene.
    CarPurchaseUI* carPurchaseUIElements = nullptr;
    int currentPosition = 0;
    bool swiping = false;
    // While set, a show keeps the ring where it was.
    bool savePosition = false;
    UpgradePurchaseType shownTypeOverride = UpgradePurchaseType::None;
    int shownTypeTierOverride = -1;

    void Show(bool _animate) override;
    void Hide() override;
    void OnBackButtonPressed() override;

    // _tier is the 1-based stage number; the next set-up of a kind shows it.
    void OverrideShownPanel(UpgradePurchaseType _type, int _tier);
    void SetMenuUpForType(UpgradePurchaseType _type);
    void UpdatePanelsForUpgrade(UpgradePurchaseType _type, int _upgradeTier);
    // True hides the stage preview; false redraws the current car's stats.
    void UpdateStatsBar(bool _clear);
    void UpdateTracker(UpgradePurchaseType _type);
    void UpdateAllTrackers();
    void ClearPosition() { savePosition = false; }

    void HandleSwipe(engine::Object* _obj, Swipe::SwipeDirection _direction);
    void BackOnClick();
    void EnginesOnClick() { KindOnClick(UpgradePurchaseType::Engine); }
    void TurboOnClick() { KindOnClick(UpgradePurchaseType::Turbo); }
    void IntakeOnClick() { KindOnClick(UpgradePurchaseType::Intake); }
    void NitroOnClick() { KindOnClick(UpgradePurchaseType::Nitro); }
    void BodyOnClick() { KindOnClick(UpgradePurchaseType::Body); }
    void TransmissionOnClick() { KindOnClick(UpgradePurchaseType::Transmission); }

    // Ring arithmetic; kinds outside Turbo..Transmission use Engine's row.
    static int LastStage(UpgradePurchaseType _type);
    static int BasePosition(UpgradePurchaseType _type);
    static UpgradePurchaseType GetAdjacentType(UpgradePurchaseType _type, bool _next);
    // (Engine, 0) outside the ring.
    static std::pair<UpgradePurchaseType, int> GetUpgradeFromPosition(int _position);
    // Minutes a stage bought with coins takes to arrive, by car tier.
    static int DeliveryMinutes(CarTiers _tier);

    int GetSavedUpgradeTierFromType(UpgradePurchaseType _type) const;
    UpgradePurchaseType GetCheapestAvailableUpgrade() const;
    void SetPositionFromUpgrade(UpgradePurchaseType _upgradeType, int _upgradeLevel);

    void Reflect(engine::Fields& _fields) override;

private:
    void OnLayoutBuilt();
    void ContinueShow(bool _animate);
    void FinishShow();
    void SetUpTutorial();
    void KindOnClick(UpgradePurchaseType _type);
    // Dismisses the kind's badge when it shows.
    void UpdateNotifications(UpgradePurchaseType _type);
    void SetupPanel(UpgradePurchaseType _type, int _tier, int _currentUpgradedTier, int _panelID);
    void SetupPanelForPosition(int _position, int _panelID);
    void PurchaseUpgrade(const std::vector<CarUpgradeLevel>& _upgradeList, UpgradePurchaseType _type, int _id,
                         bool _usedCoins);
    void SetSelectedBottomObject(UpgradePurchaseType _type);
    void SetStatsSectionHeader();
    void SetMenuInteractable(bool _interactable);
    void OnUpgradeDelivered(UpgradePurchaseType _type, int _stage);
    // The stage list of a kind for the current car's tier; null without a car or table.
    const std::vector<CarUpgradeLevel>* StageList(UpgradePurchaseType _type) const;

    engine::Coroutine EnableInput();
    engine::Coroutine AutoAdvance();
    engine::Coroutine MoveNext();
    engine::Coroutine MovePrevious();
    engine::Coroutine FinishMove();
};
