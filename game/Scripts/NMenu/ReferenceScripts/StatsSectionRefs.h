#pragma once
#include <vector>

#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine
class CarStat;

// The widgets of the car stats section's layout.
class StatsSectionRefs : public ReferenceScript
{
public:
    engine::GameObject* statsBarGO = nullptr;
    engine::Text* statsSectionTitle = nullptr;
    engine::Text* statsSectionSubtitle = nullptr;
    engine::Image* statsSectionHeaderImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    // 0 acceleration, 1 top speed, 2 power, 3 mass.
    std::vector<CarStat*> carStats;

    void Reflect(engine::Fields& _fields) override;
};
