#pragma once
#include "engine/core/Behaviour.h"
#include "game/Scripts/Cars/CarTiers.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

// The tier badge: tier label, tier image and the car's rating.
class CarTierMenuItem : public engine::Behaviour
{
public:
    engine::Text* tierText = nullptr;
    engine::Text* tierRatingText = nullptr;
    engine::Image* tierImage = nullptr;

    void UpdateTierText(CarTiers _tier, int _tierRating, bool _displayNitroIncrease);
    // Reads 5 higher while unlimited nitro runs, when asked to show the nitro increase.
    void UpdateRatingText(int _tierRating, bool _displayNitroIncrease);
    // Pure green when true, opaque black when false.
    void ToggleTextColour(bool _textGreen);

    void Reflect(engine::Fields& _fields) override;
};
