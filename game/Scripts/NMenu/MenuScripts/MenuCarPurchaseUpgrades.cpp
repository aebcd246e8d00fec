/*
 * Sells stage upgrades for the player's current car through a carousel of three panels. All stages
 * of the six kinds lie on one ring of positions: the middle panel shows currentPosition and the
 * outer two its neighbours. SetMenuUpForType jumps to a kind, while MoveNext and MovePrevious
 * rotate the panel list one position and finish in FinishMove. PurchaseUpgrade takes payment, then
 * either fits the stage at once or hands it to UpgradeTimerManager, whose delivery event returns
 * through OnUpgradeDelivered. The swiping flag keeps moves from overlapping, and the fitted stage
 * is read afresh from the car's save data.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"

#include <algorithm>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseUI.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuComponents/UpgradePanel.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/ReferenceScripts/UpgradesMenuRefs.h"
#include "game/Scripts/Utility/InputManager.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

static engine::ComponentRegistration<MenuCarPurchaseUpgrades> registration("MenuCarPurchaseUpgrades");

namespace
{
using Kind = UpgradePurchaseType;
using Setting = UpgradePanel::PanelSetting;

// The kinds in ring order. BasePosition, GetAdjacentType and the rows in SetSelectedBottomObject
// all depend on this order, so a change here has to be carried into them.
constexpr Kind ringOrder[] = {Kind::Engine, Kind::Turbo, Kind::Intake,
                              Kind::Nitro,  Kind::Body,  Kind::Transmission};

// Values outside 2 to 6 count as Engine, so every switch on the result can use its default branch
// for Engine and an unset kind still selects something valid.
Kind Normalised(Kind _type)
{
    return static_cast<int>(_type) >= 2 && static_cast<int>(_type) <= 6 ? _type : Kind::Engine;
}

Car* CurrentCar()
{
    return CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
}

// The tutorial step as a number, so that steps can be compared with < and >. This makes the order
// of the TutorialStep enumerators matter to this menu.
int Step()
{
    return static_cast<int>(TutorialManager::CurrentTutorialStep);
}

void PlayButton()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayButtonPress();
}

void SetPosition(UpgradePanel* _panel, engine::Vector3 _position)
{
    _panel->transform()->SetLocalPosition(_position);
}

engine::Vector3 PositionOf(UpgradePanel* _panel)
{
    return _panel->transform()->localPosition();
}

bool UnlimitedNitro()
{
    return NitroManager::Instance != nullptr && NitroManager::Instance->UnlimitedNitroActive;
}
} // namespace

// Stages count from zero, so nitro holds three ring positions (0 to 2) and every other kind five
// (0 to 4).
int MenuCarPurchaseUpgrades::LastStage(UpgradePurchaseType _type)
{
    return Normalised(_type) == Kind::Nitro ? 2 : 4;
}

// The first ring position of each kind, a running sum of the stage counts before it: five each for
// engine, turbo and intake give 15 for nitro, nitro's three give 18 for body, and body's five give
// 23 for transmission. A change to LastStage or ringOrder shifts these numbers and the length of
// the ring.
int MenuCarPurchaseUpgrades::BasePosition(UpgradePurchaseType _type)
{
    switch (Normalised(_type))
    {
    case Kind::Turbo:
        return 5;
    case Kind::Intake:
        return 10;
    case Kind::Nitro:
        return 15;
    case Kind::Body:
        return 18;
    case Kind::Transmission:
        return 23;
    default:
        return 0;
    }
}

UpgradePurchaseType MenuCarPurchaseUpgrades::GetAdjacentType(UpgradePurchaseType _type, bool _next)
{
    const Kind kind = Normalised(_type);
    const int count = static_cast<int>(std::size(ringOrder));
    int index = 0;
    for (int i = 0; i < count; ++i)
        if (ringOrder[i] == kind)
            index = i;
    // Stepping back adds count - 1 instead of subtracting one, which keeps the operand of % from
    // going negative: from Engine, (0 + 5) % 6 is 5, Transmission.
    return ringOrder[(index + (_next ? 1 : count - 1)) % count];
}

// The inverse of BasePosition plus stage. It searches from the highest base down, so the first
// base not above the position is the right kind: 17 is below 23 and 18 but not below 15, which
// gives nitro stage 2. A position off the ring falls back to the first engine stage.
std::pair<UpgradePurchaseType, int> MenuCarPurchaseUpgrades::GetUpgradeFromPosition(int _position)
{
    if (_position < 0 || _position >= ringSize)
        return {Kind::Engine, 0};
    for (int i = static_cast<int>(std::size(ringOrder)) - 1; i >= 0; --i)
        if (_position >= BasePosition(ringOrder[i]))
            return {ringOrder[i], _position - BasePosition(ringOrder[i])};
    return {Kind::Engine, 0};
}

// How long a coin purchase of a late stage takes to arrive, by the tier of the car. Tiers without
// a case of their own get 20 minutes.
int MenuCarPurchaseUpgrades::DeliveryMinutes(CarTiers _tier)
{
    switch (_tier)
    {
    case CarTiers::Tier2:
        return 45;
    case CarTiers::Tier3:
        return 90;
    case CarTiers::Tier4:
        return 180;
    case CarTiers::Tier5:
        return 360;
    default:
        return 20;
    }
}

// The zero-based stage the car has fitted. Without a car or save data it is -1, and since callers
// add one to find the next stage, that reads as a car whose first stage is still to be bought.
int MenuCarPurchaseUpgrades::GetSavedUpgradeTierFromType(UpgradePurchaseType _type) const
{
    const Car* car = CurrentCar();
    if (car == nullptr || !car->saveData)
        return -1;
    const CarData& data = *car->saveData;
    switch (Normalised(_type))
    {
    case Kind::Turbo:
        return data.TurboUpgradeTier();
    case Kind::Intake:
        return data.IntakeUpgradeTier();
    case Kind::Nitro:
        return data.NitroUpgradeTier();
    case Kind::Body:
        return data.BodyUpgradeTier();
    case Kind::Transmission:
        return data.TransmissionUpgradeTier();
    default:
        return data.EngineUpgradeTier();
    }
}

// Moves only the index; the panels keep what they show until something sets them up again. The
// level is zero-based, so turbo level 2 becomes 5 + 2 = 7.
void MenuCarPurchaseUpgrades::SetPositionFromUpgrade(UpgradePurchaseType _upgradeType, int _upgradeLevel)
{
    currentPosition = BasePosition(_upgradeType) + _upgradeLevel;
}

// Points into the car manager's upgrade data, or is null when there is no current car or no data
// for its tier. CarsManager::Instance needs no check of its own, because CurrentCar returns a car
// only when the manager exists.
const std::vector<CarUpgradeLevel>* MenuCarPurchaseUpgrades::StageList(UpgradePurchaseType _type) const
{
    const Car* car = CurrentCar();
    const CarUpgradeData* data =
        car != nullptr ? CarsManager::Instance->GetCarUpgradeData(car->tier) : nullptr;
    return data != nullptr ? &data->GetUpgradeListFromType(_type) : nullptr;
}

// Compares the coin price of the next unfitted stage of each kind. A kind with nothing left to
// sell is passed over, the strict comparison lets the earlier kind win a tie, and Engine is the
// answer when no kind has anything to offer.
UpgradePurchaseType MenuCarPurchaseUpgrades::GetCheapestAvailableUpgrade() const
{
    auto nextPrice = [this](Kind _kind, int& _price)
    {
        const int next = GetSavedUpgradeTierFromType(_kind) + 1;
        // The third nitro position is never for sale here.
        const int lastBuyable = _kind == Kind::Nitro ? nitroTopStage - 1 : LastStage(_kind);
        const std::vector<CarUpgradeLevel>* list = StageList(_kind);
        if (next < 0 || next > lastBuyable || list == nullptr || next >= static_cast<int>(list->size()))
            return false;
        _price = (*list)[static_cast<std::size_t>(next)].baseCurrencyPrice;
        return true;
    };
    Kind best = Kind::Engine;
    int bestPrice = 100000;
    // The result can be ignored: when engine has no stage to sell, nextPrice leaves its argument
    // alone and the starting figure remains the one to beat.
    nextPrice(Kind::Engine, bestPrice);
    for (Kind kind : {Kind::Turbo, Kind::Intake, Kind::Nitro, Kind::Body, Kind::Transmission})
    {
        int price = 0;
        if (nextPrice(kind, price) && price < bestPrice)
        {
            bestPrice = price;
            best = kind;
        }
    }
    return best;
}

void MenuCarPurchaseUpgrades::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<UpgradesMenuRefs*>(_holder);
            if (referenceScript == nullptr)
                return false;
            // The other methods index panels 0 to 2 and dereference them without checking. A
            // layout that fails this test is therefore refused, and referenceScript is cleared
            // again so that their null checks on it stop them.
            if (referenceScript->upgradePanels.size() != 3 ||
                std::count(referenceScript->upgradePanels.begin(), referenceScript->upgradePanels.end(),
                           nullptr) > 0)
            {
                engine::Debug::LogError("UpgradesMenuRefs: the layout needs exactly three upgrade panels");
                referenceScript = nullptr;
                return false;
            }
            OnLayoutBuilt();
            return true;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuCarPurchaseUpgrades::OnLayoutBuilt()
{
    // The callbacks hold a handle, not a bare this, and look the menu up on every call, so an
    // event that fires after the menu is gone does nothing.
    engine::Handle<MenuCarPurchaseUpgrades> self(this);
    auto wire = [self](engine::Button* _button, std::function<void(MenuCarPurchaseUpgrades&)> _action)
    {
        if (_button != nullptr)
            _button->onClick.Add(
                [self, _action]
                {
                    if (MenuCarPurchaseUpgrades* menu = self.Get())
                        _action(*menu);
                });
    };
    if (InputManager::Instance != nullptr)
        InputManager::Instance->TouchSwipe.Add(
            [self](engine::Object* _obj, Swipe::SwipeDirection _direction)
            {
                if (MenuCarPurchaseUpgrades* menu = self.Get())
                    menu->HandleSwipe(_obj, _direction);
            },
            this);
    UpgradesMenuRefs* r = referenceScript;
    wire(r->backButton, [](MenuCarPurchaseUpgrades& _m) { _m.BackOnClick(); });
    wire(r->engineButton, [](MenuCarPurchaseUpgrades& _m) { _m.EnginesOnClick(); });
    wire(r->turboButton, [](MenuCarPurchaseUpgrades& _m) { _m.TurboOnClick(); });
    wire(r->intakeButton, [](MenuCarPurchaseUpgrades& _m) { _m.IntakeOnClick(); });
    wire(r->nitroButton, [](MenuCarPurchaseUpgrades& _m) { _m.NitroOnClick(); });
    wire(r->bodyButton, [](MenuCarPurchaseUpgrades& _m) { _m.BodyOnClick(); });
    wire(r->transmissionButton, [](MenuCarPurchaseUpgrades& _m) { _m.TransmissionOnClick(); });
    // A swipe to the right brings the previous position in, like the left arrow.
    wire(r->leftButton,
         [](MenuCarPurchaseUpgrades& _m) { _m.HandleSwipe(nullptr, Swipe::SwipeDirection::Right); });
    wire(r->rightButton,
         [](MenuCarPurchaseUpgrades& _m) { _m.HandleSwipe(nullptr, Swipe::SwipeDirection::Left); });

    // A delivery is passed on even while the menu is hidden, because the stage pips must be
    // brought up to date either way. The other two events only redraw what is on screen and are
    // dropped when the panel is not showing.
    if (UpgradeTimerManager* timers = UpgradeTimerManager::Instance)
    {
        timers->onUpgradeDelivered.Add(
            [self](UpgradePurchaseType _type, int _stage)
            {
                if (MenuCarPurchaseUpgrades* menu = self.Get())
                    menu->OnUpgradeDelivered(_type, _stage);
            },
            this);
        timers->onSetMenuUpForType.Add(
            [self](UpgradePurchaseType _type)
            {
                if (MenuCarPurchaseUpgrades* menu = self.Get(); menu != nullptr && menu->IsPanelShowing())
                    menu->SetMenuUpForType(_type);
            },
            this);
        timers->onStatsChanged.Add(
            [self]
            {
                if (MenuCarPurchaseUpgrades* menu = self.Get(); menu != nullptr && menu->IsPanelShowing())
                    menu->UpdateStatsBar(false);
            },
            this);
    }
}

void MenuCarPurchaseUpgrades::OnUpgradeDelivered(UpgradePurchaseType _type, int _stage)
{
    UpdateTracker(_type);
    if (!IsPanelShowing())
        return;
    UpdateStatsBar(true);
    // The delivery names no car: one for another car leaves the current car's stage where it is, and
    // must not be drawn as fitted.
    if (GetSavedUpgradeTierFromType(_type) != _stage)
        return;
    UpdatePanelsForUpgrade(_type, _stage);
}

// The stats section may still have to load, in which case the rest of the opening waits for its
// callback. Anything that draws stats belongs in FinishShow, which runs on both paths.
void MenuCarPurchaseUpgrades::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
    LogPageView("UpgradesMenu");
    StartCoroutine(EnableInput());
    UpdateAllTrackers();
    if (carPurchaseUIElements != nullptr && !carPurchaseUIElements->IsLoaded())
    {
        engine::Handle<MenuCarPurchaseUpgrades> self(this);
        carPurchaseUIElements->InitialiseStatsSection(
            [self]
            {
                if (MenuCarPurchaseUpgrades* menu = self.Get())
                    menu->FinishShow();
            });
    }
    else
        FinishShow();
}

// The second half of opening. The tutorial step takes precedence; otherwise a fresh visit opens on
// the cheapest upgrade, and a return with savePosition set leaves the panels as they were.
void MenuCarPurchaseUpgrades::FinishShow()
{
    if (carPurchaseUIElements != nullptr)
    {
        carPurchaseUIElements->ToggleStatsBar(true, true);
        carPurchaseUIElements->UpdateBaseCarStats(CurrentCar());
    }
    if (CurrentCar() == nullptr)
    {
        // Nothing to fit stages to before the first car is bought.
        engine::Debug::LogWarning("MenuCarPurchaseUpgrades: no current car; the ring is not set up");
        return;
    }
    if (TutorialManager::CurrentTutorialStep == TutorialStep::UpgradesClicked)
        SetUpTutorial();
    else if (!savePosition)
    {
        SetMenuUpForType(GetCheapestAvailableUpgrade());
        if (NotificationsManager::Instance != nullptr)
            NotificationsManager::Instance->UpdateNotifications(
                NotificationsManager::NotificationType::Upgrades);
    }
    // From here on, reopening keeps the player's place until BackOnClick clears the flag. The
    // early return for a missing car skips this line, so that visit does not count as having set
    // up the ring.
    savePosition = true;
}

// Puts the first nitro purchase in front of the player and locks the back and kind buttons. They
// are freed by the coin callback made in SetupPanel once the tutorial moves on. The arrows are not
// among the locked buttons, since HandleSwipe has its own tutorial check.
void MenuCarPurchaseUpgrades::SetUpTutorial()
{
    SetMenuUpForType(Kind::Nitro);
    SetMenuInteractable(false);
    MenuOnboarding* overlay =
        TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
    UpgradePanel* middle = referenceScript->upgradePanels[1];
    engine::Button* buy = middle->purchaseButtonCoins;
    if (overlay == nullptr || buy == nullptr)
        return;
    overlay->DisplayOnboardingSmall("Buy Nitro Stage 1 to give your car a boost",
                                    buy->transform()->position(), MenuOnboarding::PopupPosition::Above, false,
                                    {}, false);
    overlay->ShowTapHand(buy, engine::Vector2{0.0f, -50.0f});
    overlay->ShowCircle(middle, true, false);
}

void MenuCarPurchaseUpgrades::SetMenuInteractable(bool _interactable)
{
    UpgradesMenuRefs* r = referenceScript;
    for (engine::Button* button : {r->backButton, r->engineButton, r->turboButton, r->intakeButton,
                                   r->nitroButton, r->bodyButton, r->transmissionButton})
        if (button != nullptr)
            button->SetInteractable(_interactable);
    for (TransparencyHandler* handler : r->transparencyHandlers)
        if (handler != nullptr)
            handler->ToggleTransparency(!_interactable, 0.25f);
}

// Hide clears this flag, and it comes back one second after the menu opens.
engine::Coroutine MenuCarPurchaseUpgrades::EnableInput()
{
    co_await TempData::waitOneSecond;
    if (InputManager::Instance != nullptr)
        InputManager::Instance->CanUseInputManager = true;
}

// Besides closing the menu, this takes down the stats bar and the upgrade preview, which belong to
// the separate stats component, and stops the timer of each panel.
void MenuCarPurchaseUpgrades::Hide()
{
    if (InputManager::Instance != nullptr)
        InputManager::Instance->CanUseInputManager = false;
    if (carPurchaseUIElements != nullptr)
        carPurchaseUIElements->ToggleStatsBar(false, true);
    IMenu::Hide();
    if (carPurchaseUIElements != nullptr)
        carPurchaseUIElements->HideUpgradeCarStats();
    if (referenceScript != nullptr)
        for (UpgradePanel* panel : referenceScript->upgradePanels)
            panel->StopTimer();
}

// The system back action is ignored until the tutorial is complete, so the player cannot leave a
// guided step that way.
void MenuCarPurchaseUpgrades::OnBackButtonPressed()
{
    if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete)
        IMenu::OnBackButtonPressed();
}

void MenuCarPurchaseUpgrades::BackOnClick()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuBack();
    // Leaving through this button forgets the place in the ring, so the next visit opens on the
    // cheapest upgrade again.
    savePosition = false;
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->ClearToMainMenu();
}

void MenuCarPurchaseUpgrades::KindOnClick(UpgradePurchaseType _type)
{
    PlayButton();
    SetMenuUpForType(_type);
    UpdateNotifications(_type);
}

// Marks the badge of one kind as seen. The switch picks the badge together with its dismissed
// flag, and the flag is set only if the badge is actually showing; otherwise merely browsing past
// a kind would dismiss a notice that had not appeared yet.
void MenuCarPurchaseUpgrades::UpdateNotifications(UpgradePurchaseType _type)
{
    NotificationsManager* notifications = NotificationsManager::Instance;
    if (notifications == nullptr || referenceScript == nullptr)
        return;
    UpgradesMenuRefs* r = referenceScript;
    engine::GameObject* badge = nullptr;
    bool* dismissed = nullptr;
    switch (Normalised(_type))
    {
    case Kind::Turbo:
        badge = r->turboNotification;
        dismissed = &notifications->turboDismissed;
        break;
    case Kind::Intake:
        badge = r->intakeNotification;
        dismissed = &notifications->intakeDismissed;
        break;
    case Kind::Nitro:
        badge = r->nitroNotification;
        dismissed = &notifications->nitroDismissed;
        break;
    case Kind::Body:
        badge = r->bodyNotification;
        dismissed = &notifications->bodyDismissed;
        break;
    case Kind::Transmission:
        badge = r->transmissionNotification;
        dismissed = &notifications->transmissionDismission;
        break;
    default:
        badge = r->engineNotification;
        dismissed = &notifications->enginesDismissed;
        break;
    }
    if (badge == nullptr || !badge->activeSelf())
        return;
    *dismissed = true;
    notifications->UpdateNotifications(NotificationsManager::NotificationType::Upgrades);
}

// Asks the next SetMenuUpForType to open on a given stage instead of the one it is told. The tier
// counts from one and is stored from zero, so 3 is kept as 2. A tier of 0 or less is stored as a
// negative number, which means no override.
void MenuCarPurchaseUpgrades::OverrideShownPanel(UpgradePurchaseType _type, int _tier)
{
    shownTypeOverride = _type;
    shownTypeTierOverride = _tier - 1;
}

// Jumps the carousel to a kind without animation. The stage shown is the one after the fitted
// stage, unless an override is waiting; an override replaces the kind as well and is used up here.
// With turbo stage 0 fitted, the middle shows stage 1 at position 5 + 1 = 6, between positions 5
// and 7.
void MenuCarPurchaseUpgrades::SetMenuUpForType(UpgradePurchaseType _type)
{
    if (referenceScript == nullptr || CurrentCar() == nullptr)
        return;
    Kind kind = Normalised(_type);
    int shown = 0;
    if (shownTypeTierOverride >= 0)
    {
        kind = Normalised(shownTypeOverride);
        shown = shownTypeTierOverride;
        shownTypeOverride = Kind::None;
        shownTypeTierOverride = -1;
    }
    else
        shown = GetSavedUpgradeTierFromType(kind) + 1;
    const int fitted = GetSavedUpgradeTierFromType(kind);
    const int last = LastStage(kind);
    // An override past the kind's last stage shows the last one.
    shown = std::clamp(shown, 0, last);

    int position = 0;
    // Every stage is fitted, so the middle panel shows the last one as equipped, with no purchase
    // callbacks, whatever stage was asked for. Intake then stands at 10 + 4 = 14, and its right
    // neighbour is nitro's first stage.
    if (fitted + 1 > last)
    {
        referenceScript->upgradePanels[1]->SetUpPanel(kind, last, 0, Setting::Equipped);
        UpdateStatsBar(true);
        position = BasePosition(kind) + last;
    }
    else
    {
        SetupPanel(kind, shown, fitted, 1);
        position = BasePosition(kind) + shown;
    }
    currentPosition = position;
    // ringSize is added before the modulo because position may be 0: in C++ -1 % n stays -1, which
    // would show the first engine stage instead of the far end of the ring.
    SetupPanelForPosition((position + ringSize - 1) % ringSize, 0);
    SetupPanelForPosition((position + 1) % ringSize, 2);

    const bool premium = Step() > static_cast<int>(TutorialStep::GoalsViewed);
    for (UpgradePanel* panel : referenceScript->upgradePanels)
        panel->TogglePremiumButton(premium);
    SetSelectedBottomObject(kind);
    SetStatsSectionHeader();
}

void MenuCarPurchaseUpgrades::SetupPanelForPosition(int _position, int _panelID)
{
    const auto [kind, stage] = GetUpgradeFromPosition(_position);
    SetupPanel(kind, stage, GetSavedUpgradeTierFromType(kind), _panelID);
}

// Fills one panel (0 left, 1 middle, 2 right) with a stage and its purchase callbacks. The fitted
// stage comes in as an argument so that the caller can describe the state it wants drawn. Only the
// middle panel touches the stats preview and the bottom row; a side panel that later slides into
// the middle gets that work from FinishMove.
void MenuCarPurchaseUpgrades::SetupPanel(UpgradePurchaseType _type, int _tier, int _currentUpgradedTier,
                                         int _panelID)
{
    if (referenceScript == nullptr)
        return;
    const bool middle = _panelID == 1;
    if (middle)
    {
        UpdateStatsBar(true);
        SetSelectedBottomObject(_type);
    }
    Car* car = CurrentCar();
    const std::vector<CarUpgradeLevel>* list = StageList(_type);
    if (car == nullptr || list == nullptr)
        return;

    // The setting follows from the distance to the fitted stage. With stage 1 fitted, stage 0 is
    // purchased, 1 equipped, 2 for sale or on its way, and 3 and above locked. The top nitro stage
    // has to be tested first, because the rule for the next stage would otherwise put it on sale.
    Setting setting = Setting::Locked;
    if (_type == Kind::Nitro && _tier == nitroTopStage)
        setting = _currentUpgradedTier >= nitroTopStage - 1 ? Setting::NitroTopped : Setting::Locked;
    else if (_tier < _currentUpgradedTier)
        setting = Setting::Purchased;
    else if (_tier == _currentUpgradedTier)
        setting = Setting::Equipped;
    else if (_tier == _currentUpgradedTier + 1)
    {
        const UpgradeTimerManager* timers = UpgradeTimerManager::Instance;
        if (timers != nullptr && timers->IsUpgradeInProgress(_type, car->carType))
            setting = Setting::Importing;
        else
        {
            setting = Setting::Unlocked;
            if (middle && carPurchaseUIElements != nullptr && _tier < static_cast<int>(list->size()))
                carPurchaseUIElements->UpdateUpgradeCarStats((*list)[static_cast<std::size_t>(_tier)]);
        }
    }

    // The callbacks run long after this call, so they carry their own copy of the stage list and
    // the stage as it is now. PurchaseUpgrade checks that stage against the car again when the
    // button is pressed.
    engine::Handle<MenuCarPurchaseUpgrades> self(this);
    std::vector<CarUpgradeLevel> stages = *list;
    auto coins = [self, stages, _type, _tier]
    {
        if (MenuCarPurchaseUpgrades* menu = self.Get())
            menu->PurchaseUpgrade(stages, _type, _tier, true);
        // Whatever the purchase came to: the tutorial's first upgrade frees the buttons it locked.
        if (TutorialManager::Instance != nullptr &&
            TutorialManager::Instance->CheckAndProgress(TutorialStep::UpgradesClicked))
            if (MenuCarPurchaseUpgrades* menu = self.Get())
                menu->SetMenuInteractable(true);
    };
    auto gems = [self, stages, _type, _tier]
    {
        if (MenuCarPurchaseUpgrades* menu = self.Get())
            menu->PurchaseUpgrade(stages, _type, _tier, false);
    };
    referenceScript->upgradePanels[static_cast<std::size_t>(_panelID)]->SetUpPanel(
        _type, _tier, _currentUpgradedTier, setting, coins, gems);
}

// Every check that can refuse the sale comes before the payment, so once the currency is taken the
// stage is either fitted or put on order.
void MenuCarPurchaseUpgrades::PurchaseUpgrade(const std::vector<CarUpgradeLevel>& _upgradeList,
                                              UpgradePurchaseType _type, int _id, bool _usedCoins)
{
    Car* car = CurrentCar();
    if (car == nullptr || _id < 0 || _id >= static_cast<int>(_upgradeList.size()) ||
        (_type == Kind::Nitro && _id >= nitroTopStage))
    {
        engine::Debug::LogError("MenuCarPurchaseUpgrades: no stage to sell there");
        return;
    }
    // A stage the car already has, or one that is on its way, is never sold twice.
    const UpgradeTimerManager* timers = UpgradeTimerManager::Instance;
    if (_id != GetSavedUpgradeTierFromType(_type) + 1 ||
        (timers != nullptr && timers->IsUpgradeInProgress(_type, car->carType)))
        return;

    const CarUpgradeLevel& level = _upgradeList[static_cast<std::size_t>(_id)];
    const bool paid = _usedCoins ? MiscHelper::TryAndBuy(AffordCheckType::Coins, level.baseCurrencyPrice)
                                 : MiscHelper::TryAndBuy(AffordCheckType::Gems, level.premiumCurrencyPrice);
    if (!paid)
    {
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayMenuError();
        return;
    }

    // With coins, the fourth stage onwards is delivered later; gems fit any stage at once. A tier
    // 3 car whose stage 3 is bought with coins waits 90 minutes.
    if (_usedCoins && _id >= 3)
    {
        UpgradeTimerManager::UpgradeTimer timer;
        timer.carType = car->carType;
        timer.carCategory = car->category;
        timer.upgradeType = _type;
        timer.upgradeLevel = _id;
        timer.finishTime =
            engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(DeliveryMinutes(car->tier));
        if (UpgradeTimerManager::Instance != nullptr)
            UpgradeTimerManager::Instance->AddNewTimer(timer);
        // The stage is not fitted yet, so _id - 1 is passed as the fitted one. That makes this the
        // next stage, and the timer added just above turns it from unlocked into importing; drawn
        // before the timer, it would still look for sale.
        SetupPanel(_type, _id, _id - 1, 1);
    }
    else
    {
        // This must come first: the tracker and the panels below read the fitted stage back from
        // the car.
        car->UpgradeCar(_upgradeList, _type);
        UpdateStatsBar(true);
        UpdateTracker(_type);
        if (MenuManager::Instance != nullptr && MenuManager::Instance->topInfoBar != nullptr)
            MenuManager::Instance->topInfoBar->UpdateInfo();
        UpdatePanelsForUpgrade(_type, _id);
        UpdateStatsBar(false);
        // The purchase changed the balance, and the pips of the other kinds show whether their
        // next stage can be afforded.
        UpdateAllTrackers();
    }

    // The stage is logged from zero, and one bought with a delivery is logged now, at payment, not
    // when it arrives.
    QMFirebaseManager::Analytics().LogEvent(
        "PurchaseUpgrade", {QMAnalyticsParameter("type", std::string(engine::EnumToString(_type))),
                            QMAnalyticsParameter("value", _id),
                            QMAnalyticsParameter("currency", _usedCoins ? "Coins" : "Gems")});
    QMFirebaseManager::Analytics().LogEvent("CarRank", "value", static_cast<int>(car->upgradedTierRating));
}

// Draws a newly fitted stage in the middle and what follows it on the right. After a kind's last
// stage, the right panel takes the first stage of the next kind and the carousel stays put: engine
// stage 4 is followed by turbo stage 0. Otherwise it moves on by itself to the next stage.
void MenuCarPurchaseUpgrades::UpdatePanelsForUpgrade(UpgradePurchaseType _type, int _upgradeTier)
{
    if (referenceScript == nullptr)
        return;
    SetupPanel(_type, _upgradeTier, _upgradeTier, 1);
    if (_upgradeTier + 1 > LastStage(_type))
    {
        const Kind next = GetAdjacentType(_type, true);
        SetupPanel(next, 0, GetSavedUpgradeTierFromType(next), 2);
        return;
    }
    SetupPanel(_type, _upgradeTier + 1, _upgradeTier, 2);
    StartCoroutine(AutoAdvance());
}

// Leaves the equipped panel in view for half a second, with swiping set so that no other move can
// start. The flag must be lowered again before MoveNext, which returns at once when it finds it
// set.
engine::Coroutine MenuCarPurchaseUpgrades::AutoAdvance()
{
    swiping = true;
    co_await TempData::waitZeroPointFiveSeconds;
    swiping = false;
    co_await MoveNext();
}

// The two modes do different jobs: true only hides the upgrade preview, and false only redraws the
// base stats. Neither implies the other, which is why a purchase calls both.
void MenuCarPurchaseUpgrades::UpdateStatsBar(bool _clear)
{
    if (carPurchaseUIElements == nullptr)
        return;
    if (_clear)
        carPurchaseUIElements->HideUpgradeCarStats();
    else
        carPurchaseUIElements->UpdateBaseCarStats(CurrentCar());
}

// Serves touch swipes and the arrow buttons alike, so the object argument goes unused. A swipe to
// the left moves forward along the ring. Nothing happens while the panel is not visible or before
// the tutorial reaches ThirdRaceWon.
void MenuCarPurchaseUpgrades::HandleSwipe(engine::Object*, Swipe::SwipeDirection _direction)
{
    if (panel == nullptr || !panel->activeInHierarchy() ||
        Step() < static_cast<int>(TutorialStep::ThirdRaceWon))
        return;
    if (_direction == Swipe::SwipeDirection::Left)
        StartCoroutine(MoveNext());
    else if (_direction == Swipe::SwipeDirection::Right)
        StartCoroutine(MovePrevious());
}

// Slides everything one slot to the left and brings the old left panel in from the right with new
// content. From position 6, the middle becomes 7 and the recycled panel is filled with 8.
engine::Coroutine MenuCarPurchaseUpgrades::MoveNext()
{
    if (swiping || referenceScript == nullptr)
        co_return;
    swiping = true;
    // The list order is left, middle, right, and SetupPanel addresses panels by index. The
    // rotation therefore has to come before the new content is set, so that index 2 is already the
    // recycled panel.
    std::vector<UpgradePanel*>& panels = referenceScript->upgradePanels;
    UpgradePanel* moving = panels.front();
    panels.erase(panels.begin());
    panels.push_back(moving);
    const engine::Vector3 leftSlot = PositionOf(moving);
    SetPosition(moving, leftSlot + engine::Vector3{2700.0f, 0.0f, 0.0f});
    currentPosition = (currentPosition + 1) % ringSize;
    SetupPanelForPosition((currentPosition + 1) % ringSize, 2);
    // After the rotation, indices 0 and 1 are the old middle and right panels, which have not
    // moved yet, so their positions give the two remaining slots.
    const engine::Vector3 middleSlot = PositionOf(panels[0]);
    const engine::Vector3 rightSlot = PositionOf(panels[1]);
    const engine::Vector3 start = PositionOf(moving);
    float t = 0.0f;
    while (true)
    {
        // The slide ends by placing the panels exactly on the slots read at the start, so rounding
        // cannot build up over many moves.
        if (t >= 1.0f)
        {
            SetPosition(panels[0], leftSlot);
            SetPosition(panels[1], middleSlot);
            SetPosition(panels[2], rightSlot);
            break;
        }
        // Twice the frame time, so the slide lasts about half a second.
        t += TempData::deltaTime * 2.0f;
        const float k = engine::Mathf::Clamp01(t);
        SetPosition(panels[0], engine::Vector3::Lerp(middleSlot, leftSlot, k));
        SetPosition(panels[1], engine::Vector3::Lerp(rightSlot, middleSlot, k));
        SetPosition(panels[2], engine::Vector3::Lerp(start, rightSlot, k));
        co_await engine::NextFrame();
    }
    co_await FinishMove();
}

// The mirror of MoveNext, but the list keeps its old order until the slide is over. The right
// panel is refilled with the content of the coming left slot, slides out to the right, and is then
// put straight into the left slot. From position 6, the middle becomes 5 and the recycled panel
// shows 4.
engine::Coroutine MenuCarPurchaseUpgrades::MovePrevious()
{
    if (swiping || referenceScript == nullptr)
        co_return;
    swiping = true;
    std::vector<UpgradePanel*>& panels = referenceScript->upgradePanels;
    UpgradePanel* moving = panels[2];
    currentPosition = (currentPosition + ringSize - 1) % ringSize;
    SetupPanelForPosition((currentPosition + ringSize - 1) % ringSize, 2);
    const engine::Vector3 rightSlot = PositionOf(moving);
    const engine::Vector3 end = rightSlot + engine::Vector3{1000.0f, 0.0f, 0.0f};
    const engine::Vector3 leftSlot = PositionOf(panels[0]);
    const engine::Vector3 middleSlot = PositionOf(panels[1]);
    float t = 0.0f;
    while (true)
    {
        if (t >= 1.0f)
        {
            // Only the pointer is taken out of the list and put at the front; the panel itself is
            // untouched. The indices used just below already follow the new order.
            panels.erase(panels.begin() + 2);
            panels.insert(panels.begin(), moving);
            SetPosition(panels[0], leftSlot);
            SetPosition(panels[1], middleSlot);
            SetPosition(panels[2], rightSlot);
            break;
        }
        t += TempData::deltaTime * 2.0f;
        const float k = engine::Mathf::Clamp01(t);
        SetPosition(moving, engine::Vector3::Lerp(rightSlot, end, k));
        SetPosition(panels[0], engine::Vector3::Lerp(leftSlot, middleSlot, k));
        SetPosition(panels[1], engine::Vector3::Lerp(middleSlot, rightSlot, k));
        co_await engine::NextFrame();
    }
    co_await FinishMove();
}

// The common end of both moves. The panel now in the middle was set up as a side panel, so its
// stats preview, bottom row and badge are handled here. Nitro gets no preview while unlimited
// nitro is active.
engine::Coroutine MenuCarPurchaseUpgrades::FinishMove()
{
    UpdateStatsBar(true);
    const auto [kind, stage] = GetUpgradeFromPosition(currentPosition);
    const bool buyable =
        stage == GetSavedUpgradeTierFromType(kind) + 1 && !(kind == Kind::Nitro && stage >= nitroTopStage);
    const std::vector<CarUpgradeLevel>* list = StageList(kind);
    if (buyable && !(kind == Kind::Nitro && UnlimitedNitro()) && list != nullptr &&
        stage < static_cast<int>(list->size()) && carPurchaseUIElements != nullptr)
        carPurchaseUIElements->UpdateUpgradeCarStats((*list)[static_cast<std::size_t>(stage)]);
    SetSelectedBottomObject(kind);
    UpdateNotifications(Normalised(referenceScript->upgradePanels[1]->upgradeType));
    co_await engine::NextFrame();
    // The lock taken by MoveNext or MovePrevious is released one frame after the panels have
    // settled, and a new move can start from here.
    swiping = false;
    SetStatsSectionHeader();
}

// Row i belongs to ringOrder[i], so both lists must keep the same order. Each row has one object
// for the selected look and one for the other, and exactly one of them is meant to be active.
void MenuCarPurchaseUpgrades::SetSelectedBottomObject(UpgradePurchaseType _type)
{
    if (referenceScript == nullptr)
        return;
    UpgradesMenuRefs* r = referenceScript;
    const std::pair<engine::GameObject*, engine::GameObject*> rows[] = {
        {r->engineSelected, r->engineDeselected}, {r->turboSelected, r->turboDeselected},
        {r->intakeSelected, r->intakeDeselected}, {r->nitroSelected, r->nitroDeselected},
        {r->bodySelected, r->bodyDeselected},     {r->transmissionSelected, r->transmissionDeselected}};
    const Kind kind = Normalised(_type);
    for (int i = 0; i < static_cast<int>(std::size(ringOrder)); ++i)
    {
        const bool selected = ringOrder[i] == kind;
        if (rows[i].first != nullptr)
            rows[i].first->SetActive(selected);
        if (rows[i].second != nullptr)
            rows[i].second->SetActive(!selected);
    }
}

// Reads the kind and stage from the middle panel and not from currentPosition, so it has to run
// after the panels are set up or rotated. The stage is shown from one: stage 2 reads STAGE 3.
void MenuCarPurchaseUpgrades::SetStatsSectionHeader()
{
    if (referenceScript == nullptr || carPurchaseUIElements == nullptr)
        return;
    const UpgradePanel* middle = referenceScript->upgradePanels[1];
    const Kind kind = Normalised(middle->upgradeType);
    const std::string title = engine::TextFormat::ToUpperInvariant(engine::EnumToString(kind));
    const std::string subtitle = engine::TextFormat::Format("STAGE {0}", middle->stage + 1);
    const std::string image =
        MenuSprites::Instance != nullptr ? MenuSprites::Instance->GetUpgradeIcon(kind) : std::string();
    carPurchaseUIElements->SetStatsSectionHeader(title, subtitle, image);
}

// Draws the pips of one kind. With stage 1 fitted and five pips, pips 0 and 1 are filled, pip 2 is
// marked as next if it can be paid for, and 3 and 4 are blank. With nothing fitted, the first loop
// does not run and pip 0 is the next one.
void MenuCarPurchaseUpgrades::UpdateTracker(UpgradePurchaseType _type)
{
    if (referenceScript == nullptr)
        return;
    UpgradesMenuRefs* r = referenceScript;
    std::vector<engine::Image*>* pips = nullptr;
    switch (Normalised(_type))
    {
    case Kind::Turbo:
        pips = &r->turboUpgradePips;
        break;
    case Kind::Intake:
        pips = &r->intakeUpgradePips;
        break;
    case Kind::Nitro:
        pips = &r->nitroUpgradePips;
        break;
    case Kind::Body:
        pips = &r->bodyUpgradePips;
        break;
    case Kind::Transmission:
        pips = &r->transmissionUpgradePips;
        break;
    default:
        pips = &r->engineUpgradePips;
        break;
    }
    const MenuSprites* sprites = MenuSprites::Instance;
    auto draw = [](engine::Image* _pip, const std::string& _sprite)
    {
        if (_pip != nullptr)
            _pip->sprite = _sprite;
    };
    // A named local, because the references below bind to it when there are no sprites and need it
    // to live until the end of the method.
    const std::string none;
    const std::string& upgraded = sprites != nullptr ? sprites->upgradedUpgradePip : none;
    const std::string& next = sprites != nullptr ? sprites->nextUpgradePip : none;
    const std::string& blank = sprites != nullptr ? sprites->blankUpgradePip : none;

    const int count = static_cast<int>(pips->size());
    const int fitted = GetSavedUpgradeTierFromType(_type);
    for (int i = 0; i <= fitted && i < count; ++i)
        draw((*pips)[static_cast<std::size_t>(i)], upgraded);
    if (fitted + 1 >= count)
        return;
    bool affordable = false;
    const std::vector<CarUpgradeLevel>* list = StageList(_type);
    if (list != nullptr && fitted + 1 < static_cast<int>(list->size()))
    {
        const CarUpgradeLevel& level = (*list)[static_cast<std::size_t>(fitted + 1)];
        // Enough of either currency will do, since each stage can be paid for with coins or with
        // gems.
        affordable =
            SaveData::Coins() >= level.baseCurrencyPrice || SaveData::Gems() >= level.premiumCurrencyPrice;
    }
    draw((*pips)[static_cast<std::size_t>(fitted + 1)], affordable ? next : blank);
    for (int i = fitted + 2; i < count; ++i)
        draw((*pips)[static_cast<std::size_t>(i)], blank);
}

void MenuCarPurchaseUpgrades::UpdateAllTrackers()
{
    for (Kind kind : ringOrder)
        UpdateTracker(kind);
}

// Beyond the base fields, only the prefab and the stats component are reflected here; the place in
// the ring, the override and the swipe lock are not.
void MenuCarPurchaseUpgrades::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("carPurchaseUIElements", carPurchaseUIElements);
}
