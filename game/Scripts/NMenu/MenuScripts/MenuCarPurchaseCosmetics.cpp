/*
 * Runs the garage screen where the player previews, buys and fits paint, rims and tyres on the
 * current car. Show builds the layout once, spawns one hidden tile per catalogue entry and then
 * resets the screen; the navigation handlers reveal one list at a time. Selecting a tile changes
 * only the garage model and arms either the equip button or the two price buttons, whose callbacks
 * write to the car's save data. Tiles are found by their index in the matching list, so both must
 * keep the same order. Leaving a list or the screen puts the saved look back on the model.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCosmetics.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Cars/BodyColourChanger.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarCategory.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarTyreType.h"
#include "game/Scripts/Cars/CarWheel.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Helpers/CurrencyType.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuComponents/PaintPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuComponents/RimPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/StockRimsPopup.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuComponents/TyrePurchaseOption.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/CustomiseMenuRefs.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"

// A static object, so the type is registered under this string during static initialisation,
// before any code looks it up by name.
static engine::ComponentRegistration<MenuCarPurchaseCosmetics> registration("MenuCarPurchaseCosmetics");

namespace
{
using Kind = MenuCarPurchaseCosmetics::CosmeticTypes;
using MenuWidgets::SetShown;

const std::string noBorder;

// Compares hex colours, where "ff00aa" and "FF00AA" mean the same paint. The size check comes
// first because std::equal reads as many characters from _b as _a holds.
bool SameIgnoringCase(const std::string& _a, const std::string& _b)
{
    return _a.size() == _b.size() && std::equal(_a.begin(), _a.end(), _b.begin(),
                                                [](char _x, char _y) {
                                                    // The cast matters: std::tolower has undefined
                                                    // behaviour for a negative char value other than
                                                    // EOF.
                                                    return std::tolower(static_cast<unsigned char>(_x)) ==
                                                           std::tolower(static_cast<unsigned char>(_y));
                                                });
}

MenuAudioController* Audio()
{
    return MenuAudioController::Instance;
}

// Sends one event per completed purchase. _value is the entry's index in its list, not a price,
// and _usedCoins picks the currency text, "Coins" or "Gems".
void LogPurchase(const std::string& _type, int _value, bool _usedCoins)
{
    QMFirebaseManager::Analytics().LogEvent(
        "PurchaseCosmetic", {QMAnalyticsParameter("type", _type), QMAnalyticsParameter("value", _value),
                             QMAnalyticsParameter("currency", _usedCoins ? "Coins" : "Gems")});
}

// The rim type doubles as a switch. When it is Stock the car wears stock wheels and
// CurrentEquippedStockRim says which ones; otherwise rim type, material, tyre and size describe
// the wheels.
bool HasAftermarketRim(const CarData& _data)
{
    return _data.CurrentEquippedRim() != CarRimType::Stock;
}
// Each list's tiles sit in the same order as its entries; a short list leaves the extra tiles alone.
template <class TileT, class Entry, class Apply>
void ForEachTile(const std::vector<PurchaseOption*>& _tiles, const std::vector<Entry>& _entries, Apply _apply)
{
    // The cast is unchecked, so TileT has to match the kind the tiles were spawned for. With 5
    // tiles and 3 entries, only tiles 0 to 2 are visited.
    for (std::size_t i = 0; i < _tiles.size() && i < _entries.size(); ++i)
        _apply(*static_cast<TileT*>(_tiles[i]), _entries[i]);
}
} // namespace

// Needs no menu instance, so equip and purchase callbacks can ask for the car again when they run
// instead of holding on to the one that was current at selection time.
Car* MenuCarPurchaseCosmetics::CurrentCar()
{
    return CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
}

// The car model standing in the garage, used for previews. It can be null while CurrentCar is not,
// so callers check it separately and still save their changes without a model.
CarController* MenuCarPurchaseCosmetics::GarageCar()
{
    return CarsManager::Instance != nullptr ? CarsManager::Instance->spawnedMenuCar.Get() : nullptr;
}

// Points at the shared paint list held by CarsManager, not at a copy, so a paint unlocked through
// PaintOfColour shows up here at once. Null when the manager or its paint data is absent.
const std::vector<CarPaints::PaintData>* MenuCarPurchaseCosmetics::Paints()
{
    const CarsManager* cars = CarsManager::Instance;
    return cars != nullptr && cars->globalCarPaints != nullptr ? &cars->globalCarPaints->baseCarPaints
                                                               : nullptr;
}

// Returns a writable entry so that the caller can mark it unlocked. If two paints share a colour,
// the first one is returned; null means no paint has that colour.
CarPaints::PaintData* MenuCarPurchaseCosmetics::PaintOfColour(const std::string& _hex)
{
    CarsManager* cars = CarsManager::Instance;
    if (cars == nullptr || cars->globalCarPaints == nullptr)
        return nullptr;
    for (CarPaints::PaintData& paint : cars->globalCarPaints->baseCarPaints)
        if (SameIgnoringCase(paint.hexColour, _hex))
            return &paint;
    return nullptr;
}

// Null for an unknown kind or an index out of range: with 3 tiles, 0 to 2 work while -1 and 3 give
// null. The cast to T is unchecked, so T must be the tile class of _type.
template <class T> T* MenuCarPurchaseCosmetics::Tile(CosmeticTypes _type, int _index) const
{
    auto it = cosmeticOptionsDictionary.find(_type);
    if (it == cosmeticOptionsDictionary.end() || _index < 0 || _index >= static_cast<int>(it->second.size()))
        return nullptr;
    return static_cast<T*>(it->second[static_cast<std::size_t>(_index)]);
}

void MenuCarPurchaseCosmetics::PlayButton()
{
    if (Audio() != nullptr)
        Audio()->PlayButtonPress();
}

void MenuCarPurchaseCosmetics::UpdateTopBar()
{
    if (MenuManager::Instance != nullptr && MenuManager::Instance->topInfoBar != nullptr)
        MenuManager::Instance->topInfoBar->UpdateInfo();
}

// ---- Showing and hiding

void MenuCarPurchaseCosmetics::Show(bool _animate)
{
    // ShowWithLayout is told whether a layout already exists and gets two steps: one to adopt a
    // new layout, one to carry on. ContinueShow uses referenceScript without a null check, so it
    // relies on the first step having succeeded.
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<CustomiseMenuRefs*>(_holder);
            // A layout with a different holder type counts as a failed build, since every later
            // step reads its buttons and panels through this pointer.
            if (referenceScript == nullptr)
                return false;
            OnLayoutBuilt();
            return true;
        },
        [this, _animate] { ContinueShow(_animate); });
}

// One-time work for a new layout: load the catalogues, wire the buttons, spawn the tiles. The
// catalogues come first because SpawnTiles makes one tile per entry, and a list whose data is
// absent keeps what it had.
void MenuCarPurchaseCosmetics::OnLayoutBuilt()
{
    const CarsManager* cars = CarsManager::Instance;
    if (cars != nullptr && cars->globalCarWheelsData != nullptr)
        rimsList = cars->globalCarWheelsData->globalWheelsList;
    if (cars != nullptr && cars->globalStockWheelsData != nullptr)
        stockRimsList = cars->globalStockWheelsData->globalStockWheelsList;
    if (cars != nullptr && cars->globalCarTyreData != nullptr)
        tyreList = cars->globalCarTyreData->tyreDatas;
    // Drops pointers to tiles of any earlier layout before new ones are added. Indexing with each
    // kind also creates its key, so all four lists exist even when they stay empty.
    for (Kind kind : {Kind::Paint, Kind::Rims, Kind::StockRims, Kind::Tyres})
        cosmeticOptionsDictionary[kind].clear();

    // Listeners keep a handle instead of this and look the menu up on each click, so a click that
    // comes after the menu has gone does nothing.
    engine::Handle<MenuCarPurchaseCosmetics> self(this);
    auto wire = [self](engine::Button* _button, std::function<void(MenuCarPurchaseCosmetics&)> _handler)
    {
        if (_button != nullptr)
            _button->onClick.Add(
                [self, _handler]
                {
                    if (MenuCarPurchaseCosmetics* menu = self.Get())
                        _handler(*menu);
                });
    };
    CustomiseMenuRefs* r = referenceScript;
    // Sizes run 0 small, 1 medium, 2 large. SetCarWheelsSize uses the same order for its button
    // arrays.
    wire(r->smallRimButton, [](MenuCarPurchaseCosmetics& _m) { _m.RimSizeOnClick(0); });
    wire(r->mediumRimButton, [](MenuCarPurchaseCosmetics& _m) { _m.RimSizeOnClick(1); });
    wire(r->largeRimButton, [](MenuCarPurchaseCosmetics& _m) { _m.RimSizeOnClick(2); });
    wire(r->stockRimsOKButton, [](MenuCarPurchaseCosmetics& _m) { _m.StockRimsOKOnClick(); });
    wire(r->paintOKButton, [](MenuCarPurchaseCosmetics& _m) { _m.PaintOKOnClick(); });
    wire(r->mainBackButton, [](MenuCarPurchaseCosmetics& _m) { _m.MainBackOnClick(); });
    wire(r->paintButton, [](MenuCarPurchaseCosmetics& _m) { _m.PaintOnClick(); });
    wire(r->rimsButton, [](MenuCarPurchaseCosmetics& _m) { _m.RimsOnClick(); });
    wire(r->tyresButton, [](MenuCarPurchaseCosmetics& _m) { _m.TyresOnClick(); });
    wire(r->rimsBackButton, [](MenuCarPurchaseCosmetics& _m) { _m.RimsBackOnClick(); });
    wire(r->stockRimsButton, [](MenuCarPurchaseCosmetics& _m) { _m.StockRimsOnClick(); });
    wire(r->amRimsButton, [](MenuCarPurchaseCosmetics& _m) { _m.AMRimsOnClick(); });
    wire(r->singleBackButton, [](MenuCarPurchaseCosmetics& _m) { _m.SingleBackOnClick(); });
    // Wired once; what it does follows the tile on display.
    wire(r->equipButton,
         [](MenuCarPurchaseCosmetics& _m)
         {
             // A copy: the action may replace itself.
             if (std::function<void()> action = _m.equipButtonOnClick)
                 action();
         });
    SpawnTiles();
}

// Creates every tile of all four kinds up front under a single parent. Opening a list later only
// switches tiles on and off through ShowOnlyList.
void MenuCarPurchaseCosmetics::SpawnTiles()
{
    engine::Transform* parent = referenceScript->purchaseOptionsParent;
    if (parent == nullptr)
    {
        engine::Debug::LogError("CustomiseMenuRefs: no parent for the tiles");
        return;
    }
    engine::Handle<MenuCarPurchaseCosmetics> self(this);
    // A copy of the template last under the parent, hidden, its select button leading to _onSelect(i).
    auto spawn = [&](PurchaseOption* _template, Kind _kind, int _index,
                     engine::Button* (*_select)(PurchaseOption*),
                     void (MenuCarPurchaseCosmetics::*_onSelect)(int)) -> PurchaseOption*
    {
        // Returning null here leaves nothing in the dictionary, and the loops below then skip
        // filling in that tile.
        if (_template == nullptr)
            return nullptr;
        engine::GameObject* copy = engine::Prefab::Clone(_template->gameObject(), parent);
        PurchaseOption* tile = copy != nullptr ? copy->GetComponent<PurchaseOption>() : nullptr;
        if (tile == nullptr)
            return nullptr;
        // Going last in the parent each time makes the order on screen follow the order of the
        // catalogue.
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        copy->SetActive(false);
        // The position in this vector has to equal _index, since Tile and ForEachTile pair tiles
        // with entries by position alone.
        cosmeticOptionsDictionary[_kind].push_back(tile);
        if (engine::Button* button = _select(tile))
        {
            // Emptied first so that a click on the copy runs exactly one handler, the one bound to
            // this index.
            button->onClick.Clear();
            button->onClick.Add(
                [self, _onSelect, _index]
                {
                    if (MenuCarPurchaseCosmetics* menu = self.Get())
                        (menu->*_onSelect)(_index);
                });
        }
        return tile;
    };
    for (const PurchaseOption* tileTemplate : std::initializer_list<const PurchaseOption*>{
             paintPurchaseOptionPrefab, rimPurchaseOptionPrefab, tyrePurchaseOptionPrefab})
        if (tileTemplate == nullptr)
            engine::Debug::LogError(
                "MenuCarPurchaseCosmetics: a tile template is missing; its list stays empty");
    // These three must stay without captures, because spawn takes them as plain function pointers.
    // Each casts to the tile class of its own kind, so it may only be paired with that kind's
    // template.
    auto paintButton = [](PurchaseOption* _t) { return static_cast<PaintPurchaseOption*>(_t)->selectButton; };
    auto rimButton = [](PurchaseOption* _t) { return static_cast<RimPurchaseOption*>(_t)->selectButton; };
    auto tyreButton = [](PurchaseOption* _t) { return static_cast<TyrePurchaseOption*>(_t)->selectButton; };

    if (const std::vector<CarPaints::PaintData>* paints = Paints())
        for (std::size_t i = 0; i < paints->size(); ++i)
            if (auto* tile = static_cast<PaintPurchaseOption*>(
                    spawn(paintPurchaseOptionPrefab, Kind::Paint, static_cast<int>(i), paintButton,
                          &MenuCarPurchaseCosmetics::PaintOptionSelected)))
            {
                // Prices and colour are copied onto the tile, and PaintOptionSelected later reads
                // them from there. SetColour takes no argument, so the colour has to be stored on
                // the tile before it is called.
                tile->baseCurrencyPrice = (*paints)[i].baseCurrencyPrice;
                tile->premiumCurrencyPrice = (*paints)[i].premiumCurrencyPrice;
                tile->hexColorForCar = (*paints)[i].hexColour;
                tile->SetColour();
            }
    for (std::size_t i = 0; i < rimsList.size(); ++i)
        if (auto* tile = static_cast<RimPurchaseOption*>(spawn(rimPurchaseOptionPrefab, Kind::Rims,
                                                               static_cast<int>(i), rimButton,
                                                               &MenuCarPurchaseCosmetics::RimOptionSelected)))
        {
            tile->SetRimImage(rimsList[i].uiSprite);
            tile->baseCurrencyPrice = rimsList[i].baseCurrencyPrice;
            tile->premiumCurrencyPrice = rimsList[i].premiumCurrencyPrice;
        }
    // No prices are set on these tiles, as stock rims are not sold by themselves;
    // StockRimOptionSelected puts its price buttons up without a price.
    for (std::size_t i = 0; i < stockRimsList.size(); ++i)
        if (auto* tile = static_cast<RimPurchaseOption*>(
                spawn(rimPurchaseOptionPrefab, Kind::StockRims, static_cast<int>(i), rimButton,
                      &MenuCarPurchaseCosmetics::StockRimOptionSelected)))
            tile->SetRimImage(stockRimsList[i].uiSprite);
    // Only the picture goes on the tile. Tyre prices are read from tyreList when a tile is
    // selected.
    for (std::size_t i = 0; i < tyreList.size(); ++i)
        if (auto* tile = static_cast<TyrePurchaseOption*>(
                spawn(tyrePurchaseOptionPrefab, Kind::Tyres, static_cast<int>(i), tyreButton,
                      &MenuCarPurchaseCosmetics::TyreOptionSelected)))
            if (tile->tyreImage != nullptr)
                tile->tyreImage->sprite = tyreList[i].tyreMenuSprite;
}

// Runs on every show, including the returns from a list, and so doubles as the reset to the top
// level: no tiles, no purchase or size buttons, the saved look on the model and the main
// navigation bar.
void MenuCarPurchaseCosmetics::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
    ClearAllPurchaseOptions();
    LogPageView("CosmeticsMenu");
    CustomiseMenuRefs* r = referenceScript;
    SetShown(r->purchaseButtonsHolderGO, false);
    SetShown(r->rimSizeButtonParent, false);
    // A show brings back the fitted look, colour included, and drops the equip button of a list left.
    ResetCarColourToEquipped();
    // Brings currentSelectedRimSize and the highlighted size button back in line with the saved
    // size, in case the car has changed since the last show.
    if (const Car* car = CurrentCar(); car != nullptr && car->saveData)
        SetCarWheelsSize(car->saveData->CurrentEquippedRimSize(), true);
    // Comes after the size step and respawns the wheels, which replaces any rim or tyre that was
    // only being previewed.
    ShowFittedWheels();
    SetShown(r->backOnlyNavBar, false);
    SetShown(r->cosmeticsNavBar, true);
    if (NotificationsManager::Instance != nullptr)
        NotificationsManager::Instance->UpdateNotifications(
            NotificationsManager::NotificationType::Cosmetics);
}

// Undoes unsaved previews so the model leaves the screen wearing what the save data says. Without
// a layout nothing could have been previewed, so only the base class part runs.
void MenuCarPurchaseCosmetics::Hide()
{
    IMenu::Hide();
    if (referenceScript == nullptr)
        return;
    ResetCarColourToEquipped();
    ShowFittedWheels();
    CustomiseMenuRefs* r = referenceScript;
    SetShown(r->rimSizeButtonParent, false);
    SetShown(r->cosmeticsNavBar, false);
    SetShown(r->rimsNavBar, false);
    SetShown(r->backOnlyNavBar, false);
}

// Spawns wheels from the save data alone. The two kinds need different calls: aftermarket rims
// take type, material, tyre and size, while stock wheels are looked up by the stored car type.
void MenuCarPurchaseCosmetics::ShowFittedWheels()
{
    const Car* car = CurrentCar();
    CarController* garage = GarageCar();
    if (car == nullptr || !car->saveData || garage == nullptr)
        return;
    const CarData& data = *car->saveData;
    if (HasAftermarketRim(data))
        garage->SpawnWheels(data.CurrentEquippedRim(), data.CurrentEquippedRimMaterial(),
                            data.CurrentEquippedTyre(), data.CurrentEquippedRimSize());
    else if (CarsManager::Instance != nullptr)
        garage->SpawnStockWheels(
            CarsManager::Instance->GetStockWheelFromType(data.CurrentEquippedStockRim()));
}

// Hides the tiles but does not destroy them, as cosmeticOptionsDictionary still points at them and
// the next list reuses them. It goes by the parent's children, so anything else placed under that
// parent is hidden too.
void MenuCarPurchaseCosmetics::ClearAllPurchaseOptions()
{
    engine::Transform* parent = referenceScript != nullptr ? referenceScript->purchaseOptionsParent : nullptr;
    if (parent == nullptr)
        return;
    for (int i = 0; i < parent->childCount(); ++i)
        parent->GetChild(i)->gameObject()->SetActive(false);
}

// Also hides the equip button, even when there is no car, because its action belongs to a tile
// that is no longer on display.
void MenuCarPurchaseCosmetics::ResetCarColourToEquipped()
{
    if (referenceScript != nullptr)
        SetShown(referenceScript->equipButton, false);
    const Car* car = CurrentCar();
    if (car == nullptr || !car->saveData)
        return;
    // A car that does not allow custom colours returns to its default colour, whatever colour its
    // save data holds.
    PreviewColour(car->allowCustomColours ? car->saveData->CurrentEquippedColour() : car->defaultColour);
}

// Recolours the model only and saves nothing. ResetCarColourToEquipped uses the same path to take
// a preview back.
void MenuCarPurchaseCosmetics::PreviewColour(const std::string& _hex)
{
    if (CarController* garage = GarageCar())
        for (BodyColourChanger* changer : garage->bodyColourChangers)
            if (changer != nullptr)
                changer->ChangeColour(_hex);
}

// ---- Navigation

void MenuCarPurchaseCosmetics::DismissBadge(engine::GameObject* _badge, bool& _dismissed)
{
    NotificationsManager* notifications = NotificationsManager::Instance;
    if (notifications == nullptr || _badge == nullptr || !_badge->activeSelf())
        return;
    _dismissed = true;
    notifications->UpdateNotifications(NotificationsManager::NotificationType::Cosmetics);
}

// Only Amateur cars can be painted. A car of another category, or no car at all, gets the
// explaining popup and the navigation bar stays as it is.
void MenuCarPurchaseCosmetics::PaintOnClick()
{
    const Car* car = CurrentCar();
    if (car == nullptr || car->category != CarCategory::Amateur)
    {
        ShowPaintPopup();
        return;
    }
    PlayButton();
    SetUpMenuForPaint();
    CustomiseMenuRefs* r = referenceScript;
    SetShown(r->cosmeticsNavBar, false);
    SetShown(r->backOnlyNavBar, true);
    if (NotificationsManager::Instance != nullptr)
        DismissBadge(r->paintsNotification, NotificationsManager::Instance->paintsDismissed);
}

// Opens a middle level with its own bar, from which the player picks stock or aftermarket rims. No
// list is shown yet.
void MenuCarPurchaseCosmetics::RimsOnClick()
{
    PlayButton();
    SetShown(referenceScript->cosmeticsNavBar, false);
    SetShown(referenceScript->rimsNavBar, true);
}

// Tyres can be changed only on aftermarket rims, so a car on stock wheels gets the popup instead
// of the list. The badge is dismissed in both cases.
void MenuCarPurchaseCosmetics::TyresOnClick()
{
    PlayButton();
    CustomiseMenuRefs* r = referenceScript;
    const Car* car = CurrentCar();
    if (car != nullptr && car->saveData && HasAftermarketRim(*car->saveData))
    {
        SetUpMenuForTyres();
        SetShown(r->cosmeticsNavBar, false);
        SetShown(r->backOnlyNavBar, true);
    }
    else
        ShowStockRimsPopup();
    if (NotificationsManager::Instance != nullptr)
        DismissBadge(r->tyresNotification, NotificationsManager::Instance->tyresDismissed);
}

// Swaps the rims bar for the bar with a single back button, which leads to the top level of the
// screen and not back to the choice between the two rim lists.
void MenuCarPurchaseCosmetics::StockRimsOnClick()
{
    PlayButton();
    SetUpMenuForStockRims();
    SetShown(referenceScript->rimsNavBar, false);
    SetShown(referenceScript->backOnlyNavBar, true);
}

void MenuCarPurchaseCosmetics::AMRimsOnClick()
{
    PlayButton();
    SetUpMenuForRims();
    CustomiseMenuRefs* r = referenceScript;
    SetShown(r->rimsNavBar, false);
    SetShown(r->backOnlyNavBar, true);
    if (NotificationsManager::Instance != nullptr)
        DismissBadge(r->stockRimsNotification, NotificationsManager::Instance->rimsDismissed);
}

// Hides the rims bar itself because ContinueShow does not touch it; without this the rims bar and
// the main bar would be up together. Show then does the rest of the reset.
void MenuCarPurchaseCosmetics::RimsBackOnClick()
{
    if (Audio() != nullptr)
        Audio()->PlayMenuBack();
    SetShown(referenceScript->rimsNavBar, false);
    Show(true);
}

// Shared by the paint, tyre and both rim lists. Going through Show drops the preview and hides the
// tiles, so no list needs clean-up of its own.
void MenuCarPurchaseCosmetics::SingleBackOnClick()
{
    if (Audio() != nullptr)
        Audio()->PlayMenuBack();
    SetShown(referenceScript->backOnlyNavBar, false);
    Show(true);
}

void MenuCarPurchaseCosmetics::MainBackOnClick()
{
    if (Audio() != nullptr)
        Audio()->PlayMenuBack();
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->ClearToMainMenu(true);
}

void MenuCarPurchaseCosmetics::PaintOKOnClick()
{
    if (Audio() != nullptr)
        Audio()->PlayMenuBack();
    SetShown(referenceScript->paintCustomiseGO, false);
}

void MenuCarPurchaseCosmetics::StockRimsOKOnClick()
{
    if (Audio() != nullptr)
        Audio()->PlayMenuBack();
    SetShown(referenceScript->stockRimsCustomiseGO, false);
}

void MenuCarPurchaseCosmetics::ShowPaintPopup()
{
    SetShown(referenceScript->paintCustomiseGO, true);
}

void MenuCarPurchaseCosmetics::ShowStockRimsPopup()
{
    SetShown(referenceScript->stockRimsCustomiseGO, true);
}

// ---- The lists

void MenuCarPurchaseCosmetics::BeginListSetUp(bool _wheelsCamera, bool _sizeButtons)
{
    ResetCarColourToEquipped();
    CustomiseMenuRefs* r = referenceScript;
    if (r->purchaseScroll != nullptr)
        r->purchaseScroll->SetNormalizedPosition({0.0f, 0.0f});
    if (GarageSceneReferences* garage = GarageSceneReferences::Instance)
    {
        if (_wheelsCamera)
            garage->ActivateWheelsCamera();
        else
            garage->ActivateUpgradesCamera();
    }
    SetShown(r->rimSizeButtonParent, _sizeButtons);
}

// Walks the tiles of every kind, so the list shown before is switched off in the same pass that
// switches the new one on.
void MenuCarPurchaseCosmetics::ShowOnlyList(CosmeticTypes _type)
{
    for (auto& [kind, tiles] : cosmeticOptionsDictionary)
        for (PurchaseOption* tile : tiles)
            tile->gameObject()->SetActive(kind == _type);
}

// Unlike the rim lists, this one opens with a tile already selected: the one in the car's colour,
// or the first if none matches. The strip is then scrolled to that tile.
void MenuCarPurchaseCosmetics::SetUpMenuForPaint()
{
    BeginListSetUp(false, false);
    ShowOnlyList(Kind::Paint);
    const Car* car = CurrentCar();
    const std::vector<CarPaints::PaintData>* paints = Paints();
    if (car == nullptr || !car->saveData || paints == nullptr)
        return;
    const std::string colour = car->saveData->CurrentEquippedColour();
    const std::vector<PurchaseOption*>& tiles = cosmeticOptionsDictionary[Kind::Paint];
    int carTile = -1;
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        auto* tile = static_cast<PaintPurchaseOption*>(tiles[i]);
        const bool carColour = SameIgnoringCase(tile->hexColorForCar, colour);
        // Keeps the first match when several tiles share the colour.
        if (carColour && carTile < 0)
            carTile = static_cast<int>(i);
        if (static_cast<int>(i) == currentSelectedPaintIndex)
            tile->SetAsSelected(true, noBorder);
        else if (carColour)
            tile->SetAsEquipped(noBorder);
        else
            tile->SetAsPurchaseable();
    }
    if (tiles.empty())
        return;
    // With no match carTile is still -1, which becomes tile 0; an empty list has already returned,
    // so that tile exists.
    const int shown = std::max(carTile, 0);
    // Sets the buttons and the preview, and repaints the tile states through UpdatePaintOptions,
    // which also takes unlocked paints into account.
    PaintOptionSelected(shown);
    // The strip's width follows its tiles: lay it out before the scroll position is set.
    if (auto* content = dynamic_cast<engine::RectTransform*>(referenceScript->purchaseOptionsParent))
        engine::LayoutGroup::Rebuild(content);
    // The position is a fraction of the tile count: tile 3 of 8 gives 0.375 and the last tile
    // gives 0.875, so it never reaches 1.
    StartCoroutine(DelayedScrollUpdate(static_cast<float>(shown) / static_cast<float>(tiles.size())));
}

// Takes the catalogue again on each opening and then marks the tiles from it. No tile is selected
// yet, so the price and equip buttons wait for a click.
void MenuCarPurchaseCosmetics::SetUpMenuForRims()
{
    BeginListSetUp(true, true);
    if (CarsManager::Instance != nullptr && CarsManager::Instance->globalCarWheelsData != nullptr)
        rimsList = CarsManager::Instance->globalCarWheelsData->globalWheelsList;
    ShowOnlyList(Kind::Rims);
    UpdateRimOptions();
}

// Same steps as SetUpMenuForRims but for the stock catalogue, and likewise without a selected
// tile.
void MenuCarPurchaseCosmetics::SetUpMenuForStockRims()
{
    BeginListSetUp(true, true);
    if (CarsManager::Instance != nullptr && CarsManager::Instance->globalStockWheelsData != nullptr)
        stockRimsList = CarsManager::Instance->globalStockWheelsData->globalStockWheelsList;
    ShowOnlyList(Kind::StockRims);
    UpdateStockRimOptions();
}

// The first tile is only highlighted here. TyreOptionSelected does not run, so the model keeps its
// fitted wheels and no price or equip button appears until a click.
void MenuCarPurchaseCosmetics::SetUpMenuForTyres()
{
    BeginListSetUp(true, false);
    if (CarsManager::Instance != nullptr && CarsManager::Instance->globalCarTyreData != nullptr)
        tyreList = CarsManager::Instance->globalCarTyreData->tyreDatas;
    ShowOnlyList(Kind::Tyres);
    ShowFittedWheels();
    UpdateTyreOptions();
    // The list always opens on its first tile.
    if (auto* first = Tile<TyrePurchaseOption>(Kind::Tyres, 0))
        first->SetAsSelected(true, noBorder);
}

// Sets the position on each of the next two frames, so it still holds if layout work in the first
// frame moves the strip. The references are checked again after each wait because they may have
// changed in the meantime.
engine::Coroutine MenuCarPurchaseCosmetics::DelayedScrollUpdate(float _normalisedPos)
{
    for (int frame = 0; frame < 2; ++frame)
    {
        co_await engine::NextFrame{};
        if (referenceScript != nullptr && referenceScript->purchaseScroll != nullptr)
            referenceScript->purchaseScroll->SetHorizontalNormalizedPosition(_normalisedPos);
    }
}

// ---- Tile states

void MenuCarPurchaseCosmetics::UpdatePaintOptions(const std::vector<CarPaints::PaintData>& _paintsList)
{
    const Car* car = CurrentCar();
    if (car == nullptr || !car->saveData)
        return;
    const std::string colour = car->saveData->CurrentEquippedColour();
    ForEachTile<PaintPurchaseOption>(cosmeticOptionsDictionary[Kind::Paint], _paintsList,
                                     [&](PaintPurchaseOption& _tile, const CarPaints::PaintData& _paint)
                                     {
                                         if (!_paint.IsUnlocked())
                                             _tile.SetAsPurchaseable();
                                         else if (_tile.hexColorForCar == colour)
                                             _tile.SetAsEquipped(noBorder);
                                         else
                                             _tile.SetAsBought(noBorder);
                                     });
}

// Type and material must both match for a rim to count as fitted. The unlock test is the one
// RimOptionSelected uses; keep the two alike, or a tile marked as bought would offer a price.
void MenuCarPurchaseCosmetics::UpdateRimOptions()
{
    const Car* car = CurrentCar();
    if (car == nullptr || !car->saveData)
        return;
    const CarData& data = *car->saveData;
    ForEachTile<RimPurchaseOption>(cosmeticOptionsDictionary[Kind::Rims], rimsList,
                                   [&](RimPurchaseOption& _tile, const CarWheelsData::RimData& _rim)
                                   {
                                       if (_rim.type == data.CurrentEquippedRim() &&
                                           _rim.material == data.CurrentEquippedRimMaterial())
                                           _tile.SetAsEquipped(noBorder);
                                       else if (_rim.IsUnlockedSmall())
                                           _tile.SetAsBought(noBorder);
                                       else
                                           _tile.SetAsPurchaseable();
                                   });
}

// The aftermarket check is needed because CurrentEquippedStockRim can be read whichever rims are
// on; with aftermarket rims fitted, no stock tile is marked as equipped. The rest are locked
// rather than purchaseable, since these rims come with their car.
void MenuCarPurchaseCosmetics::UpdateStockRimOptions()
{
    const Car* car = CurrentCar();
    if (car == nullptr || !car->saveData)
        return;
    const CarData& data = *car->saveData;
    ForEachTile<RimPurchaseOption>(cosmeticOptionsDictionary[Kind::StockRims], stockRimsList,
                                   [&](RimPurchaseOption& _tile, const StockWheelsData::StockRimData& _rim)
                                   {
                                       if (!HasAftermarketRim(data) &&
                                           data.CurrentEquippedStockRim() == _rim.type)
                                           _tile.SetAsEquipped(noBorder);
                                       else if (_rim.IsUnlocked())
                                           _tile.SetAsBought(noBorder);
                                       else
                                           _tile.SetAsLocked();
                                   });
}

// Ownership is tested before fit, the other way round from the rims, so a tyre has to be marked
// bought before its tile can show as equipped.
void MenuCarPurchaseCosmetics::UpdateTyreOptions()
{
    const Car* car = CurrentCar();
    if (car == nullptr || !car->saveData)
        return;
    const CarData& data = *car->saveData;
    ForEachTile<TyrePurchaseOption>(cosmeticOptionsDictionary[Kind::Tyres], tyreList,
                                    [&](TyrePurchaseOption& _tile, const CarTyreData::TyreData& _tyre)
                                    {
                                        if (!_tyre.IsBought())
                                            _tile.SetAsPurchaseable();
                                        else if (_tyre.tyreType == data.CurrentEquippedTyre())
                                            _tile.SetAsEquipped(noBorder);
                                        else
                                            _tile.SetAsBought(noBorder);
                                    });
}

// ---- Selecting a tile

void MenuCarPurchaseCosmetics::BeginSelection()
{
    PlayButton();
    CustomiseMenuRefs* r = referenceScript;
    for (PurchaseButton* button : {r->baseCurrencyPurchaseButton, r->premiumCurrencyPurchaseButton})
        if (button != nullptr)
            button->onPurchaseComplete = nullptr;
}

void MenuCarPurchaseCosmetics::ShowPurchaseButtons(bool _shown)
{
    SetShown(referenceScript->purchaseButtonsHolderGO, _shown);
}

// Replaces the stored action even when the button is hidden. Passing an empty function leaves the
// button wired but without effect, since its listener tests the action before calling it.
void MenuCarPurchaseCosmetics::SetEquipAction(bool _shown, std::function<void()> _action)
{
    SetShown(referenceScript->equipButton, _shown);
    equipButtonOnClick = std::move(_action);
}

// Checks everything first, so a bad index or missing car leaves the screen as it was. An unlocked
// paint gets the equip button, a locked one the two prices; either way the model shows the colour
// and nothing is saved yet.
void MenuCarPurchaseCosmetics::PaintOptionSelected(int _index)
{
    auto* tile = Tile<PaintPurchaseOption>(Kind::Paint, _index);
    const std::vector<CarPaints::PaintData>* paints = Paints();
    Car* car = CurrentCar();
    if (tile == nullptr || paints == nullptr || _index >= static_cast<int>(paints->size()) ||
        car == nullptr || !car->saveData)
        return;
    BeginSelection();
    CustomiseMenuRefs* r = referenceScript;
    engine::Handle<MenuCarPurchaseCosmetics> self(this);
    if ((*paints)[static_cast<std::size_t>(_index)].IsUnlocked())
    {
        ShowPurchaseButtons(false);
        // The button is left out when the car already wears this colour.
        SetEquipAction(tile->hexColorForCar != car->saveData->CurrentEquippedColour(),
                       [self, tile]
                       {
                           MenuCarPurchaseCosmetics* menu = self.Get();
                           // Asked for again at click time, as the list pointer from the selection
                           // may no longer be valid.
                           const std::vector<CarPaints::PaintData>* list = Paints();
                           if (menu == nullptr || list == nullptr)
                               return;
                           menu->PaintOptionEquipOnClick(*list, tile);
                           if (Audio() != nullptr)
                               Audio()->PlayMenuEquip();
                       });
    }
    else
    {
        ShowPurchaseButtons(true);
        if (r->baseCurrencyPurchaseButton != nullptr)
            r->baseCurrencyPurchaseButton->InitButton(CurrencyType::BaseCurrency, tile->baseCurrencyPrice);
        if (r->premiumCurrencyPurchaseButton != nullptr)
            r->premiumCurrencyPurchaseButton->InitButton(CurrencyType::PremiumCurrency,
                                                         tile->premiumCurrencyPrice);
        SetEquipAction(false, {});
    }
    // Builds one callback per currency; the flag travels through to the analytics event. A
    // purchase that fails changes nothing.
    auto bought = [self, tile, _index](bool _usedCoins)
    {
        return [self, tile, _index, _usedCoins](bool _success)
        {
            if (MenuCarPurchaseCosmetics* menu = self.Get(); menu != nullptr && _success)
                menu->PaintPurchaseOptionPurchaseOnClick(tile, _usedCoins, _index);
        };
    };
    if (r->baseCurrencyPurchaseButton != nullptr)
        r->baseCurrencyPurchaseButton->onPurchaseComplete = bought(true);
    if (r->premiumCurrencyPurchaseButton != nullptr)
        r->premiumCurrencyPurchaseButton->onPurchaseComplete = bought(false);
    // Remembered for the next opening of the list, where SetUpMenuForPaint marks this tile as
    // selected on its first pass.
    currentSelectedPaintIndex = _index;

    // The order matters: the update repaints all tiles, so marking the selected one first would be
    // undone.
    UpdatePaintOptions(*paints);
    tile->SetAsSelected(true, noBorder);
    PreviewColour(tile->hexColorForCar);
}

// Previews the rim with the saved tyre and size, while equipping or buying writes to the car. The
// size buttons appear only for an unlocked rim.
void MenuCarPurchaseCosmetics::RimOptionSelected(int _index)
{
    auto* tile = Tile<RimPurchaseOption>(Kind::Rims, _index);
    Car* car = CurrentCar();
    if (tile == nullptr || _index >= static_cast<int>(rimsList.size()) || car == nullptr || !car->saveData)
        return;
    BeginSelection();
    CustomiseMenuRefs* r = referenceScript;
    engine::Handle<MenuCarPurchaseCosmetics> self(this);
    // Taken by value because the equip action keeps it beyond this call, when rimsList may already
    // have been filled again by SetUpMenuForRims.
    const CarWheelsData::RimData rim = rimsList[static_cast<std::size_t>(_index)];
    if (rim.IsUnlockedSmall())
    {
        ShowPurchaseButtons(false);
        SetShown(r->rimSizeButtonParent, true);
        // Offered even for the rim already fitted, because equipping also applies the currently
        // selected size.
        SetEquipAction(true,
                       [self, rim]
                       {
                           MenuCarPurchaseCosmetics* menu = self.Get();
                           Car* current = CurrentCar();
                           if (menu == nullptr || current == nullptr)
                               return;
                           // Fitting a rim puts the Base tyre on as well, so another tyre has to
                           // be chosen again afterwards.
                           current->SetRimData(rim.type, rim.material, CarTyreType::Base,
                                               menu->currentSelectedRimSize);
                           menu->UpdateRimOptions();
                           menu->UpdateTopBar();
                           if (Audio() != nullptr)
                               Audio()->PlayMenuEquip();
                       });
    }
    else
    {
        ShowPurchaseButtons(true);
        if (r->baseCurrencyPurchaseButton != nullptr)
            r->baseCurrencyPurchaseButton->InitButton(CurrencyType::BaseCurrency, tile->baseCurrencyPrice);
        if (r->premiumCurrencyPurchaseButton != nullptr)
            r->premiumCurrencyPurchaseButton->InitButton(CurrencyType::PremiumCurrency,
                                                         tile->premiumCurrencyPrice);
        SetEquipAction(false, {});
        SetShown(r->rimSizeButtonParent, false);
    }
    // Both buttons get the same callback apart from the currency flag. The capture is written as
    // coins = coins because a structured binding cannot be captured by name before C++20.
    for (auto [button, coins] :
         {std::pair{r->baseCurrencyPurchaseButton, true}, std::pair{r->premiumCurrencyPurchaseButton, false}})
        if (button != nullptr)
            button->onPurchaseComplete = [self, _index, coins = coins](bool _success)
            {
                if (MenuCarPurchaseCosmetics* menu = self.Get(); menu != nullptr && _success)
                    menu->PurchaseRim(coins, _index);
            };

    // The selected mark goes on after this call, which would otherwise overwrite it with the
    // tile's equipped, bought or purchaseable state.
    UpdateRimOptions();
    tile->SetAsSelected(true, noBorder);
    const CarData& data = *car->saveData;
    if (CarController* garage = GarageCar())
        garage->SpawnWheels(rim.type, rim.material, data.CurrentEquippedTyre(),
                            data.CurrentEquippedRimSize());
}

// Works like RimOptionSelected except for locked rims, where a price button leads to the popup for
// the car the rims belong to.
void MenuCarPurchaseCosmetics::StockRimOptionSelected(int _index)
{
    auto* tile = Tile<RimPurchaseOption>(Kind::StockRims, _index);
    Car* car = CurrentCar();
    if (tile == nullptr || _index >= static_cast<int>(stockRimsList.size()) || car == nullptr ||
        !car->saveData)
        return;
    BeginSelection();
    CustomiseMenuRefs* r = referenceScript;
    engine::Handle<MenuCarPurchaseCosmetics> self(this);
    const StockWheelsData::StockRimData& rim = stockRimsList[static_cast<std::size_t>(_index)];
    // Copied out because the callbacks run later and must not depend on a reference into
    // stockRimsList.
    const CarType type = rim.type;
    if (rim.IsUnlocked())
    {
        ShowPurchaseButtons(false);
        SetShown(r->rimSizeButtonParent, true);
        // Both parts are needed: with aftermarket rims on, the stored stock type may equal this
        // one although those wheels are not on the car, and the equip button must then be offered.
        const bool fitted =
            !HasAftermarketRim(*car->saveData) && car->saveData->CurrentEquippedStockRim() == type;
        SetEquipAction(!fitted,
                       [self, type]
                       {
                           MenuCarPurchaseCosmetics* menu = self.Get();
                           Car* current = CurrentCar();
                           if (menu == nullptr || current == nullptr)
                               return;
                           // The overload with only a car type fits stock wheels; the
                           // four-argument one is for aftermarket rims.
                           current->SetRimData(type);
                           menu->UpdateStockRimOptions();
                           menu->UpdateTopBar();
                           if (Audio() != nullptr)
                               Audio()->PlayMenuEquip();
                       });
    }
    else
    {
        // The rims come with their car: the price buttons only open the offer of that car.
        ShowPurchaseButtons(true);
        if (r->baseCurrencyPurchaseButton != nullptr)
            r->baseCurrencyPurchaseButton->InitWithNoPrice(CurrencyType::BaseCurrency);
        if (r->premiumCurrencyPurchaseButton != nullptr)
            r->premiumCurrencyPurchaseButton->InitWithNoPrice(CurrencyType::PremiumCurrency);
        SetEquipAction(false, {});
        SetShown(r->rimSizeButtonParent, false);
        // Pressing the button is not the purchase itself: success here opens the popup, and the
        // inner callback passed to it fits the rims.
        auto offer = [self, type](bool _success)
        {
            MenuManager* menus = MenuManager::Instance;
            if (!_success || menus == nullptr || menus->stockRimsPopup == nullptr)
                return;
            menus->stockRimsPopup->ShowStockRimsPopup(type,
                                                      [self, type]
                                                      {
                                                          // The car is handled without the menu, so the rims
                                                          // are fitted even if this screen is gone by then;
                                                          // only the tile refresh needs it.
                                                          Car* current = CurrentCar();
                                                          if (current != nullptr)
                                                              current->SetRimData(type);
                                                          if (MenuCarPurchaseCosmetics* menu = self.Get())
                                                              menu->UpdateStockRimOptions();
                                                      });
        };
        if (r->baseCurrencyPurchaseButton != nullptr)
            r->baseCurrencyPurchaseButton->onPurchaseComplete = offer;
        if (r->premiumCurrencyPurchaseButton != nullptr)
            r->premiumCurrencyPurchaseButton->onPurchaseComplete = offer;
    }

    UpdateStockRimOptions();
    tile->SetAsSelected(true, noBorder);
    // Puts the wheels on the model only, including those of a locked tile, so the player sees them
    // before deciding.
    if (CarController* garage = GarageCar())
        garage->SpawnStockWheels(&rim.wheelPrefab);
}

// Previews the tyre on the rim, material and size the car already has. It runs on a click, and
// again after equipping or buying so that the buttons match the new state.
void MenuCarPurchaseCosmetics::TyreOptionSelected(int _index)
{
    auto* tile = Tile<TyrePurchaseOption>(Kind::Tyres, _index);
    Car* car = CurrentCar();
    if (tile == nullptr || _index >= static_cast<int>(tyreList.size()) || car == nullptr || !car->saveData)
        return;
    BeginSelection();
    CustomiseMenuRefs* r = referenceScript;
    engine::Handle<MenuCarPurchaseCosmetics> self(this);
    const CarTyreData::TyreData& tyre = tyreList[static_cast<std::size_t>(_index)];
    // Held by value for the equip action, which runs after this reference into tyreList has gone
    // out of use.
    const CarTyreType type = tyre.tyreType;
    if (tyre.IsBought())
    {
        ShowPurchaseButtons(false);
        SetEquipAction(type != car->saveData->CurrentEquippedTyre(),
                       [self, type, _index]
                       {
                           MenuCarPurchaseCosmetics* menu = self.Get();
                           Car* current = CurrentCar();
                           if (menu == nullptr || current == nullptr || !current->saveData)
                               return;
                           const CarData& data = *current->saveData;
                           // All the wheel settings are passed together, so the saved rim,
                           // material and size go back in unchanged and only the tyre differs.
                           current->SetRimData(data.CurrentEquippedRim(), data.CurrentEquippedRimMaterial(),
                                               type, data.CurrentEquippedRimSize());
                           menu->UpdateTyreOptions();
                           // Selecting the tile again compares its type with the tyre now saved,
                           // which decides whether the equip button is still offered. It also
                           // replaces the action that is running, which is why the button's
                           // listener calls a copy.
                           menu->TyreOptionSelected(_index);
                           menu->UpdateTopBar();
                           if (Audio() != nullptr)
                               Audio()->PlayMenuEquip();
                       });
    }
    else
    {
        ShowPurchaseButtons(true);
        if (r->baseCurrencyPurchaseButton != nullptr)
            r->baseCurrencyPurchaseButton->InitButton(CurrencyType::BaseCurrency, tyre.baseCurrencyPrice);
        if (r->premiumCurrencyPurchaseButton != nullptr)
            r->premiumCurrencyPurchaseButton->InitButton(CurrencyType::PremiumCurrency,
                                                         tyre.premiumCurrencyPrice);
        SetEquipAction(false, {});
    }
    for (auto [button, coins] :
         {std::pair{r->baseCurrencyPurchaseButton, true}, std::pair{r->premiumCurrencyPurchaseButton, false}})
        if (button != nullptr)
            button->onPurchaseComplete = [self, tile, _index, coins = coins](bool _success)
            {
                if (MenuCarPurchaseCosmetics* menu = self.Get(); menu != nullptr && _success)
                    menu->PurchaseTyre(tile, coins, _index);
            };

    // Repaints all the tyre tiles, so the selected mark has to follow it.
    UpdateTyreOptions();
    tile->SetAsSelected(true, noBorder);
    const CarData& data = *car->saveData;
    if (CarController* garage = GarageCar())
        garage->SpawnWheels(data.CurrentEquippedRim(), data.CurrentEquippedRimMaterial(), type,
                            data.CurrentEquippedRimSize());
}

// ---- Buying and fitting

void MenuCarPurchaseCosmetics::PaintPurchaseOptionPurchaseOnClick(PaintPurchaseOption* _option,
                                                                  bool _usedCoins, int _id)
{
    Car* car = CurrentCar();
    if (_option == nullptr || car == nullptr || !car->saveData)
        return;
    car->saveData->SetCurrentEquippedColour(_option->hexColorForCar);
    if (CarPaints::PaintData* paint = PaintOfColour(_option->hexColorForCar))
        paint->SetIsUnlocked(true);
    PreviewColour(_option->hexColorForCar);
    ShowPurchaseButtons(false);
    SetShown(referenceScript->equipButton, false);
    // The tile just bought is the fitted one now; the one fitted before goes back to bought.
    if (const std::vector<CarPaints::PaintData>* paints = Paints())
        UpdatePaintOptions(*paints);
    _option->SetAsSelected(true, noBorder);
    UpdateTopBar();
    // Progress counts for purchases only; PaintOptionEquipOnClick has no such step, so refitting
    // an owned paint does not advance the mission.
    if (MissionsManager::Instance != nullptr)
        MissionsManager::Instance->UpdateMission(MissionsManager::MissionType::PaintPurchase, 1, true);
    LogPurchase("Paint", _id, _usedCoins);
}

// Saves the colour of an owned paint. No preview call is needed, since selecting the tile has
// already coloured the model.
void MenuCarPurchaseCosmetics::PaintOptionEquipOnClick(const std::vector<CarPaints::PaintData>& _paintsList,
                                                       PaintPurchaseOption* _option)
{
    Car* car = CurrentCar();
    if (_option == nullptr || car == nullptr || !car->saveData)
        return;
    car->saveData->SetCurrentEquippedColour(_option->hexColorForCar);
    if (CarPaints::PaintData* paint = PaintOfColour(_option->hexColorForCar))
        paint->SetIsUnlocked(true);
    ShowPurchaseButtons(false);
    SetShown(referenceScript->equipButton, false);
    UpdatePaintOptions(_paintsList);
    _option->SetAsSelected(true, noBorder);
    UpdateTopBar();
}

// Buys the rim in the size chosen at that moment and fits it at once with the Base tyre. The index
// is checked again because the callback may run well after the tile was selected.
void MenuCarPurchaseCosmetics::PurchaseRim(bool _usedCoins, int _rimIndex)
{
    Car* car = CurrentCar();
    if (car == nullptr || _rimIndex < 0 || _rimIndex >= static_cast<int>(rimsList.size()))
        return;
    SetShown(referenceScript->equipButton, false);
    ShowPurchaseButtons(false);
    // A reference, so PurchaseSize acts on the list entry itself and UpdateRimOptions sees the
    // change a few steps on.
    CarWheelsData::RimData& rim = rimsList[static_cast<std::size_t>(_rimIndex)];
    rim.PurchaseSize(currentSelectedRimSize);
    car->SetRimData(rim.type, rim.material, CarTyreType::Base, currentSelectedRimSize);
    UpdateRimOptions();
    UpdateTopBar();
    if (MissionsManager::Instance != nullptr)
        MissionsManager::Instance->UpdateMission(MissionsManager::MissionType::RimsPurchase, 1, true);
    // The size's log text takes the place of the type. Buying entry 4 with coins sends that text,
    // the value 4 and "Coins".
    LogPurchase(MiscHelper::RimSizeIndexToLogString(currentSelectedRimSize), _rimIndex, _usedCoins);
}

// Marks the tyre as bought and fits it on the current rim. Of _option only its presence matters:
// it decides whether the tile is selected again.
void MenuCarPurchaseCosmetics::PurchaseTyre(TyrePurchaseOption* _option, bool _usedCoins, int _tyreIndex)
{
    Car* car = CurrentCar();
    if (car == nullptr || !car->saveData || _tyreIndex < 0 || _tyreIndex >= static_cast<int>(tyreList.size()))
        return;
    SetShown(referenceScript->equipButton, false);
    ShowPurchaseButtons(false);
    CarTyreData::TyreData& tyre = tyreList[static_cast<std::size_t>(_tyreIndex)];
    // Has to come before the tiles are refreshed and the tile is selected again, as both read
    // IsBought to choose between price and equip.
    tyre.SetIsBought(true);
    const CarData& data = *car->saveData;
    car->SetRimData(data.CurrentEquippedRim(), data.CurrentEquippedRimMaterial(), tyre.tyreType,
                    data.CurrentEquippedRimSize());
    UpdateTyreOptions();
    if (_option != nullptr)
        TyreOptionSelected(_tyreIndex);
    UpdateTopBar();
    LogPurchase("Tyres", _tyreIndex, _usedCoins);
}

// Size can be changed only on aftermarket rims; on stock wheels the popup opens and the selected
// size stays as it was.
void MenuCarPurchaseCosmetics::RimSizeOnClick(int _size)
{
    PlayButton();
    const Car* car = CurrentCar();
    if (car != nullptr && car->saveData && HasAftermarketRim(*car->saveData))
        SetCarWheelsSize(_size, true);
    else
        ShowStockRimsPopup();
}

// Keeps four things in step: the remembered size, the wheels on the model, the look of the three
// size buttons and, when _save is set, the car's saved rim data.
void MenuCarPurchaseCosmetics::SetCarWheelsSize(int _size, bool _save)
{
    // Set before anything else and whether or not there is a model, because PurchaseRim and the
    // rim equip action take their size from here.
    currentSelectedRimSize = _size;
    if (CarController* garage = GarageCar())
        for (CarWheel* wheel : garage->currentSpawnedWheels)
            if (wheel != nullptr)
                wheel->SetSize(_size);
    CustomiseMenuRefs* r = referenceScript;
    const MenuSprites* sprites = MenuSprites::Instance;
    // The range check keeps the button code to the three known sizes. For size 1 the medium button
    // gets the selected sprites and the other two the unselected ones, for both the normal and the
    // pressed look.
    if (r != nullptr && sprites != nullptr && _size >= 0 && _size <= 2)
    {
        engine::Button* buttons[] = {r->smallRimButton, r->mediumRimButton, r->largeRimButton};
        engine::Image* images[] = {r->smallRimButtonImg, r->mediumRimButtonImg, r->largeRimButtonImg};
        for (int i = 0; i < 3; ++i)
        {
            const bool chosen = i == _size;
            if (images[i] != nullptr)
                images[i]->sprite = chosen ? sprites->selectedButtonSprite : sprites->unselectedButtonSprite;
            if (buttons[i] != nullptr)
                buttons[i]->spriteState.pressedSprite =
                    chosen ? sprites->selectedButtonPressedSprite : sprites->unselectedButtonPressedSprite;
        }
    }
    Car* car = CurrentCar();
    if (_save && car != nullptr && car->saveData)
    {
        const CarData& data = *car->saveData;
        // Writes the saved rim, material and tyre back unchanged, so the size is the only value
        // that differs.
        car->SetRimData(data.CurrentEquippedRim(), data.CurrentEquippedRimMaterial(),
                        data.CurrentEquippedTyre(), _size);
    }
}

// Exposes the layout prefab and the three tile templates, which must be set from outside before
// the first show. Lists, tiles and selection state are left out, as they are built at run time.
void MenuCarPurchaseCosmetics::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("paintPurchaseOptionPrefab", paintPurchaseOptionPrefab);
    _fields.Field("rimPurchaseOptionPrefab", rimPurchaseOptionPrefab);
    _fields.Field("tyrePurchaseOptionPrefab", tyrePurchaseOptionPrefab);
}
