#pragma once
#include "game/Scripts/NMenu/MenuComponents/PurchaseOption.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class Car;

// A dealership tile: one car type, standing for its Amateur, Rookie or Pro car.
class CarPurchaseOption : public PurchaseOption
{
public:
    engine::Button* selectButton = nullptr;
    engine::Image* carImage = nullptr;
    engine::GameObject* selectedImage = nullptr;
    engine::GameObject* deSelectedImage = nullptr;
    engine::Text* carNameOne = nullptr;
    engine::Text* carNameTwo = nullptr;
    // The car the tile currently stands for.
    Car* carData = nullptr;

    void AssignData(Car* _carData);

    void SetAsBought(const std::string& _borderSprite) override;
    void SetAsPurchaseable() override;
    void SetAsSelected(bool _selected, const std::string& _borderSprite) override;

    void Reflect(engine::Fields& _fields) override;
};
