#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class CarTierMenuItem;

// The top bar's layout: the visible strip with its level, fuel, car and currency groups, and the
// level-up popup.
class TopInfoBarRefs : public ReferenceScript
{
public:
    engine::GameObject* mainPanel = nullptr;
    engine::GameObject* carInfoArea = nullptr;
    engine::GameObject* userLevelArea = nullptr;
    engine::GameObject* gradient = nullptr;
    engine::RectTransform* pipTracker = nullptr;
    engine::Image* expSlider = nullptr;
    engine::Image* carIcon = nullptr;
    engine::Image* fuelBar = nullptr;
    engine::Image* goldFuelBar = nullptr;
    engine::Image* fuelIcon = nullptr;
    engine::Text* carNameText = nullptr;
    engine::Text* playerBaseCurrencyText = nullptr;
    engine::Text* playerPremiumCurrencyText = nullptr;
    engine::Text* xpLevelText = nullptr;
    engine::Text* fuelTimerText = nullptr;
    engine::Text* levelUpCashText = nullptr;
    engine::Text* levelUpGoldText = nullptr;
    engine::Text* levelUpLevelText = nullptr;
    CarTierMenuItem* currentCarTierItem = nullptr;
    engine::Button* currencyPlusButton = nullptr;
    engine::Button* fuelButton = nullptr;
    engine::Button* levelUpContinueButton = nullptr;
    // Its object is the level-up popup.
    engine::Animation* levelUpAnim = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
