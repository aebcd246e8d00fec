#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/reflect/EnumNames.h"

// The bar of level, fuel, car and currencies over the menus. Its layout and styles come later; for now
// it only remembers how the last screen asked for it, so screens can be shown with it.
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

    void Show(HeaderBarStyle _style, bool _showGradient);
    void Hide();

    bool isShowing = false;
    HeaderBarStyle lastStyle = HeaderBarStyle::None;
    bool lastShowGradient = true;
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
