/*
 * Decides which menu tabs carry a notification dot and what counts the main menu badges show. An
 * update runs on a currency change or a direct call to UpdateNotifications, which refreshes the
 * cached menu refs, reads the coins and gems and recounts the kinds asked for. Cars, upgrades and
 * cosmetics share one rule: an affordable entry is counted and dotted unless its dismissed flag is
 * set, and the flag is cleared once nothing there is affordable, so the next chance shows again.
 * The flags are kept in the save data; missions have none.
 */
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarTyreData.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarWheelsData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCosmetics.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/CustomiseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionsMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/UpgradesMenuRefs.h"

static engine::ComponentRegistration<NotificationsManager> registration("NotificationsManager");

namespace
{
using MenuWidgets::SetShown;

// The main-menu badge: the count as a plain integer, shown while above 0.
void ShowBadge(engine::GameObject* _badge, engine::Text* _text, int _count)
{
    if (_text)
        _text->SetText(engine::TextFormat::IntToString(_count));
    SetShown(_badge, _count > 0);
}

// One currency is enough, and a balance equal to the price counts. At 500 coins or 10 gems, a
// player with 500 coins and no gems can buy.
bool Affordable(int _coinPrice, int _gemPrice, int _coins, int _gems)
{
    return _coinPrice <= _coins || _gemPrice <= _gems;
}
} // namespace

NotificationsManager::~NotificationsManager()
{
    // The subscribed callback holds a plain this pointer, so it must be removed before the object
    // goes away. A negative id means nothing was subscribed.
    if (currencySubscription >= 0)
        SaveData::currencyUpdated.Remove(currencySubscription);
    // Instance is cleared only if it still points here, so a newer manager is not lost when an
    // older one is destroyed.
    if (Instance == this)
        Instance = nullptr;
}

void NotificationsManager::OnAwake()
{
    Instance = this;
    // The flags are loaded before the subscription, so an update set off by a currency change does
    // not work on unloaded flags.
    LoadBools();
    // The test keeps a second call from adding another callback, of which only the last id would
    // be remembered.
    if (currencySubscription < 0)
        currencySubscription =
            SaveData::currencyUpdated.Add([this] { UpdateNotifications(NotificationType::All); });
}

// This order is the layout of the saved list: index 0 is the first car tier, 5 is engines and 13
// is tyres. Moving an entry would make existing saves load into the wrong flags, and LoadBools and
// SaveBools both depend on it.
std::array<bool*, NotificationsManager::trackerCount> NotificationsManager::Flags()
{
    return {&tier1Dismissed,         &tier2Dismissed,  &tier3Dismissed,  &tier4Dismissed, &tier5Dismissed,
            &enginesDismissed,       &turboDismissed,  &intakeDismissed, &nitroDismissed, &bodyDismissed,
            &transmissionDismission, &paintsDismissed, &rimsDismissed,   &tyresDismissed};
}

void NotificationsManager::LoadBools()
{
    const std::vector<bool>& saved = SaveData::NotificationTrackers();
    // A list that is too short, such as an empty one, is not read in part. It is replaced by the
    // flags' current values, so the saved list has its full length from then on.
    if (saved.size() < trackerCount)
    {
        SaveBools();
        return;
    }
    auto flags = Flags();
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i] = saved[i];
}

void NotificationsManager::SaveBools()
{
    std::vector<bool> list;
    for (bool* flag : Flags())
        list.push_back(*flag);
    SaveData::SetNotificationTrackers(std::move(list));
}

void NotificationsManager::OnApplicationFocus(bool _hasFocus)
{
    // Losing focus is the point where changed flags reach the save data; the updates below change
    // them only in memory. A manager that is no longer the Instance does not write over the
    // current one's flags.
    if (!_hasFocus && Instance == this)
        SaveBools();
}

void NotificationsManager::UpdateNotifications(NotificationType _type)
{
    // Before this tutorial step nothing is touched, neither dots nor badges nor flags.
    if (TutorialManager::CurrentTutorialStep < TutorialStep::LadderRaceButtonClicked)
        return;
    // This must come before the updates, which read the cached refs and skip the widgets of a menu
    // whose refs are null.
    CacheRefs();
    const int coins = SaveData::Coins();
    const int gems = SaveData::Gems();
    switch (_type)
    {
    case NotificationType::All:
        UpdateCars(coins, gems);
        UpdateUpgrades(coins, gems);
        UpdateCosmetics(coins, gems);
        UpdateMissions();
        break;
    case NotificationType::Cars:
        UpdateCars(coins, gems);
        break;
    case NotificationType::Upgrades:
        UpdateUpgrades(coins, gems);
        break;
    case NotificationType::Cosmetics:
        UpdateCosmetics(coins, gems);
        break;
    case NotificationType::Missions:
        UpdateMissions();
        break;
    }
}

void NotificationsManager::CacheRefs()
{
    MenuManager* menus = MenuManager::Instance;
    if (!menus)
        return;
    // A ref that is still null is looked up again at each update, so a menu that gets its refs
    // later is picked up then. Once found, it is kept and not looked up again.
    if (!mainMenuRefs && menus->mainMenu)
        mainMenuRefs = menus->mainMenu->referenceScript;
    if (!carPurchaseMenuRefs && menus->carPurchaseMenu)
        carPurchaseMenuRefs = menus->carPurchaseMenu->referenceScript;
    if (!upgradeMenuRefs && menus->carPurchaseUpgradesMenu)
        upgradeMenuRefs = menus->carPurchaseUpgradesMenu->referenceScript;
    if (!customiseMenuRefs && menus->carCosmeticsMenu)
        customiseMenuRefs = menus->carCosmeticsMenu->referenceScript;
    if (!missionsMenuRefs && menus->missionsMenu)
        missionsMenuRefs = menus->missionsMenu->referenceScript;
}

// True when the player's progress has reached the tier and at least one car in it is not bought
// and affordable. A tier missing from the roster gives false.
bool NotificationsManager::CheckCarTier(CarTiers _tier, int _coins, int _gold) const
{
    if (SaveData::GameProgressTier() < static_cast<int>(_tier) || !CarsManager::Instance)
        return false;
    const auto& roster = CarsManager::Instance->userPlayableCars;
    auto tier = roster.find(_tier);
    if (tier == roster.end())
        return false;
    for (const auto& [category, cars] : tier->second)
        for (const Car* car : cars)
        {
            // A car without save data counts as not bought.
            const bool bought = car->saveData && car->saveData->IsBought();
            if (!bought &&
                Affordable(car->baseCurrencyPurchasePrice, car->premiumCurrencyPurchasePrice, _coins, _gold))
                return true;
        }
    return false;
}

void NotificationsManager::UpdateCars(int _coins, int _gems)
{
    bool* flags[] = {&tier1Dismissed, &tier2Dismissed, &tier3Dismissed, &tier4Dismissed, &tier5Dismissed};
    CarPurchaseMenuRefs* refs = carPurchaseMenuRefs;
    engine::GameObject* dots[] = {
        refs ? refs->tier1Notification : nullptr, refs ? refs->tier2Notification : nullptr,
        refs ? refs->tier3Notification : nullptr, refs ? refs->tier4Notification : nullptr,
        refs ? refs->tier5Notification : nullptr};
    // All dots go off first, so the loop below only has to switch on the ones that apply.
    for (engine::GameObject* dot : dots)
        SetShown(dot, false);
    int count = 0;
    // The loop index serves as the tier value, so both arrays must stay in tier order. If three
    // tiers have an affordable car and one of them is dismissed, two dots show and the badge reads
    // 2.
    for (int i = 0; i < 5; ++i)
    {
        // Clearing the flag when nothing is affordable lets the dot return once the player has
        // enough money again.
        if (!CheckCarTier(static_cast<CarTiers>(i), _coins, _gems))
            *flags[i] = false;
        else if (!*flags[i])
        {
            ++count;
            SetShown(dots[i], true);
        }
    }
    if (mainMenuRefs)
        ShowBadge(mainMenuRefs->carsNotification, mainMenuRefs->carsNotificationText, count);
}

void NotificationsManager::UpdateUpgrades(int _coins, int _gems)
{
    CarsManager* cars = CarsManager::Instance;
    Car* car = cars ? cars->playerCurrentCar : nullptr;
    CarUpgradeData* data = car ? cars->GetCarUpgradeData(car->tier) : nullptr;
    const CarData* saved = car ? car->saveData.get() : nullptr;
    UpgradesMenuRefs* dots = upgradeMenuRefs;
    struct Tab
    {
        UpgradePurchaseType type;
        int stage;
        // The highest current stage that can still raise a dot. At 3 the last stage looked at is
        // 4; for nitro, at 0, it is stage 1.
        int lastBadgeStage;
        bool* flag;
        engine::GameObject* dot;
    };
    std::vector<Tab> tabs;
    // Without save data for a current car the list stays empty, so the count is 0 and the main
    // menu badge is hidden.
    if (saved)
        tabs = {
            {UpgradePurchaseType::Engine, saved->EngineUpgradeTier(), 3, &enginesDismissed,
             dots ? dots->engineNotification : nullptr},
            {UpgradePurchaseType::Turbo, saved->TurboUpgradeTier(), 3, &turboDismissed,
             dots ? dots->turboNotification : nullptr},
            {UpgradePurchaseType::Intake, saved->IntakeUpgradeTier(), 3, &intakeDismissed,
             dots ? dots->intakeNotification : nullptr},
            {UpgradePurchaseType::Nitro, saved->NitroUpgradeTier(), 0, &nitroDismissed,
             dots ? dots->nitroNotification : nullptr},
            {UpgradePurchaseType::Body, saved->BodyUpgradeTier(), 3, &bodyDismissed,
             dots ? dots->bodyNotification : nullptr},
            {UpgradePurchaseType::Transmission, saved->TransmissionUpgradeTier(), 3, &transmissionDismission,
             dots ? dots->transmissionNotification : nullptr},
        };
    // The dots are cleared from the refs and not from the tabs, so old dots also go off when there
    // is no car and the tab list is empty.
    if (dots)
        for (engine::GameObject* dot :
             {dots->engineNotification, dots->turboNotification, dots->intakeNotification,
              dots->nitroNotification, dots->bodyNotification, dots->transmissionNotification})
            SetShown(dot, false);
    int count = 0;
    for (const Tab& tab : tabs)
    {
        // A kind with no further stage to buy takes no part.
        if (tab.stage > tab.lastBadgeStage || !data)
            continue;
        const auto& levels = data->GetUpgradeListFromType(tab.type);
        // The list is indexed by stage, so a car at engine stage 2 is checked against the prices
        // at index 3. Stage -1 leads to index 0.
        const int next = tab.stage + 1;
        // A stage list shorter than the stages it should hold counts as nothing to buy.
        const bool affordable =
            next >= 0 && next < static_cast<int>(levels.size()) &&
            Affordable(levels[static_cast<std::size_t>(next)].baseCurrencyPrice,
                       levels[static_cast<std::size_t>(next)].premiumCurrencyPrice, _coins, _gems);
        if (!affordable)
            *tab.flag = false;
        else if (!*tab.flag)
        {
            ++count;
            SetShown(tab.dot, true);
        }
    }
    if (mainMenuRefs)
        ShowBadge(mainMenuRefs->upgradesNotification, mainMenuRefs->upgradesNotificationText, count);
}

void NotificationsManager::UpdateCosmetics(int _coins, int _gems)
{
    CarsManager* cars = CarsManager::Instance;
    bool paints = false;
    bool tyres = false;
    bool rims = false;
    // One affordable item that is not yet owned is enough for the whole kind; the number of such
    // items does not matter. A missing list leaves its kind false, which clears its flag below.
    if (cars && cars->globalCarPaints)
        for (const auto& paint : cars->globalCarPaints->baseCarPaints)
            paints = paints || (!paint.IsUnlocked() && Affordable(paint.baseCurrencyPrice,
                                                                  paint.premiumCurrencyPrice, _coins, _gems));
    if (cars && cars->globalCarTyreData)
        for (const auto& tyre : cars->globalCarTyreData->tyreDatas)
            tyres = tyres || (!tyre.IsBought() &&
                              Affordable(tyre.baseCurrencyPrice, tyre.premiumCurrencyPrice, _coins, _gems));
    if (cars && cars->globalCarWheelsData)
        for (const auto& rim : cars->globalCarWheelsData->globalWheelsList)
            rims = rims || (!rim.IsUnlockedSmall() &&
                            Affordable(rim.baseCurrencyPrice, rim.premiumCurrencyPrice, _coins, _gems));
    CustomiseMenuRefs* dots = customiseMenuRefs;
    struct Tab
    {
        bool affordable;
        bool* flag;
        engine::GameObject* dot;
        engine::GameObject* secondDot;
    };
    const Tab tabs[] = {
        {paints, &paintsDismissed, dots ? dots->paintsNotification : nullptr, nullptr},
        {tyres, &tyresDismissed, dots ? dots->tyresNotification : nullptr, nullptr},
        // Aftermarket rims sit behind the rims bar: its own dot and the main bar's.
        {rims, &rimsDismissed, dots ? dots->rimsNotification : nullptr,
         dots ? dots->stockRimsNotification : nullptr},
    };
    int count = 0;
    for (const Tab& tab : tabs)
    {
        if (!tab.affordable)
            *tab.flag = false;
        const bool shown = tab.affordable && !*tab.flag;
        // Adds 1 for each kind shown, so the badge reads 3 at most, and rims count once although
        // they light two dots.
        count += shown;
        // Dots are set both ways here, so no separate pass is needed to clear them first.
        SetShown(tab.dot, shown);
        SetShown(tab.secondDot, shown);
    }
    if (mainMenuRefs)
        ShowBadge(mainMenuRefs->cosmeticsNotification, mainMenuRefs->cosmeticsNotificationText, count);
}

void NotificationsManager::UpdateMissions()
{
    MissionsManager* missions = MissionsManager::Instance;
    // Without a MissionsManager both counts are 0, which hides the badges.
    const int daily = missions ? missions->GetNumberOfClaimableMissions() : 0;
    const int career = missions ? missions->GetNumberOfClaimableProgressMissions() : 0;
    if (missionsMenuRefs)
    {
        ShowBadge(missionsMenuRefs->dailyMissionsNotification,
                  missionsMenuRefs->dailyMissionsNotificationText, daily);
        ShowBadge(missionsMenuRefs->careerMissionsNotification,
                  missionsMenuRefs->careerMissionsNotificationText, career);
    }
    // The main menu has one badge for both kinds: 2 daily and 1 career mission to claim show as 3,
    // while the missions menu shows them apart.
    if (mainMenuRefs)
        ShowBadge(mainMenuRefs->missionsNotification, mainMenuRefs->missionsNotificationText, daily + career);
    // True only when career missions are the sole ones to claim: 0 daily and 2 career give true, 1
    // daily and 2 career give false.
    openMissionsOnCareer = daily == 0 && career > 0;
}
