/*
 * Stores the widgets of the results screen: matching figures for player and opponent, the money
 * and rep texts, the buttons that lead on and the animated reward rows. It is a plain holder, with
 * public members that Reflect exposes by name. Pointers start null and the vector starts empty,
 * and the class computes none of the values shown.
 */
#pragma once
#include <vector>

#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Animation;
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
} // namespace engine
class CarTierMenuItem;
class TransparencyHandler;

// The widgets of the end-of-race screen's layout.
class EndOfRaceRefs : public ReferenceScript
{
public:
    // Stars on the better of each pair of figures.
    engine::GameObject* playerFinishStar = nullptr;
    // 60 and 100 go with the ZeroToSixty and ZeroToHundred texts below. Top speed has a text on
    // each side but no star.
    engine::GameObject* player60Star = nullptr;
    engine::GameObject* player100Star = nullptr;
    engine::GameObject* opponentFinishStar = nullptr;
    engine::GameObject* opponent60Star = nullptr;
    engine::GameObject* opponent100Star = nullptr;
    engine::GameObject* playerWinRibbon = nullptr;
    engine::GameObject* opponentWinRibbon = nullptr;
    engine::Text* headerText = nullptr;
    engine::Text* playerTopSpeedText = nullptr;
    engine::Text* playerFinishTimeText = nullptr;
    engine::Text* playerZeroToSixtyText = nullptr;
    engine::Text* playerZeroToHundredText = nullptr;
    engine::Text* opponentTopSpeedText = nullptr;
    engine::Text* opponentFinishTimeText = nullptr;
    engine::Text* opponentZeroToSixtyText = nullptr;
    engine::Text* opponentZeroToHundredText = nullptr;
    engine::Text* perfectShiftsMoneyText = nullptr;
    engine::Text* goodShiftsMoneyText = nullptr;
    engine::Text* winMoneyText = nullptr;
    engine::Text* totalMoneyText = nullptr;
    engine::Text* totalRepText = nullptr;
    engine::Text* raceButtonText = nullptr;
    // The tier displays are game scripts, so they are driven through CarTierMenuItem and not as a
    // bare Text or Image.
    CarTierMenuItem* playerCarTier = nullptr;
    CarTierMenuItem* opponentCarTier = nullptr;
    engine::Image* playerCarImage = nullptr;
    engine::Image* opponentCarimage = nullptr;
    engine::Button* doubleCoinsButton = nullptr;
    engine::Button* doubleRepButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Button* mapButton = nullptr;
    engine::Button* nextRaceButton = nullptr;
    // Handlers are held apart from their buttons. Map, home and next have one each, while double
    // rewards has a single handler against two buttons, one for coins and one for rep.
    TransparencyHandler* mapButtonTransparencyHandler = nullptr;
    TransparencyHandler* homeButtonTransparencyHandler = nullptr;
    TransparencyHandler* nextButtonTransparencyHandler = nullptr;
    TransparencyHandler* doubleRewardsTransparencyHandler = nullptr;
    engine::ScrollRect* rewardsScroll = nullptr;
    // The reward rows in the order they slide in.
    std::vector<engine::Animation*> slideInAnims;

    void Reflect(engine::Fields& _fields) override;
};
