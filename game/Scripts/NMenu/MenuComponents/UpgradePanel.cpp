/*
 * Fills an upgrade panel for one upgrade type and stage. SetUpPanel shows the group that fits the
 * setting, writes its text or prices and arms the purchase buttons with the caller's actions. For
 * an import it also starts ImportTimer, which rewrites the remaining time and, once that has run
 * out, calls SetUpPanel again as Equipped. The timer, ReloadPanel and the import button work from
 * the values the last set-up stored, so SetUpPanel has to come before them.
 */
#include "game/Scripts/NMenu/MenuComponents/UpgradePanel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TimeSpan.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuWidgets.h"

static engine::ComponentRegistration<UpgradePanel> registration("UpgradePanel");

namespace
{
using MenuWidgets::SetShown;

int WholeMinutes(const engine::TimeSpan& _span)
{
    // Whole minutes, cut toward zero: 90 seconds give 1. The clamp keeps the cast in range for
    // extreme spans, such as the MinValue that ImportTimer uses when there is no timer manager.
    const std::int64_t minutes = _span.Ticks() / engine::TimeSpan::TicksPerMinute;
    return static_cast<int>(std::clamp<std::int64_t>(minutes, std::numeric_limits<int>::min() + 1,
                                                     std::numeric_limits<int>::max()));
}
} // namespace

const char* UpgradePanel::DescriptionFor(UpgradePurchaseType _type)
{
    switch (_type)
    {
    case UpgradePurchaseType::Turbo:
        return "INCREASE ACCELERATION AND TOP SPEED";
    case UpgradePurchaseType::Intake:
        return "INCREASE ACCELERATION";
    case UpgradePurchaseType::Nitro:
        return "INCREASE MAX BOOST USAGE";
    case UpgradePurchaseType::Body:
        return "REDUCE WEIGHT";
    case UpgradePurchaseType::Transmission:
        return "INCREASE TOP SPEED AND POWER";
    default:
        return "INCREASE POWER";
    }
}

std::string UpgradePanel::LockedTextFor(int _currentTier)
{
    // A current tier of 0 gives "FIT STAGE 2 FIRST", with the line break after STAGE.
    return engine::TextFormat::Format("FIT STAGE\n{0} FIRST", _currentTier + 2);
}

std::string UpgradePanel::ImportTextFor(const engine::TimeSpan& _remaining)
{
    return engine::TextFormat::Format("ARRIVES IN:\n{0}m {1}s", WholeMinutes(_remaining),
                                      _remaining.Seconds());
}

void UpgradePanel::Awake()
{
    // Hooked once here, since the action is the same for every set-up; the purchase buttons are
    // armed anew by SetUpPanel instead.
    engine::Handle<UpgradePanel> self(this);
    if (importButton != nullptr)
        importButton->onClick.Add(
            [self]
            {
                if (UpgradePanel* panel = self.Get())
                    panel->ImportOnClick();
            });
}

void UpgradePanel::SetUpPanel(UpgradePurchaseType _type, int _stage, int _currentTier, PanelSetting _setting,
                              std::function<void()> _onPurchaseActionCoins,
                              std::function<void()> _onPurchaseActionGems)
{
    // After the tutorial, active unlimited nitro overrules the caller: the nitro panel shows as
    // Equipped whatever setting was passed.
    const NitroManager* nitro = NitroManager::Instance;
    if (_type == UpgradePurchaseType::Nitro && nitro != nullptr && nitro->UnlimitedNitroActive &&
        TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete)
    {
        if (MenuManager::Instance != nullptr && MenuManager::Instance->carPurchaseUpgradesMenu != nullptr)
            MenuManager::Instance->carPurchaseUpgradesMenu->UpdateStatsBar(true);
        _setting = PanelSetting::Equipped;
    }

    stage = _stage;
    upgradeType = _type;
    const MenuSprites* sprites = MenuSprites::Instance;
    if (sprites != nullptr)
    {
        if (mainImage != nullptr)
            mainImage->sprite = sprites->GetUpgradeWireframe(_type);
        // Nitro stages have their own sprites five places further on, so nitro stage 2 takes index
        // 7. An index outside the list clears the sprite instead of reading past its end.
        const int index = _type == UpgradePurchaseType::Nitro ? _stage + 5 : _stage;
        if (stageImage != nullptr)
            stageImage->sprite = index >= 0 && index < static_cast<int>(sprites->stageSprites.size())
                                     ? sprites->stageSprites[static_cast<std::size_t>(index)]
                                     : std::string();
    }
    if (upgradeDescriptionText != nullptr)
        upgradeDescriptionText->SetText(DescriptionFor(_type));

    // An import timer from the last set-up must end here, or it would later switch the newly
    // filled panel to Equipped.
    StopTimer();
    const CarsManager* cars = CarsManager::Instance;
    if (cars != nullptr && cars->playerCurrentCar != nullptr)
        carType = cars->playerCurrentCar->carType;

    // Relies on Locked and NitroTopped being the lowest and highest settings. A value outside them
    // leaves the groups and the border as they were.
    const bool known = _setting >= PanelSetting::Locked && _setting <= PanelSetting::NitroTopped;
    if (known)
    {
        SetShown(lockedGO, _setting == PanelSetting::Locked);
        SetShown(purchaseGO, _setting == PanelSetting::Unlocked);
        SetShown(equippedGO, _setting == PanelSetting::Equipped);
        SetShown(importGO, _setting == PanelSetting::Importing);
        SetShown(nitroToppedGO, _setting == PanelSetting::NitroTopped);
    }
    switch (_setting)
    {
    case PanelSetting::Locked:
        if (lockedText != nullptr)
            lockedText->SetText(LockedTextFor(_currentTier));
        break;
    case PanelSetting::Unlocked:
    {
        const CarUpgradeData* data =
            cars != nullptr ? cars->GetCarUpgradeData(CarsManager::GetCarTierFromType(carType)) : nullptr;
        // Without data for the car's tier, or with a stage outside the list, the price texts keep
        // their old values.
        if (data != nullptr)
        {
            const auto& list = data->GetUpgradeListFromType(_type);
            if (_stage >= 0 && _stage < static_cast<int>(list.size()))
            {
                const CarUpgradeLevel& level = list[static_cast<std::size_t>(_stage)];
                if (basePriceText != nullptr)
                    basePriceText->SetText(std::to_string(level.baseCurrencyPrice));
                if (premiumPriceText != nullptr)
                    premiumPriceText->SetText(std::to_string(level.premiumCurrencyPrice));
            }
        }
        break;
    }
    case PanelSetting::Importing:
        // Only an import stores the tier. The later Equipped set-ups pass it on but do not read
        // it.
        currentTier = _currentTier;
        importTimer = StartCoroutine(ImportTimer());
        break;
    default:
        break;
    }
    if (known && panelImage != nullptr && sprites != nullptr)
        panelImage->sprite = _setting == PanelSetting::NitroTopped ? sprites->goldUpgradeBorderSprite
                                                                   : sprites->normalUpgradeBorderSprite;

    if (purchaseButtonCoins != nullptr)
    {
        // Cleared even when no action is given, so the button cannot run a purchase from an
        // earlier set-up, nor the same one twice.
        purchaseButtonCoins->onClick.Clear();
        if (_onPurchaseActionCoins)
            purchaseButtonCoins->onClick.Add(std::move(_onPurchaseActionCoins));
    }
    if (purchaseButtonGems != nullptr)
    {
        purchaseButtonGems->onClick.Clear();
        if (_onPurchaseActionGems)
            purchaseButtonGems->onClick.Add(std::move(_onPurchaseActionGems));
    }
}

engine::Coroutine UpgradePanel::ImportTimer()
{
    // Previous starts at zero, which would count as finished; this flag lets the first pass read
    // the real time.
    bool first = true;
    engine::TimeSpan previous = engine::TimeSpan::Zero();
    while (true)
    {
        // Tests the reading of the pass before, so a time of zero is written and stays for one
        // wait before the panel turns to Equipped.
        if (!first && previous <= engine::TimeSpan::Zero())
        {
            // The handle is dropped first: the set-up must not stop the routine that calls it.
            importTimer = {};
            SetUpPanel(upgradeType, stage, currentTier, PanelSetting::Equipped);
            co_return;
        }
        const UpgradeTimerManager* timers = UpgradeTimerManager::Instance;
        // With no timer manager the span is below zero, so the import counts as finished on the
        // next pass.
        const engine::TimeSpan remaining =
            timers != nullptr ? timers->GetTimeRemaining(upgradeType, carType) : engine::TimeSpan::MinValue();
        if (importTimerText != nullptr)
            importTimerText->SetText(ImportTextFor(remaining));
        previous = remaining;
        first = false;
        co_await TempData::waitOneSecond;
    }
}

void UpgradePanel::TogglePremiumButton(bool _premiumOn)
{
    if (purchaseButtonGems != nullptr)
        purchaseButtonGems->gameObject()->SetActive(_premiumOn);
}

void UpgradePanel::StopTimer()
{
    if (importTimer)
        StopCoroutine(importTimer);
    // Emptied so that a later call does not try to stop the same routine again.
    importTimer = {};
}

void UpgradePanel::ReloadPanel()
{
    // Shows the stored upgrade as Equipped, whatever the panel showed before, and stops a running
    // import timer on the way.
    SetUpPanel(upgradeType, stage, currentTier, PanelSetting::Equipped);
}

void UpgradePanel::ImportOnClick()
{
    // Asks about the upgrade and car of the last set-up, which may differ from the car that is
    // current by now.
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->ShowDeliveryPopup(upgradeType, carType);
}

// Only the widgets are reflected; the type, stage, tier and car come from SetUpPanel.
void UpgradePanel::Reflect(engine::Fields& _fields)
{
    _fields.Field("lockedGO", lockedGO);
    _fields.Field("purchaseGO", purchaseGO);
    _fields.Field("equippedGO", equippedGO);
    _fields.Field("importGO", importGO);
    _fields.Field("nitroToppedGO", nitroToppedGO);
    _fields.Field("upgradeDescriptionText", upgradeDescriptionText);
    _fields.Field("basePriceText", basePriceText);
    _fields.Field("premiumPriceText", premiumPriceText);
    _fields.Field("lockedText", lockedText);
    _fields.Field("importTimerText", importTimerText);
    _fields.Field("mainImage", mainImage);
    _fields.Field("stageImage", stageImage);
    _fields.Field("panelImage", panelImage);
    _fields.Field("purchaseButtonCoins", purchaseButtonCoins);
    _fields.Field("purchaseButtonGems", purchaseButtonGems);
    _fields.Field("importButton", importButton);
}
