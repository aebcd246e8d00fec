/*
 * Runs the garage screen where the player browses cars by tier and buys, equips or test-drives
 * them. Picking a tier shows its tiles and starts loading their models; pressing a tile fades to
 * black, and LoadCar then sets the buttons, stats and model for that car. The class buttons swap
 * the tile's carData through SetClassSelected, so a later purchase or test drive acts on the class
 * last chosen. Models arrive asynchronously into carsPool, and CheckCanShowCar displays the
 * flagged one once no entry is still waiting. The handlers read referenceScript, so Show must have
 * built the layout first.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"

#include <algorithm>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseUI.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/TestDriveRaceEvent.h"
#include "game/Scripts/SceneReferenceHolders/CarSpawnLocation.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"
#include "game/Scripts/Utility/GenericExtensions.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

static engine::ComponentRegistration<MenuCarPurchaseCars> registration("MenuCarPurchaseCars");

namespace
{
constexpr CarTiers allTiers[] = {CarTiers::Tier1, CarTiers::Tier2, CarTiers::Tier3, CarTiers::Tier4,
                                 CarTiers::Tier5};

// Tutorial steps are compared as numbers, so the order in which the TutorialStep values are
// declared is part of this menu's logic.
int Step()
{
    return static_cast<int>(TutorialManager::CurrentTutorialStep);
}
// Strictly later: while the tutorial stands at the given step itself, this is still false.
bool After(TutorialStep _step)
{
    return Step() > static_cast<int>(_step);
}
using MenuWidgets::SetShown;

void PlayButton()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayButtonPress();
}
Car* CurrentCar()
{
    return CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
}
// Compares type and class instead of pointers, so two Car objects for the same version match. A
// null on either side gives false, even null against null.
bool SameCar(const Car* _a, const Car* _b)
{
    return _a != nullptr && _b != nullptr && _a->carType == _b->carType && _a->category == _b->category;
}
// A car without save data counts as not bought.
bool Bought(const Car* _car)
{
    return _car != nullptr && _car->saveData && _car->saveData->IsBought();
}
CarController* DisplayCar()
{
    return CarsManager::Instance != nullptr ? CarsManager::Instance->spawnedMenuCar.Get() : nullptr;
}
// Only changes which model is remembered as the display car. The old model is neither hidden nor
// destroyed, so callers that replace a visible one deactivate it first.
void SetDisplayCar(CarController* _car)
{
    if (CarsManager::Instance != nullptr)
        CarsManager::Instance->spawnedMenuCar = _car;
}
// Only dates are compared: a drive yesterday evening makes this true again from midnight, while a
// saved date of today gives false.
bool FreeTestDriveToday()
{
    return SaveData::DateOfLastTestDrive().Date() < engine::DateTime::Today();
}
} // namespace

MenuCarPurchaseCars::MenuCarPurchaseCars() = default;
// Destroying testDriveEvent needs the full TestDriveRaceEvent type, which is included here.
MenuCarPurchaseCars::~MenuCarPurchaseCars() = default;

// Looks up the version of a model in one class of one tier and returns the first match. It uses
// find on both maps so that a failed lookup adds no empty entries; a missing manager, tier, class
// or type gives null.
Car* MenuCarPurchaseCars::FindInTier(CarTiers _tier, CarCategory _category, CarType _type) const
{
    if (CarsManager::Instance == nullptr)
        return nullptr;
    auto& tiers = CarsManager::Instance->userPlayableCars;
    auto tier = tiers.find(_tier);
    if (tier == tiers.end())
        return nullptr;
    auto list = tier->second.find(_category);
    if (list == tier->second.end())
        return nullptr;
    for (Car* car : list->second)
        if (car != nullptr && car->carType == _type)
            return car;
    return nullptr;
}

void MenuCarPurchaseCars::Show(bool _animate)
{
    // Read before ShowWithLayout, because the first callback fills in referenceScript. The second
    // callback uses this copy to tell the first build from a later show.
    const bool built = referenceScript != nullptr;
    ShowWithLayout(
        menuPrefab, built, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<CarPurchaseMenuRefs*>(_holder);
            // A holder of another type reports false before OnLoad, which uses referenceScript
            // without checking it.
            if (referenceScript == nullptr)
                return false;
            OnLoad();
            return true;
        },
        [this, _animate, built]
        {
            ContinueShow(_animate);
            if (!built && carPurchaseUIElements != nullptr && !carPurchaseUIElements->IsLoaded())
            {
                // The section can finish loading after this object is gone, so the callback goes
                // through a handle. It starts hidden; LoadCar turns the stats bar on when a car is
                // picked.
                engine::Handle<CarPurchaseUI> ui(carPurchaseUIElements);
                carPurchaseUIElements->InitialiseStatsSection(
                    [ui]
                    {
                        if (CarPurchaseUI* section = ui.Get())
                        {
                            section->HideUpgradeCarStats();
                            section->ToggleStatsBar(false, false);
                        }
                    });
            }
        });
}

void MenuCarPurchaseCars::OnLoad()
{
    // The bare index is enough to create an empty tile list for the tier.
    for (CarTiers tier : allTiers)
        carPurchaseOptionsDictionary[tier];
    // Only Amateur cars get tiles, one for each model. The Rookie and Pro versions have none of
    // their own: they are reached through the class buttons, which put them into the same tile's
    // carData.
    if (CarsManager::Instance != nullptr)
        for (CarTiers tier : allTiers)
            SpawnPurchasableItems(tier, CarsManager::Instance->userPlayableCars[tier][CarCategory::Amateur]);

    engine::Handle<MenuCarPurchaseCars> self(this);
    // Each listener holds a handle to the menu, so a click that comes after the menu is destroyed
    // does nothing.
    auto wire = [self](engine::Button* _button, void (MenuCarPurchaseCars::*_handler)())
    {
        if (_button != nullptr)
            _button->onClick.Add(
                [self, _handler]
                {
                    if (MenuCarPurchaseCars* menu = self.Get())
                        (menu->*_handler)();
                });
    };
    CarPurchaseMenuRefs* r = referenceScript;
    // The listener is added once and looks up equipButtonOnClick at each click. LoadCar and
    // SetClassSelected can therefore change what the button equips without touching its listeners.
    if (r->equipButton != nullptr)
        r->equipButton->onClick.Add(
            [self]
            {
                MenuCarPurchaseCars* menu = self.Get();
                if (menu == nullptr)
                    return;
                // A copy: the action may replace itself.
                if (std::function<void()> action = menu->equipButtonOnClick)
                    action();
                if (MenuAudioController::Instance != nullptr)
                    MenuAudioController::Instance->PlayMenuEquip();
            });
    // The cast picks the overload without arguments, which decides between a free drive and an ad.
    // The one taking a Car is called from the stored test-drive action once the drive may start.
    wire(r->testDriveButton,
         static_cast<void (MenuCarPurchaseCars::*)()>(&MenuCarPurchaseCars::TestDriveOnClick));
    wire(r->amateurButton, &MenuCarPurchaseCars::AmateurCategoryOnClick);
    wire(r->rookieButton, &MenuCarPurchaseCars::RookieCategoryOnClick);
    wire(r->proButton, &MenuCarPurchaseCars::ProCategoryOnClick);
    wire(r->tier1Button, &MenuCarPurchaseCars::Tier1OnClick);
    wire(r->tier2Button, &MenuCarPurchaseCars::Tier2OnClick);
    wire(r->tier3Button, &MenuCarPurchaseCars::Tier3OnClick);
    wire(r->tier4Button, &MenuCarPurchaseCars::Tier4OnClick);
    wire(r->tier5Button, &MenuCarPurchaseCars::Tier5OnClick);
    wire(r->backButton, &MenuCarPurchaseCars::BackOnClick);
    wire(r->backToTiersButton, &MenuCarPurchaseCars::BackToTiersOnClick);
}

void MenuCarPurchaseCars::SpawnPurchasableItems(CarTiers _tier, const std::vector<Car*>& _carsList)
{
    CarPurchaseMenuRefs* r = referenceScript;
    if (r->baseCarPurchaseOption == nullptr)
        return;
    engine::Handle<MenuCarPurchaseCars> self(this);
    for (Car* car : _carsList)
    {
        CarPurchaseOption* tile = GenericExtensions::Duplicate(r->baseCarPurchaseOption);
        if (tile == nullptr)
            continue;
        // Drops the listeners that came with the template, so that a press runs only the one added
        // below.
        if (tile->selectButton != nullptr)
            tile->selectButton->onClick.Clear();
        tile->transform()->SetParent(r->purchaseOptionsParent, false);
        tile->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        tile->transform()->SetAsLastSibling();
        tile->AssignData(car);
        // The position in this list matters: during the tutorial SetMenuUpForTier presses the
        // Tier1 tile at index 3.
        carPurchaseOptionsDictionary[_tier].push_back(tile);
        tile->gameObject()->SetActive(false);
        if (tile->selectButton != nullptr)
            tile->selectButton->onClick.Add(
                [self, tile, _tier]
                {
                    if (MenuCarPurchaseCars* menu = self.Get())
                        menu->StartCoroutine(menu->CarClicked(tile, _tier));
                });
    }
}

void MenuCarPurchaseCars::ContinueShow(bool _animate)
{
    // Showing the menu while it is already open leaves the chosen tier and car as they are.
    if (IsPanelShowing())
        return;
    CarPurchaseMenuRefs* r = referenceScript;
    LogPageView("CarPurchaseMenu");
    if (carPurchaseUIElements != nullptr)
        carPurchaseUIElements->HideUpgradeCarStats();
    // These start hidden because they depend on the chosen car; LoadCar and SetClassSelected show
    // the ones that apply.
    SetShown(r->categoryOptionsHolder, false);
    SetShown(r->testDriveButton, false);
    SetShown(r->purchaseButtonsHolderGO, false);
    IMenu::Show(_animate);
    if (GarageSceneReferences::Instance != nullptr)
        GarageSceneReferences::Instance->ToggleMeshes(false);
    ClearAllPurchaseOptions();
    if (carSpawnPoint == nullptr && CarSpawnLocation::Instance != nullptr)
        carSpawnPoint = CarSpawnLocation::Instance->transform();
    engine::Debug::Log("Tutorial step: " +
                       std::string(engine::EnumToString(TutorialManager::CurrentTutorialStep)));
    // At this tutorial step the menu goes straight to Tier1 so that a car there gets chosen.
    // Otherwise it opens on the car the player drives now.
    if (TutorialManager::CurrentTutorialStep == TutorialStep::OwnCarTextProgressed)
        Tier1OnClick();
    else if (Car* current = CurrentCar())
    {
        // Forgets the previous display car first, so CheckCanShowCar has nothing to hide when the
        // current car's model arrives.
        SetDisplayCar(nullptr);
        LoadSpecificCar(current);
    }
    RefreshTestDriveSign();
    // Comes after Tier1OnClick, which switches to the car bar, so the menu opens on the tier bar
    // in both cases.
    SetShown(r->tiersBottomBar, true);
    SetShown(r->carsBottomBar, false);
    // Must follow the step test above, since this call can move CurrentTutorialStep on.
    if (TutorialManager::Instance != nullptr)
        TutorialManager::Instance->CheckAndProgress(TutorialStep::OwnCarTextProgressed);
    // Up to and including FirstCarBought, the return to the tiers stays locked and the car badges
    // are not refreshed.
    const bool free = After(TutorialStep::FirstCarBought);
    if (free && NotificationsManager::Instance != nullptr)
        NotificationsManager::Instance->UpdateNotifications(NotificationsManager::NotificationType::Cars);
    if (r->backToTiersButton != nullptr)
        r->backToTiersButton->SetInteractable(free);
}

void MenuCarPurchaseCars::RefreshTestDriveSign()
{
    CarPurchaseMenuRefs* r = referenceScript;
    const MenuSprites* sprites = MenuSprites::Instance;
    // The same test that TestDriveOnClick makes, so the wheel icon stands for a free drive, and
    // the video icon with AD for one that needs an ad.
    const bool free = FreeTestDriveToday();
    if (r->testDriveIcon != nullptr && sprites != nullptr)
        r->testDriveIcon->sprite = free ? sprites->steeringWheelIcon : sprites->videoIcon;
    if (r->adText != nullptr)
        r->adText->SetText(free ? "" : "AD");
}

void MenuCarPurchaseCars::Hide()
{
    if (carPurchaseUIElements != nullptr)
        carPurchaseUIElements->ToggleStatsBar(false, false);
    // The order matters. The current car goes back on show, then the models of other cars are
    // released, and only then is the pool emptied, because the release needs the entries to find
    // those models.
    SpawnCar(CurrentCar());
    CheckUnloadIrrelevantCars();
    // What is left stays: the current car's model is the garage car.
    carsPool.clear();
    IMenu::Hide();
    if (referenceScript != nullptr)
        SetShown(referenceScript->tiersBottomBar, false);
}

void MenuCarPurchaseCars::OnBackButtonPressed()
{
    // Until the first car has been bought and the tutorial has moved past that step, the back key
    // is ignored.
    if (After(TutorialStep::FirstCarBought))
        BackOnClick();
}

void MenuCarPurchaseCars::Tier1OnClick()
{
    // The tier is set up before the step is reported, so the tiles are in place when the tutorial
    // moves on.
    TierOnClick(CarTiers::Tier1);
    if (TutorialManager::Instance != nullptr)
        TutorialManager::Instance->CheckAndProgress(TutorialStep::CarsMenuOpened);
}

void MenuCarPurchaseCars::TierOnClick(CarTiers _tier)
{
    PlayButton();
    SetMenuUpForTier(_tier);
    SetShown(referenceScript->tiersBottomBar, false);
    SetShown(referenceScript->carsBottomBar, true);
    CarPurchaseMenuRefs* r = referenceScript;
    // This array and the flags below are both in tier order, so the tier's number picks a badge
    // and its matching flag. The range check keeps any value outside 0 to 4 away from both.
    engine::GameObject* badges[] = {r->tier1Notification, r->tier2Notification, r->tier3Notification,
                                    r->tier4Notification, r->tier5Notification};
    NotificationsManager* notifications = NotificationsManager::Instance;
    const int index = static_cast<int>(_tier);
    if (notifications != nullptr && index >= 0 && index < 5 && badges[index] != nullptr &&
        badges[index]->activeSelf())
    {
        // Opening a tier whose badge is lit counts as having seen it. The flag is set before the
        // refresh, so that the refresh can take it into account.
        bool* dismissed[] = {&notifications->tier1Dismissed, &notifications->tier2Dismissed,
                             &notifications->tier3Dismissed, &notifications->tier4Dismissed,
                             &notifications->tier5Dismissed};
        *dismissed[index] = true;
        notifications->UpdateNotifications(NotificationsManager::NotificationType::Cars);
    }
}

void MenuCarPurchaseCars::ClearPurchaseOptions()
{
    // Tiles are hidden and reused, never destroyed here; SetMenuUpForTier turns one tier's tiles
    // back on.
    for (auto& [tier, tiles] : carPurchaseOptionsDictionary)
        for (CarPurchaseOption* tile : tiles)
            tile->gameObject()->SetActive(false);
}

void MenuCarPurchaseCars::ClearAllPurchaseOptions()
{
    engine::Transform* parent = referenceScript->purchaseOptionsParent;
    if (parent == nullptr)
        return;
    // Works on the parent's children instead of the dictionary and starts at 1, so the first child
    // keeps its state.
    for (int i = 1; i < parent->childCount(); ++i)
        parent->GetChild(i)->gameObject()->SetActive(false);
}

// Presses a tile in code through the same listener as a tap. With a fade image, LoadCar runs only
// once the screen is black, some frames later, so code after this call runs before LoadCar does.
void MenuCarPurchaseCars::PressTile(CarPurchaseOption* _tile)
{
    if (_tile != nullptr && _tile->selectButton != nullptr)
        _tile->selectButton->onClick.Invoke();
}

// Shows one tier's tiles and then presses one, so that a car is always chosen where the tier has a
// tile for it: a fixed one in the tutorial, the first in a tier the player does not drive in, else
// the current car's.
void MenuCarPurchaseCars::SetMenuUpForTier(CarTiers _tier)
{
    ClearPurchaseOptions();
    LoadEntireTier(_tier);
    std::vector<CarPurchaseOption*>& tiles = carPurchaseOptionsDictionary[_tier];
    Car* current = CurrentCar();
    for (CarPurchaseOption* tile : tiles)
    {
        if (!SameCar(tile->carData, current))
            tile->SetAsPurchaseable();
        tile->gameObject()->SetActive(true);
    }
    // Early in the tutorial the choice is fixed: the fourth Tier1 tile, whichever tier was asked
    // for. With fewer than four tiles nothing is pressed.
    if (Step() < static_cast<int>(TutorialStep::RacesSelected))
    {
        std::vector<CarPurchaseOption*>& tier1 = carPurchaseOptionsDictionary[CarTiers::Tier1];
        if (tier1.size() > 3)
            PressTile(tier1[3]);
        SetShown(referenceScript->testDriveButton, false);
        return;
    }
    if (current == nullptr || static_cast<int>(_tier) != SaveData::CurrentCarTier())
    {
        if (!tiles.empty())
            PressTile(tiles.front());
        return;
    }
    for (CarPurchaseOption* tile : tiles)
    {
        // Compares the type alone, because the tile may hold a different class of the model than
        // the one being driven.
        if (tile->carData == nullptr || tile->carData->carType != current->carType)
        {
            tile->SetAsSelected(false, {});
            continue;
        }
        PressTile(tile);
        // PressTile has only started the fade when a fade image exists, so the tile's carData is
        // set here before LoadCar reads it. If the player drives the Rookie version, LoadCar then
        // finds that version in the tile, sees that it is the current car and hides the equip
        // button.
        if (current->category == CarCategory::Amateur)
            SetClassSelected(tile->carData, tile);
        else if (Car* version = FindInTier(_tier, current->category, current->carType))
        {
            LoadSpecificCar(version);
            SetClassSelected(version, tile);
        }
    }
}

// Covers the change of car with a fade to black and back at three units of alpha a second, about a
// third of a second each way. LoadCar runs between the two loops, while the picture is fully
// black. Without a fade image the car is loaded at once.
engine::Coroutine MenuCarPurchaseCars::CarClicked(CarPurchaseOption* _carOption, CarTiers _tier)
{
    engine::Image* fade = referenceScript->fade;
    if (fade == nullptr)
    {
        LoadCar(_carOption, _tier);
        co_return;
    }
    fade->gameObject()->SetActive(true);
    float t = 0.0f;
    do
    {
        // The sum may pass 1, so the alpha is clamped. With frames of 0.05 s each step is 0.15:
        // seven frames reach 1.05, shown as 1, and the way back counts down from 1.05.
        t += engine::Time::deltaTime() * 3.0f;
        fade->SetAlpha(std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    } while (t < 1.0f);
    fade->color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    LoadCar(_carOption, _tier);
    do
    {
        t -= engine::Time::deltaTime() * 3.0f;
        fade->SetAlpha(std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    } while (t > 0.0f);
    fade->SetAlpha(0.0f);
    fade->gameObject()->SetActive(false);
}

// Sets the screen up for the car held by the tile: buttons by ownership, tile highlight, stats,
// class buttons and, last, the purchase callbacks. The tile may hold a Rookie or Pro version left
// there by an earlier class choice.
void MenuCarPurchaseCars::LoadCar(CarPurchaseOption* _carOption, CarTiers _tier)
{
    CarPurchaseMenuRefs* r = referenceScript;
    Car* car = _carOption->carData;
    if (car == nullptr)
        return;
    PlayButton();
    SetShown(r->baseCurrencyPurchaseButton, true);
    // The purchase callbacks stay empty while the buttons change over, and are set again at the
    // end, when shownOption names the new tile.
    for (PurchaseButton* button : {r->baseCurrencyPurchaseButton, r->premiumCurrencyPurchaseButton})
        if (button != nullptr)
            button->onPurchaseComplete = {};
    SetAmaRookProButtons(car->category);

    engine::Handle<MenuCarPurchaseCars> self(this);
    if (Bought(car))
    {
        SetShown(r->testDriveButton, false);
        SetShown(r->purchaseButtonsHolderGO, false);
        if (SameCar(car, CurrentCar()))
            SetShown(r->equipButton, false);
        else
        {
            SetShown(r->equipButton, true);
            // Equips the car, then presses the tile again so that the screen is rebuilt. On that
            // second pass the car is the current one, so the equip button disappears. Equipping
            // works without the menu; only the refresh needs it.
            equipButtonOnClick = [self, car, _carOption]
            {
                if (CarsManager::Instance != nullptr)
                    CarsManager::Instance->EquipCar(car);
                if (MenuCarPurchaseCars* menu = self.Get())
                    menu->PressTile(_carOption);
            };
        }
        LoadSpecificCar(car);
    }
    else
    {
        // Test drives and the premium price wait for the end of the tutorial. Until then only the
        // base currency button is offered.
        if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete)
        {
            SetShown(r->testDriveButton, true);
            SetShown(r->premiumCurrencyPurchaseButton, true);
            // The car is read from the tile when the drive starts, not now, so a class chosen in
            // the meantime is the one that is driven.
            testDriveButtonOnClick = [self, _carOption]
            {
                MenuCarPurchaseCars* menu = self.Get();
                if (menu == nullptr || _carOption->carData == nullptr)
                    return;
                Car* driven = _carOption->carData;
                if (MissionsManager* missions = MissionsManager::Instance)
                {
                    MissionsManager::Mission* daily =
                        missions->GetDailyMission(MissionsManager::MissionType::TestDriveTierSpecific);
                    // The mission's value is one above the tier's number: a car whose tier number
                    // is 1 counts for a mission value of 2. The general test-drive mission below
                    // counts for every tier.
                    if (daily != nullptr && daily->specificValue == static_cast<int>(driven->tier) + 1)
                        missions->UpdateMission(MissionsManager::MissionType::TestDriveTierSpecific, 1.0f,
                                                true);
                    missions->UpdateMission(MissionsManager::MissionType::TestDrive, 1.0f, true);
                }
                menu->TestDriveOnClick(driven);
            };
        }
        else
        {
            SetShown(r->premiumCurrencyPurchaseButton, false);
            SetShown(r->testDriveButton, false);
            SetShown(r->categoryOptionsHolder, false);
        }
        // Hidden before SetClassSelected runs, because that call shows it again if the Amateur
        // version is already owned.
        SetShown(r->equipButton, false);
        // A tile whose car is not owned goes back to the Amateur version, even if Rookie or Pro
        // was looked at last. SetClassSelected writes that version into the tile and sets the
        // prices.
        if (Car* amateur = FindInTier(_tier, CarCategory::Amateur, car->carType))
        {
            LoadSpecificCar(amateur);
            SetClassSelected(amateur, _carOption);
        }
    }

    // All tiles of the tier are cleared first, so exactly one ends up highlighted.
    for (CarPurchaseOption* tile : carPurchaseOptionsDictionary[_tier])
        tile->SetAsSelected(false, {});
    _carOption->SetAsSelected(true, {});

    if (carPurchaseUIElements != nullptr)
    {
        engine::Handle<CarPurchaseUI> ui(carPurchaseUIElements);
        // Kept as a callable because the stats section may not be loaded yet: it runs at once if
        // it is, otherwise when loading finishes.
        auto stats = [ui, car]
        {
            CarPurchaseUI* section = ui.Get();
            if (section == nullptr)
                return;
            section->ToggleStatsBar(true, false);
            section->UpdateBaseCarStats(car);
            const GlobalCarData* global =
                CarsManager::Instance != nullptr ? CarsManager::Instance->globalCarData : nullptr;
            // With no data for this type the header keeps its old text and logo.
            if (const GlobalCarData::Data* entry =
                    global != nullptr ? global->GetDataForId(car->carType) : nullptr)
                section->SetStatsSectionHeader(engine::TextFormat::ToUpperInvariant(entry->carManufacturer),
                                               engine::TextFormat::ToUpperInvariant(entry->carModel),
                                               entry->companyLogo);
        };
        if (carPurchaseUIElements->IsLoaded())
            stats();
        else
            carPurchaseUIElements->InitialiseStatsSection(stats);
    }

    // Only Tier1 offers the choice between Amateur, Rookie and Pro, and only after the tutorial.
    if (_tier == CarTiers::Tier1)
    {
        if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete)
            SetShown(r->categoryOptionsHolder, true);
        // Builds the action for one class button. It reads the model from the tile at the press,
        // finds that model in the wanted class and shows it; if the class has no such car, nothing
        // happens.
        auto version = [self, _carOption, _tier](CarCategory _category)
        {
            return [self, _carOption, _tier, _category]
            {
                MenuCarPurchaseCars* menu = self.Get();
                if (menu == nullptr || _carOption->carData == nullptr)
                    return;
                if (Car* car = menu->FindInTier(_tier, _category, _carOption->carData->carType))
                {
                    menu->LoadSpecificCar(car);
                    menu->SetClassSelected(car, _carOption);
                }
            };
        };
        amateurButtonOnClick = version(CarCategory::Amateur);
        rookieButtonOnClick = version(CarCategory::Rookie);
        proButtonOnClick = version(CarCategory::Pro);
    }
    else
        SetShown(r->categoryOptionsHolder, false);

    // OnPurchased takes the bought car from shownOption, so this must be the tile on screen before
    // the callbacks below are set.
    shownOption = _carOption;
    shownTier = _tier;
    if (r->baseCurrencyPurchaseButton != nullptr)
        r->baseCurrencyPurchaseButton->onPurchaseComplete = [self](bool _success)
        {
            if (MenuCarPurchaseCars* menu = self.Get())
                menu->OnPurchased(_success, true);
        };
    if (r->premiumCurrencyPurchaseButton != nullptr)
        r->premiumCurrencyPurchaseButton->onPurchaseComplete = [self](bool _success)
        {
            if (MenuCarPurchaseCars* menu = self.Get())
                menu->OnPurchased(_success, false);
        };
}

// Switches the tile to one class version of its model and sets the equip and price buttons for it.
// Both arguments must be non-null, as they are used without a check. The model itself is loaded by
// the caller through LoadSpecificCar.
void MenuCarPurchaseCars::SetClassSelected(Car* _car, CarPurchaseOption* _cachedOptionForListener)
{
    CarPurchaseMenuRefs* r = referenceScript;
    if (carPurchaseUIElements != nullptr)
        carPurchaseUIElements->UpdateBaseCarStats(_car);
    // Everything that acts later, such as a purchase, a test drive or the next LoadCar, reads this
    // field, so this assignment is what makes the class choice stick.
    _cachedOptionForListener->carData = _car;
    engine::Handle<MenuCarPurchaseCars> self(this);
    if (Bought(_car))
    {
        SetShown(r->testDriveButton, false);
        SetShown(r->purchaseButtonsHolderGO, false);
        if (SameCar(_car, CurrentCar()))
            SetShown(r->equipButton, false);
        else
        {
            SetShown(r->equipButton, true);
            // Only hides the button afterwards, where the action set in LoadCar presses the tile
            // again: the right class is already on screen.
            equipButtonOnClick = [self, _car]
            {
                if (CarsManager::Instance != nullptr)
                    CarsManager::Instance->EquipCar(_car);
                if (MenuCarPurchaseCars* menu = self.Get())
                    SetShown(menu->referenceScript->equipButton, false);
            };
        }
    }
    else if (_car->category == CarCategory::Amateur)
    {
        SetShown(r->equipButton, false);
        // An Amateur car can be bought once the player's progress has reached its tier. With
        // progress 1, a car of tier number 2 shows no price buttons; from progress 2 on it does.
        SetShown(r->purchaseButtonsHolderGO, SaveData::GameProgressTier() >= static_cast<int>(_car->tier));
        SetShown(r->baseCurrencyPurchaseButton, true);
        if (r->baseCurrencyPurchaseButton != nullptr)
            r->baseCurrencyPurchaseButton->InitButton(CurrencyType::BaseCurrency,
                                                      _car->baseCurrencyPurchasePrice);
        if (r->premiumCurrencyPurchaseButton != nullptr)
            r->premiumCurrencyPurchaseButton->InitButton(CurrencyType::PremiumCurrency,
                                                         _car->premiumCurrencyPurchasePrice);
    }
    else
    {
        SetShown(r->equipButton, false);
        // Rookie and Pro versions are sold for premium currency alone and, unlike Amateur cars,
        // whatever the player's progress.
        SetShown(r->purchaseButtonsHolderGO, true);
        SetShown(r->baseCurrencyPurchaseButton, false);
        if (r->premiumCurrencyPurchaseButton != nullptr)
            r->premiumCurrencyPurchaseButton->InitButton(CurrencyType::PremiumCurrency,
                                                         _car->premiumCurrencyPurchasePrice);
    }
    SetAmaRookProButtons(_car->category);
}

// Changes only the look of the three class buttons, so that one is drawn as selected; it loads
// nothing and picks no car. Without the shared sprites the buttons stay as they are.
void MenuCarPurchaseCars::SetAmaRookProButtons(CarCategory _category)
{
    const MenuSprites* sprites = MenuSprites::Instance;
    if (sprites == nullptr)
        return;
    CarPurchaseMenuRefs* r = referenceScript;
    struct ClassButton
    {
        engine::Image* image;
        engine::Button* button;
        CarCategory category;
    };
    const ClassButton buttons[] = {{r->amateurButtonImage, r->amateurButton, CarCategory::Amateur},
                                   {r->rookieButtonImage, r->rookieButton, CarCategory::Rookie},
                                   {r->proButtonImage, r->proButton, CarCategory::Pro}};
    for (const ClassButton& b : buttons)
    {
        const bool chosen = b.category == _category;
        if (b.image != nullptr)
            b.image->sprite = chosen ? sprites->selectedButtonSprite : sprites->unselectedButtonSprite;
        // The pressed look is the only sprite the button swaps in.
        if (b.button != nullptr)
            b.button->spriteState = engine::SpriteState{
                chosen ? sprites->selectedButtonPressedSprite : sprites->unselectedButtonPressedSprite, {}};
    }
}

// The highlight moves at once, before the stored action looks for the car. If no action has been
// set yet, only the look changes.
void MenuCarPurchaseCars::AmateurCategoryOnClick()
{
    PlayButton();
    SetAmaRookProButtons(CarCategory::Amateur);
    if (amateurButtonOnClick)
        amateurButtonOnClick();
}

void MenuCarPurchaseCars::RookieCategoryOnClick()
{
    PlayButton();
    SetAmaRookProButtons(CarCategory::Rookie);
    if (rookieButtonOnClick)
        rookieButtonOnClick();
}

void MenuCarPurchaseCars::ProCategoryOnClick()
{
    PlayButton();
    SetAmaRookProButtons(CarCategory::Pro);
    if (proButtonOnClick)
        proButtonOnClick();
}

// Both purchase buttons end here. A failed purchase, or one with no tile on screen, changes
// nothing.
void MenuCarPurchaseCars::OnPurchased(bool _success, bool _usedCoins)
{
    if (!_success || shownOption == nullptr || shownOption->carData == nullptr)
        return;
    PurchaseCar(shownOption->carData, _usedCoins);
    // Only a purchase with coins may move the tutorial on: the coin test comes first, so other
    // purchases never reach CheckAndProgress. The unlocking below runs only when that call reports
    // true.
    if (_usedCoins && TutorialManager::Instance != nullptr &&
        TutorialManager::Instance->CheckAndProgress(TutorialStep::FreeTextProgressed))
    {
        // The first car is bought: the tutorial lets the player go anywhere again.
        if (carPurchaseUIElements != nullptr)
            carPurchaseUIElements->ToggleStatsBar(false, false);
        CarPurchaseMenuRefs* r = referenceScript;
        for (TransparencyHandler* handler :
             {r->backTransparencyHandler, r->tier1TransparencyHandler, r->tier2TransparencyHandler,
              r->tier3TransparencyHandler, r->tier4TransparencyHandler, r->tier5TransparencyHandler})
            if (handler != nullptr)
                handler->ToggleTransparency(false, 0.25f);
        for (engine::Button* button :
             {r->backButton, r->tier1Button, r->tier2Button, r->tier3Button, r->tier4Button, r->tier5Button})
            if (button != nullptr)
                button->SetInteractable(true);
    }
}

// Runs after the purchase button has reported success: it records the ownership, equips the car,
// refreshes the top bar and logs the purchase.
void MenuCarPurchaseCars::PurchaseCar(Car* _car, bool _usedCoins)
{
    CarPurchaseMenuRefs* r = referenceScript;
    // The car is about to be both owned and equipped, so neither the price buttons nor the equip
    // button applies any more.
    SetShown(r->purchaseButtonsHolderGO, false);
    SetShown(r->equipButton, false);
    if (_car->saveData)
    {
        _car->saveData->SetIsBought(true);
        // A Rookie or Pro car keeps the stages of its class that its figures already hold.
        if (_car->category == CarCategory::Amateur)
        {
            _car->saveData->SetEngineUpgradeTier(-1);
            _car->saveData->SetTurboUpgradeTier(-1);
            _car->saveData->SetIntakeUpgradeTier(-1);
            _car->saveData->SetNitroUpgradeTier(-1);
            _car->saveData->SetBodyUpgradeTier(-1);
            _car->saveData->SetTransmissionUpgradeTier(-1);
        }
    }
    if (CarsManager::Instance != nullptr)
        CarsManager::Instance->EquipCar(_car);
    if (MenuManager::Instance != nullptr && MenuManager::Instance->topInfoBar != nullptr)
        MenuManager::Instance->topInfoBar->UpdateInfo();
    // The logged value is the price in the currency named beside it, so coin and gem figures
    // cannot be added together.
    QMFirebaseManager::Analytics().LogEvent(
        "PurchaseCar", {QMAnalyticsParameter("action", engine::TextFormat::Format(
                                                           "{0}{1}", MiscHelper::TierToLogString(_car->tier),
                                                           std::string(engine::EnumToString(_car->carType)))),
                        QMAnalyticsParameter("currency", _usedCoins ? "Coins" : "Gems"),
                        QMAnalyticsParameter("value", _usedCoins ? _car->baseCurrencyPurchasePrice
                                                                 : _car->premiumCurrencyPurchasePrice)});
}

// The first drive of a day is free and the following ones need a rewarded ad. In both cases
// testDriveButtonOnClick, set by LoadCar, does the actual work.
void MenuCarPurchaseCars::TestDriveOnClick()
{
    PlayButton();
    if (FreeTestDriveToday())
    {
        // Runs a copy, because starting the drive clears the menus and the stored action could
        // change while it is running.
        if (std::function<void()> drive = testDriveButtonOnClick)
            drive();
        // Uses up today's free drive, so the sign switches to the ad version right after. Drives
        // earned by an ad leave this date alone.
        SaveData::SetDateOfLastTestDrive(engine::DateTime::Today());
        if (referenceScript != nullptr)
            RefreshTestDriveSign();
        return;
    }
    engine::Handle<MenuCarPurchaseCars> self(this);
    QMAdMobManager::Rewarded().Show(
        "TestDrive",
        [self]
        {
            // The action is looked up when the ad is done, so it is the one stored at that moment.
            if (MenuCarPurchaseCars* menu = self.Get())
                if (std::function<void()> drive = menu->testDriveButtonOnClick)
                    drive();
        },
        []
        {
            if (GameManager::Instance != nullptr)
                GameManager::Instance->OnAdFailed("TestDrive");
        });
}

// Sets up and starts a race in the given car, which the player need not own.
void MenuCarPurchaseCars::TestDriveOnClick(Car* _car)
{
    // Kept as a member because the race is set up with a plain pointer to this event.
    testDriveEvent = std::make_unique<TestDriveRaceEvent>();
    // The first entry is the fallback when no entry has the car's tier, so the list must not be
    // empty.
    const TestDriveRaceEvent::TierData* entry = &testDriveEvent->opponentTierList.front();
    for (const TestDriveRaceEvent::TierData& data : testDriveEvent->opponentTierList)
        if (data.tier == _car->tier)
        {
            entry = &data;
            break;
        }
    std::unique_ptr<Race> race =
        testDriveEvent->eventDependency.SetUpRace(testDriveEvent.get(), _car, entry->length);
    // If no race could be set up, the menu stays open and the current race is not replaced.
    if (!race)
        return;
    race->overriddenPlayerCar = _car;
    // Ownership moves to GameFlowManager and the local pointer is empty from here on, so changes
    // to the race belong above this line.
    GameFlowManager::currentRace = std::move(race);
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->ClearToMainMenu(false);
    GameFlowManager::StartRace(false);
}

// Steps back from the cars to the tier bar without leaving the menu. It undoes the bar switch made
// by TierOnClick and hides what belongs to a single car; the model on display stays.
void MenuCarPurchaseCars::BackToTiersOnClick()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuBack();
    CarPurchaseMenuRefs* r = referenceScript;
    SetShown(r->carsBottomBar, false);
    SetShown(r->tiersBottomBar, true);
    SetShown(r->categoryOptionsHolder, false);
    SetShown(r->testDriveButton, false);
    SetShown(r->purchaseButtonsHolderGO, false);
    if (carPurchaseUIElements != nullptr)
        carPurchaseUIElements->ToggleStatsBar(false, false);
}

void MenuCarPurchaseCars::BackOnClick()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuBack();
    MenuManager* manager = MenuManager::Instance;
    if (manager == nullptr)
        return;
    engine::Handle<MenuCarPurchaseCars> self(this);
    // Leaves the garage behind the loading menu: the main menu scene is loaded first, and its
    // callback then unloads the garage. Without a MenuManager nothing happens beyond the sound.
    manager->ShowLoadingMenu(
        [self]
        {
            MenuCarPurchaseCars* menu = self.Get();
            if (menu == nullptr)
                return;
            menu->StartCoroutine(GameFlowManager::LoadSceneAndShowMenu(
                BuildScenes::MainMenuEnvironment,
                []
                {
                    // This callback captures nothing and uses only the global managers, so it does
                    // not depend on this menu still existing.
                    engine::SceneManager::UnloadSceneAsync(
                        static_cast<int>(BuildScenes::CarGarageEnvironment));
                    // The display car belongs to the screen being left, so the reference to it is
                    // dropped together with the garage.
                    if (CarsManager::Instance != nullptr)
                        CarsManager::Instance->spawnedMenuCar = nullptr;
                    if (MenuManager::Instance != nullptr)
                        MenuManager::Instance->ClearToMainMenu(true);
                }));
        });
}

// Starts loading a model for each tile of the tier except the current car's, after releasing the
// models of other cars. They arrive inactive and without the show flag, so this method alone puts
// none of them on display.
void MenuCarPurchaseCars::LoadEntireTier(CarTiers _tier)
{
    loadedCars = false;
    CheckUnloadIrrelevantCars();
    Car* current = CurrentCar();
    engine::Handle<MenuCarPurchaseCars> self(this);
    for (CarPurchaseOption* tile : carPurchaseOptionsDictionary[_tier])
    {
        Car* car = tile->carData;
        if (car == nullptr || SameCar(car, current))
            continue;
        // The entry is added before the load starts, so the callback finds it even if it is called
        // straight away.
        carsPool.push_back({car->carType, car->category, car, nullptr, false});
        // Releasing entries shifts the ones behind them, so the callback compares the car at this
        // index, and checks that its model is still missing, before storing anything.
        const std::size_t index = carsPool.size() - 1;
        AddressablesManager::Instance()->CreateAsset(
            car->GetCarPrefab(),
            [self, car, index](engine::GameObject* _instance)
            {
                MenuCarPurchaseCars* menu = self.Get();
                if (_instance == nullptr)
                    return;
                // An entry released while its model was loading gives the late model straight back.
                if (menu == nullptr || index >= menu->carsPool.size() || menu->carsPool[index].car != car ||
                    menu->carsPool[index].loadedCar != nullptr)
                {
                    AddressablesManager::Instance()->DestroyAsset(_instance, true);
                    return;
                }
                menu->carsPool[index].loadedCar = _instance;
                // Kept inactive at the spawn point until a car is asked for, so that the tier's
                // models do not stand inside each other.
                _instance->SetActive(false);
                _instance->transform()->SetParent(menu->carSpawnPoint, false);
                _instance->transform()->SetLocalPosition({});
                _instance->transform()->SetLocalRotation(engine::Quaternion::identity());
                // Called on every arrival; the last one to come in is the one that gets past the
                // waiting check.
                menu->CheckCanShowCar();
            });
    }
}

// Shows one car in one of two ways. If the pool holds a loaded model it is switched on at once and
// all others off; otherwise a new entry is loaded and shown when it and everything else in the
// pool has arrived.
void MenuCarPurchaseCars::LoadSpecificCar(Car* _carData)
{
    if (_carData == nullptr)
        return;
    loadedCars = false;
    // Matches by type alone, so a loaded model can serve another class of the same car.
    auto found =
        std::find_if(carsPool.begin(), carsPool.end(),
                     [_carData](const LoadedCars& _entry) { return _entry.type == _carData->carType; });
    if (found != carsPool.end() && found->loadedCar != nullptr)
    {
        for (LoadedCars& entry : carsPool)
            if (entry.loadedCar != nullptr)
                entry.loadedCar->SetActive(false);
        found->loadedCar->SetActive(true);
        return;
    }
    carsPool.push_back({_carData->carType, _carData->category, _carData, nullptr, false});
    const std::size_t index = carsPool.size() - 1;
    engine::Handle<MenuCarPurchaseCars> self(this);
    AddressablesManager::Instance()->CreateAsset(
        _carData->GetCarPrefab(),
        [self, _carData, index](engine::GameObject* _instance)
        {
            MenuCarPurchaseCars* menu = self.Get();
            if (_instance == nullptr)
                return;
            if (menu == nullptr || index >= menu->carsPool.size() || menu->carsPool[index].car != _carData ||
                menu->carsPool[index].loadedCar != nullptr)
            {
                AddressablesManager::Instance()->DestroyAsset(_instance, true);
                return;
            }
            menu->carsPool[index].loadedCar = _instance;
            _instance->SetActive(false);
            // Set before CheckCanShowCar, which displays only flagged entries. If other models are
            // still on their way, the flag waits in the pool until the last of them arrives.
            menu->carsPool[index].instaShowCar = true;
            menu->CheckCanShowCar();
        });
}

// Does nothing until every pool entry has its model: with five entries and four models in, it
// returns, and the fifth arrival lets it through. If several entries are flagged, each hides the
// one before, so the last in pool order stays visible.
void MenuCarPurchaseCars::CheckCanShowCar()
{
    for (const LoadedCars& entry : carsPool)
        if (entry.loadedCar == nullptr)
            return;
    for (LoadedCars& entry : carsPool)
    {
        if (!entry.instaShowCar)
            continue;
        // The earlier car is switched off but not destroyed; CheckUnloadIrrelevantCars releases
        // models through their pool entries.
        if (CarController* shown = DisplayCar())
        {
            shown->gameObject()->SetActive(false);
            SetDisplayCar(nullptr);
        }
        CarController* controller = entry.loadedCar->GetComponent<CarController>();
        SetDisplayCar(controller);
        // SpawnCar compares this field to tell whether the wanted car is already on display.
        if (controller != nullptr)
            controller->carData = entry.car;
        entry.loadedCar->transform()->SetParent(carSpawnPoint, false);
        if (carSpawnPoint != nullptr)
        {
            entry.loadedCar->transform()->SetPosition(carSpawnPoint->position());
            entry.loadedCar->transform()->SetRotation(carSpawnPoint->rotation());
        }
        entry.loadedCar->SetActive(true);
        // Cleared once handled, so that later arrivals do not bring this car back over a newer
        // choice.
        entry.instaShowCar = false;
    }
    // From here on SpawnCar may switch to a pooled model directly instead of leaving a flag.
    loadedCars = true;
}

// Puts a car that already has a pool entry back on display; it starts no load of its own. If the
// models are still loading it only flags the entry, and CheckCanShowCar finishes the job.
void MenuCarPurchaseCars::SpawnCar(Car* _carToSpawn)
{
    CarController* shown = DisplayCar();
    if (_carToSpawn == nullptr)
        return;
    if (shown != nullptr && SameCar(shown->carData, _carToSpawn))
        return;
    if (shown != nullptr)
        shown->gameObject()->SetActive(false);
    SetDisplayCar(nullptr);
    int index = -1;
    for (int i = 0; i < static_cast<int>(carsPool.size()); ++i)
        if (carsPool[static_cast<std::size_t>(i)].type == _carToSpawn->carType &&
            carsPool[static_cast<std::size_t>(i)].category == _carToSpawn->category)
        {
            index = i;
            break;
        }
    if (index < 0)
    {
        engine::Debug::LogError(engine::TextFormat::Format(
            "Cannot overwrite spawnedMenuCar. _carIndex = {0}, carsPool.Count = {1}", index,
            static_cast<int>(carsPool.size())));
        return;
    }
    LoadedCars& entry = carsPool[static_cast<std::size_t>(index)];
    if (loadedCars && entry.loadedCar != nullptr)
    {
        CarController* controller = entry.loadedCar->GetComponent<CarController>();
        SetDisplayCar(controller);
        if (controller != nullptr)
            controller->carData = entry.car;
        entry.loadedCar->transform()->SetParent(carSpawnPoint, false);
        entry.loadedCar->transform()->SetLocalPosition({});
        entry.loadedCar->transform()->SetLocalRotation(engine::Quaternion::identity());
        entry.loadedCar->SetActive(true);
        return;
    }
    // Removes earlier requests first, so that only this car comes on show when loading finishes.
    for (LoadedCars& other : carsPool)
        other.instaShowCar = false;
    entry.instaShowCar = true;
}

// Releases every pooled car except the current one. Without a current car nothing is released.
void MenuCarPurchaseCars::CheckUnloadIrrelevantCars()
{
    Car* current = CurrentCar();
    if (carsPool.empty() || current == nullptr)
        return;
    // Runs backwards because erase moves later entries down: removing index 2 of three leaves 0
    // and 1 in place, so none is skipped.
    for (int i = static_cast<int>(carsPool.size()) - 1; i >= 0; --i)
    {
        LoadedCars& entry = carsPool[static_cast<std::size_t>(i)];
        if (entry.type == current->carType && entry.category == current->category)
            continue;
        // An entry still waiting for its model has nothing to destroy. It is erased all the same,
        // and the load callback returns the model when it arrives.
        if (entry.loadedCar != nullptr)
            AddressablesManager::Instance()->DestroyAsset(entry.loadedCar, true);
        carsPool.erase(carsPool.begin() + i);
    }
}

void MenuCarPurchaseCars::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("carPurchaseUIElements", carPurchaseUIElements);
}
