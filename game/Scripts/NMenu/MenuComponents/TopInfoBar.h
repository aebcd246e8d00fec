#pragma once
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/AssetReference.h"
#include "engine/reflect/EnumNames.h"

class Car;
class TopInfoBarRefs;

// The strip over the menus: coins and gems, the fuel gauge with its refill countdown, the XP level, the
// current car with its tier badge, the store and fuel buttons, and the level-up popup chain that grants
// level-up rewards. Its layout is built on the first show.
class TopInfoBar : public engine::Behaviour
{
public:
    // Which groups of the bar a screen shows.
    enum class HeaderBarStyle
    {
        None = 0,
        CashOnly = 1,
        CashShop = 2,
        LevelFuelShop = 3,
        LevelCashShop = 4,
        LevelFuelCashShop = 5,
        All = 6
    };

    ~TopInfoBar() override;

    engine::AssetReference menuPrefab;
    // Null until the layout is built.
    TopInfoBarRefs* referenceScript = nullptr;
    // A hide arrived while the layout was being built.
    bool hideOnLoad = false;
    bool isLoading = false;

    // Targets of the reward fly-to animations, recorded when the layout is built.
    engine::Vector3 CoinPosition() const { return coinPosition; }
    engine::Vector3 XpPosition() const { return xpPosition; }

    // A show while the layout is being built is dropped: the first request's style is the one used.
    void Show(HeaderBarStyle _style, bool _showGradient);
    void Hide();
    void SetStyle(HeaderBarStyle _style);
    void UpdateInfo();
    void UpdateXpBar();
    // Shows the car area whatever the style, once the menu sprites exist; the next show re-applies it.
    void UpdateCar(Car* _car);
    void ToggleCarInfo(bool _visible);
    // Makes the fuel button (_fuel) and the plus button (_store) not interactable.
    void DisableTopButtons(bool _fuel, bool _store);
    void CurrencyPlusOnClick();
    void FuelOnClick();
    void OnLoad();
    void OnUnload();
    // Run by the tutorial on its own object: the badge counts 100 to 105 in green, then turns black.
    engine::Coroutine TickUpTierRating();
    // One popup per remaining level-up, each granting its level's reward; _onComplete after the last.
    void DisplayLevelUp(int _levelUps, std::function<void()> _onComplete);

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(HeaderBarStyle _style, bool _showGradient);
    engine::Coroutine FuelCountdown();
    void WriteFuelTimer();

    engine::Vector3 coinPosition;
    engine::Vector3 xpPosition;
    int currencySubscription = -1;
    int xpSubscription = -1;
};

template <> struct engine::EnumNames<TopInfoBar::HeaderBarStyle>
{
    using S = TopInfoBar::HeaderBarStyle;
    static constexpr std::array<std::pair<S, std::string_view>, 7> entries{{
        {S::None, "None"},
        {S::CashOnly, "CashOnly"},
        {S::CashShop, "CashShop"},
        {S::LevelFuelShop, "LevelFuelShop"},
        {S::LevelCashShop, "LevelCashShop"},
        {S::LevelFuelCashShop, "LevelFuelCashShop"},
        {S::All, "All"},
    }};
};
