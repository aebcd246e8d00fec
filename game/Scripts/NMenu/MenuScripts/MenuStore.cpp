/*
 * Runs the nitro store: it shows gem prices, sells charges for the player's current car and
 * scrolls between store sections. OnLoad fills prices and binds buttons once per layout, while
 * ContinueShow applies what can change between visits. Each purchase button goes through BuyNitro,
 * which takes gems only when there is a car to receive the charges. Scrolling runs as a coroutine
 * guarded by menuScrolling, and the scroll position in turn decides which tab looks selected.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuStore.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/StoreMenuRefs.h"

static engine::ComponentRegistration<MenuStore> registration("MenuStore");

namespace
{
using MenuWidgets::Bind;
} // namespace

void MenuStore::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<StoreMenuRefs*>(_holder);
            if (referenceScript)
                OnLoad();
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuStore::OnLoad()
{
    StoreMenuRefs& refs = *referenceScript;
    // Price labels and packs are matched by index, so this array must keep the order of nitroPacks
    // and be at least as long.
    engine::Text* prices[] = {refs.nitro0PriceText, refs.nitro1PriceText, refs.nitro2PriceText,
                              refs.nitro3PriceText};
    for (std::size_t i = 0; i < nitroPacks.size(); ++i)
        if (prices[i])
            prices[i]->SetText("<sprite name=\"Gem\">" + std::to_string(nitroPacks[i].gems));
    Bind(refs.backButton, [this] { OnBackButtonPressed(); });
    Bind(refs.nitroButton, [this] { NitroOnClick(); });
    Bind(refs.nitro0PurchaseButton, [this] { Nitro0OnClick(); });
    Bind(refs.nitro1PurchaseButton, [this] { Nitro1OnClick(); });
    Bind(refs.nitro2PurchaseButton, [this] { Nitro2OnClick(); });
    Bind(refs.nitro3PurchaseButton, [this] { Nitro3OnClick(); });
    if (refs.mainScroll)
        refs.mainScroll->onValueChanged.Add([this](engine::Vector2 _position)
                                            { OnScrollScrolled(_position); });
}

void MenuStore::ContinueShow(bool _animate)
{
    // Read at every opening: with unlimited nitro active, the packs have nothing to offer and
    // their panel is hidden.
    const bool unlimited = NitroManager::Instance && NitroManager::Instance->UnlimitedNitroActive;
    if (referenceScript->nitroPanel)
        referenceScript->nitroPanel->SetActive(!unlimited);
    LogPageView("StoreMenu");
    IMenu::Show(_animate);
    if (MenuManager::Instance && MenuManager::Instance->topInfoBar)
        MenuManager::Instance->topInfoBar->DisableTopButtons(false, true);
}

// Stopping the routine midway means it never reaches the line that clears menuScrolling. Without
// the reset here, ScrollMenu would ignore every later request.
void MenuStore::Hide()
{
    StopCoroutine(scrollRoutine);
    scrollRoutine = {};
    menuScrolling = false;
    IMenu::Hide();
}

// The index must be a valid pack; the button handlers pass 0 to 3. Charges are added to what the
// car already has, so a car with 3 that gets a pack of 10 ends with 13.
void MenuStore::BuyNitro(int _pack)
{
    const NitroPack& pack = nitroPacks[static_cast<std::size_t>(_pack)];
    CarsManager* cars = CarsManager::Instance;
    Car* car = cars ? cars->playerCurrentCar : nullptr;
    // Without a current car there is nothing to put the charges in; take no gems for them.
    if (!car || !car->saveData)
        return;
    // A failed purchase returns here, before any charges are granted.
    if (!MiscHelper::TryAndBuy(AffordCheckType::Gems, pack.gems))
        return;
    car->saveData->SetCurrentNitroAmount(car->saveData->CurrentNitroAmount() + pack.charges);
}

void MenuStore::Nitro0OnClick()
{
    BuyNitro(0);
}

void MenuStore::Nitro1OnClick()
{
    BuyNitro(1);
}

void MenuStore::Nitro2OnClick()
{
    BuyNitro(2);
}

void MenuStore::Nitro3OnClick()
{
    BuyNitro(3);
}

void MenuStore::NitroOnClick()
{
    ScrollMenu(nitroTabPosition);
}

// Requests made during a scroll are dropped, not queued, so two routines never pull on the same
// scroll view.
void MenuStore::ScrollMenu(float _targetPos)
{
    if (menuScrolling || !referenceScript || !referenceScript->mainScroll)
        return;
    if (referenceScript->mainScroll->horizontalNormalizedPosition() == _targetPos)
        return;
    // Set before the routine starts, because the routine clears it at its end. Setting it
    // afterwards could leave it stuck if the routine finished at once.
    menuScrolling = true;
    scrollRoutine = StartCoroutine(ScrollRoutine(_targetPos));
}

// Moves at constant speed from the current position to the target in about 0.2 seconds, whatever
// the distance. From 0.2 to 1.0, the view stands at 0.6 when t is 0.5.
engine::Coroutine MenuStore::ScrollRoutine(float _targetPos)
{
    engine::ScrollRect* scroll = referenceScript->mainScroll;
    const float start = scroll->horizontalNormalizedPosition();
    float t = 0.0f;
    while (t < 1.0f)
    {
        scroll->SetHorizontalNormalizedPosition(start + std::min(1.0f, t) * (_targetPos - start));
        // Scaling by frame time keeps the duration the same at any frame rate: a frame of 0.02
        // seconds moves t on by 0.1.
        t += 5.0f * TempData::deltaTime;
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing the step where t reaches 1, so the exact target is set here.
    scroll->SetHorizontalNormalizedPosition(_targetPos);
    menuScrolling = false;
}

// Upper bounds are exclusive: 0.5 gives tab 1, 0.94 already gives tab 3, and 1.0 or more gives tab
// 4. Positions below zero count as tab 0.
int MenuStore::TabAt(float _position)
{
    if (_position < 0.14f)
        return 0;
    if (_position < 0.54f)
        return 1;
    if (_position < 0.94f)
        return 2;
    if (_position < 1.0f)
        return 3;
    return 4;
}

// Only the horizontal position matters for the tabs.
void MenuStore::OnScrollScrolled(engine::Vector2 _newPos)
{
    ToggleSelected(TabAt(_newPos.x));
}

// The two looks are always set to opposite states. Any tab other than the nitro one simply leaves
// nitro deselected.
void MenuStore::ToggleSelected(int _tabNumber)
{
    if (!referenceScript)
        return;
    if (referenceScript->nitroSelected)
        referenceScript->nitroSelected->SetActive(_tabNumber == nitroTab);
    if (referenceScript->nitroDeselected)
        referenceScript->nitroDeselected->SetActive(_tabNumber != nitroTab);
}

void MenuStore::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
