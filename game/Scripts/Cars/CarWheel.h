#pragma once
#include "engine/core/Behaviour.h"
#include "game/Scripts/Cars/CarAlloyMaterial.h"
#include "game/Scripts/Cars/CarRimType.h"

namespace engine
{
class GameObject;
class Material;
class MeshRenderer;
} // namespace engine

// An aftermarket rim: one object per size, each with a tyre and a rim renderer, and the three finishes.
class CarWheel : public engine::Behaviour
{
public:
    struct Wheel
    {
        engine::GameObject* mainObject = nullptr;
        engine::MeshRenderer* tyreRenderer = nullptr;
        engine::MeshRenderer* rimRenderer = nullptr;
        void SetMaterials(engine::Material* _tyreMat, engine::Material* _rimMat);
        void Reflect(engine::Fields& _fields);
    };

    CarRimType type = CarRimType::Stock;
    engine::Material* currentTyreMaterial = nullptr;
    engine::Material* currentRimMaterial = nullptr;
    engine::Material* matteMaterial = nullptr;
    engine::Material* darkInsideMaterial = nullptr;
    engine::Material* metallicMaterial = nullptr;
    Wheel sizeSmall;
    Wheel sizeMedium;
    Wheel sizeLarge;
    Wheel sizeExtraLarge;
    // The size shown.
    Wheel currentWheel;

    // 1 medium, 2 large, 3 extra large, anything else small.
    void SetSize(int _size);
    // The tyre material and the rim finish on every size.
    void SetMaterials(engine::Material* _tyreMat, CarAlloyMaterial _rimMat);

    void Reflect(engine::Fields& _fields) override;
};
