/*
 * Builds the bar on the first show and keeps it in step with the save data. Show either starts the
 * build or goes straight to ContinueShow; the build's callback stores the references, runs OnLoad
 * to hook the buttons and subscribe to currency and XP changes, and then calls ContinueShow. Both
 * of those use referenceScript without a test, so they must not run earlier. UpdateInfo restarts
 * the fuel countdown and Hide stops it. DisplayLevelUp calls itself again through the popup's
 * continue button until no level-up is left.
 */
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/EnergySystem.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"
#include "game/Scripts/NMenu/MenuScripts/MenuStore.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/TopInfoBarRefs.h"

static engine::ComponentRegistration<TopInfoBar> registration("TopInfoBar");

namespace
{
using MenuWidgets::SetInteractable;
using MenuWidgets::SetShown;
using MenuWidgets::SetText;

void SetFill(engine::Image* _image, float _fill)
{
    if (_image)
        _image->SetFillAmount(_fill);
}
} // namespace

TopInfoBar::~TopInfoBar()
{
    // The subscriptions capture this, so they have to be removed before the bar is gone.
    OnUnload();
}

void TopInfoBar::Show(HeaderBarStyle _style, bool _showGradient)
{
    if (referenceScript)
    {
        ContinueShow(_style, _showGradient);
        return;
    }
    if (isLoading)
        return;
    isLoading = true;
    // The bar may be destroyed while its layout is being built, so the callback goes through a
    // handle.
    engine::Handle<TopInfoBar> self(this);
    MenuLayoutBuilder::Build(menuPrefab, true,
                             [self, _style, _showGradient](ReferenceScript* _holder)
                             {
                                 TopInfoBar* bar = self.Get();
                                 auto* refs = dynamic_cast<TopInfoBarRefs*>(_holder);
                                 if (!bar || !refs)
                                 {
                                     if (!refs)
                                         engine::Debug::LogError(
                                             "Top bar layout's holder is not TopInfoBarRefs");
                                     // With the bar gone or the holder of another type, nothing
                                     // would keep the new layout, so it is destroyed here.
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 bar->referenceScript = refs;
                                 bar->OnLoad();
                                 bar->ContinueShow(_style, _showGradient);
                             });
}

void TopInfoBar::Hide()
{
    if (referenceScript)
    {
        SetShown(referenceScript->mainPanel, false);
        // Ends the fuel countdown while the bar is hidden; the next show starts it again through
        // UpdateInfo.
        StopAllCoroutines();
        return;
    }
    // Only a hide that races a build in progress is remembered; one before any build would hide the
    // bar on its first show.
    if (isLoading)
        hideOnLoad = true;
}

void TopInfoBar::OnLoad()
{
    isLoading = false;
    TopInfoBarRefs& refs = *referenceScript;
    if (refs.playerBaseCurrencyText)
        coinPosition = refs.playerBaseCurrencyText->transform()->position();
    if (refs.xpLevelText)
        xpPosition = refs.xpLevelText->transform()->position();
    if (refs.currencyPlusButton)
        refs.currencyPlusButton->onClick.Add([this] { CurrencyPlusOnClick(); });
    if (refs.fuelButton)
        refs.fuelButton->onClick.Add([this] { FuelOnClick(); });
    // Drops earlier subscriptions first, so a repeated load cannot leave two listeners for one
    // event.
    OnUnload();
    currencySubscription = SaveData::currencyUpdated.Add([this] { UpdateInfo(); });
    xpSubscription = XpData::xpUpdated.Add([this] { UpdateXpBar(); });
    UpdateInfo();
}

void TopInfoBar::OnUnload()
{
    // An id of -1 means not subscribed, while 0 counts as a real id. Resetting both ids below
    // makes a second call do nothing.
    if (currencySubscription >= 0)
        SaveData::currencyUpdated.Remove(currencySubscription);
    if (xpSubscription >= 0)
        XpData::xpUpdated.Remove(xpSubscription);
    currencySubscription = -1;
    xpSubscription = -1;
}

void TopInfoBar::ContinueShow(HeaderBarStyle _style, bool _showGradient)
{
    TopInfoBarRefs& refs = *referenceScript;
    // The remembered hide wins over the show that started the build and is used up here, so the
    // next show works as usual.
    if (hideOnLoad)
    {
        SetShown(refs.mainPanel, false);
        hideOnLoad = false;
        return;
    }
    UpdateInfo();
    const TutorialStep step = TutorialManager::CurrentTutorialStep;
    HeaderBarStyle style = _style;
    // Until the first car is bought the requested style is replaced, and the car and XP parts are
    // not refreshed.
    if (step < TutorialStep::FirstCarBought)
        style = HeaderBarStyle::CashOnly;
    else
    {
        if (CarsManager::Instance && CarsManager::Instance->playerCurrentCar)
            UpdateCar(CarsManager::Instance->playerCurrentCar);
        UpdateXpBar();
    }
    // Must follow UpdateCar, which turns the car area on by itself; the style then hides it again
    // where it has no place.
    SetStyle(style);
    // Both buttons are set again on every completed show, so the effect of DisableTopButtons lasts
    // only until the next one.
    const bool buttonsOpen = step > TutorialStep::GoalsViewed;
    SetInteractable(refs.currencyPlusButton, buttonsOpen);
    SetInteractable(refs.fuelButton, buttonsOpen);
    SetShown(refs.gradient, _showGradient);
    SetShown(refs.mainPanel, true);
}

void TopInfoBar::SetStyle(HeaderBarStyle _style)
{
    if (!referenceScript)
        return;
    // level, fuel, car info, coins and gems, plus
    static constexpr bool table[7][5] = {
        {false, false, false, false, false}, // None: unused
        {false, false, false, true, false},  {false, false, false, true, true},
        {true, true, false, false, true},    {true, false, false, true, true},
        {true, true, false, true, true},     {true, true, true, true, true},
    };
    // The style's number picks the row. LevelFuelShop is 3, so the level, fuel and plus columns
    // are on while the car area and both currencies are off. None and values out of range leave
    // the bar unchanged.
    const int index = static_cast<int>(_style);
    if (index < 1 || index > 6)
        return;
    const bool* row = table[index];
    TopInfoBarRefs& refs = *referenceScript;
    SetShown(refs.userLevelArea, row[0]);
    SetShown(refs.fuelButton, row[1]);
    SetShown(refs.carInfoArea, row[2]);
    SetShown(refs.playerBaseCurrencyText, row[3]);
    SetShown(refs.playerPremiumCurrencyText, row[3]);
    SetShown(refs.currencyPlusButton, row[4]);
}

void TopInfoBar::UpdateInfo()
{
    if (!referenceScript)
        return;
    // Without this, every currency update would leave one more countdown running beside the new
    // one.
    StopAllCoroutines();
    TopInfoBarRefs& refs = *referenceScript;
    SetText(refs.playerBaseCurrencyText,
            engine::TextFormat::Format("<sprite name=\"Coin\">{0:N0}", SaveData::Coins()));
    SetText(refs.playerPremiumCurrencyText,
            engine::TextFormat::Format("<sprite name=\"Gem\">{0:N0}", SaveData::Gems()));
    const int energy = SaveData::Energy();
    // Ten energy fill the normal bar, and what lies above goes to the gold one. With 14 energy the
    // fill is 1.4 and the gold bar gets 0.4; with 7 they get 0.7 and -0.3.
    const float fill = static_cast<float>(energy) / 10.0f;
    SetFill(refs.fuelBar, fill);
    SetFill(refs.goldFuelBar, fill - 1.0f);
    // The pip and the countdown are for a gauge that is not full; from 10 energy up the pip is
    // hidden and no countdown starts.
    if (energy < 10)
    {
        if (refs.pipTracker)
        {
            refs.pipTracker->gameObject()->SetActive(true);
            // The pip moves 32 units for each point of energy: at 3 energy its x is 3 * 32 + 17.5
            // = 113.5.
            refs.pipTracker->SetAnchoredPosition({static_cast<float>(energy) * 32.0f + 17.5f, -8.36f});
        }
        StartCoroutine(FuelCountdown());
    }
    else if (refs.pipTracker)
        refs.pipTracker->gameObject()->SetActive(false);
    if (MenuSprites::Instance && refs.fuelIcon)
    {
        // Reads the gold bar back, so it has to come after the SetFill calls above. Without that
        // bar, a fill above 1 decides.
        const bool gold = refs.goldFuelBar ? refs.goldFuelBar->fillAmount() > 0.0f : fill > 1.0f;
        refs.fuelIcon->sprite = gold ? MenuSprites::Instance->goldFuel : MenuSprites::Instance->blueFuel;
    }
}

engine::Coroutine TopInfoBar::FuelCountdown()
{
    // Written at once, so the layout's placeholder never shows for a second.
    while (true)
    {
        WriteFuelTimer();
        co_await TempData::waitOneSecond;
    }
}

void TopInfoBar::WriteFuelTimer()
{
    if (!referenceScript || !EnergySystem::Instance)
        return;
    const engine::TimeSpan left = EnergySystem::Instance->GetEnergyRefreshTime();
    // Total minutes, cut off and not rounded: 75 minutes 50 seconds reads "75m 50s", with no hours
    // split off.
    const auto minutes = static_cast<std::int64_t>(std::trunc(left.TotalMinutes()));
    SetText(referenceScript->fuelTimerText, engine::TextFormat::Format("{0}m {1}s", minutes, left.Seconds()));
}

void TopInfoBar::UpdateXpBar()
{
    if (!referenceScript)
        return;
    SetFill(referenceScript->expSlider, XpData::GetProgressForLevel());
    SetText(referenceScript->xpLevelText, engine::TextFormat::IntToString(XpData::Level()));
}

void TopInfoBar::UpdateCar(Car* _car)
{
    if (!referenceScript)
        return;
    TopInfoBarRefs& refs = *referenceScript;
    MenuSprites* sprites = MenuSprites::Instance;
    // A null car leaves the name, icon and badge as they were, yet the area below is still shown
    // if the sprites exist.
    if (sprites && _car)
    {
        const GlobalCarData* names = CarsManager::Instance ? CarsManager::Instance->globalCarData : nullptr;
        SetText(refs.carNameText, names ? names->GetCarFullName(_car->carType) : std::string());
        if (refs.carIcon)
            refs.carIcon->sprite = sprites->GetCarIconFromType(_car->carType);
        if (refs.currentCarTierItem)
            refs.currentCarTierItem->UpdateTierText(_car->tier, _car->upgradedTierRating, true);
    }
    SetShown(refs.carInfoArea, sprites != nullptr);
}

void TopInfoBar::ToggleCarInfo(bool _visible)
{
    if (referenceScript)
        SetShown(referenceScript->carInfoArea, _visible);
}

void TopInfoBar::DisableTopButtons(bool _fuel, bool _store)
{
    if (!referenceScript)
        return;
    if (_fuel)
        SetInteractable(referenceScript->fuelButton, false);
    if (_store)
        SetInteractable(referenceScript->currencyPlusButton, false);
}

void TopInfoBar::CurrencyPlusOnClick()
{
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuForward();
    if (MenuManager::Instance)
        MenuManager::Instance->PushMenu(MenuManager::Instance->storeMenu, true);
}

void TopInfoBar::FuelOnClick()
{
    // The button becomes interactable once the step is past GoalsViewed, but a tap does nothing
    // until the step is TutorialComplete.
    if (TutorialManager::CurrentTutorialStep != TutorialStep::TutorialComplete || !MenuManager::Instance)
        return;
    MenuManager::Instance->PushMenu(MenuManager::Instance->fuelPurchaseMenu, true);
}

engine::Coroutine TopInfoBar::TickUpTierRating()
{
    CarTierMenuItem* badge = referenceScript ? referenceScript->currentCarTierItem : nullptr;
    if (!badge)
        co_return;
    badge->ToggleTextColour(true);
    // Both ends are included, so six ratings are shown. The wait after each, the last one too,
    // keeps 105 on screen before the colour is put back.
    for (int value = 100; value <= 105; ++value)
    {
        badge->UpdateRatingText(value, true);
        co_await TempData::waitZeroPointFiveSeconds;
    }
    badge->ToggleTextColour(false);
}

void TopInfoBar::DisplayLevelUp(int _levelUps, std::function<void()> _onComplete)
{
    if (!referenceScript)
    {
        // Dropping the callback would leave the end-of-race exit doing nothing.
        engine::Debug::LogWarning("Level-up popup asked for before the top bar was built");
        if (_onComplete)
            _onComplete();
        return;
    }
    TopInfoBarRefs& refs = *referenceScript;
    // The end of the chain, also reached at once when there was no level-up: the popup is hidden
    // before the callback runs.
    if (_levelUps <= 0)
    {
        SetShown(refs.levelUpAnim, false);
        if (_onComplete)
            _onComplete();
        return;
    }
    // Counts up from the oldest unclaimed level. At level 8 with 3 level-ups the popups handle 8 -
    // 3 = 5, then 6, then 7, and the call with 0 ends the chain.
    const int level = XpData::Level() - _levelUps;
    // The claim is made as the popup opens, not when the player taps continue.
    XpData::ClaimLevelUpReward(level);
    const XpData::LevelData reward = XpData::GetReward(level);
    SetShown(refs.levelUpAnim, true);
    SetText(refs.levelUpCashText, engine::TextFormat::IntToString(reward.cashReward));
    SetText(refs.levelUpGoldText, engine::TextFormat::IntToString(reward.goldReward));
    SetText(refs.levelUpLevelText, engine::TextFormat::IntToString(level));
    if (refs.levelUpAnim)
        refs.levelUpAnim->Play();
    if (refs.levelUpContinueButton)
    {
        // Each popup in the chain reuses this button; a listener left from the one before would
        // run the chain again with an old count.
        refs.levelUpContinueButton->onClick.Clear();
        refs.levelUpContinueButton->onClick.Add([this, _levelUps, onComplete = std::move(_onComplete)]
                                                { DisplayLevelUp(_levelUps - 1, onComplete); });
    }
}

void TopInfoBar::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
}
