#pragma once
#include "engine/core/Behaviour.h"
#include "game/Scripts/Races/RaceRewardType.h"

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

// One reward of a race: its quantity, kind and picture. No flow uses it; its double button does nothing.
class RaceReward : public engine::Behaviour
{
public:
    engine::Button* doubleRewardButton = nullptr;
    engine::Text* rewardQtyText = nullptr;
    engine::Text* rewardTypeText = nullptr;
    engine::Image* rewardImage = nullptr;
    RaceRewardType rewardType = RaceRewardType::None;
    int rewardQty = 0;

    // Coins, gems and XP show; the other kinds hide the widget.
    void SetupReward(RaceRewardType _rewardType, int _rewardQty);
    void DoubleOnClick();

    void Reflect(engine::Fields& _fields) override;

protected:
    void Awake() override;
};
