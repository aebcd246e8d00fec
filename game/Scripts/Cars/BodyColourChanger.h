#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine
{
class MeshRenderer;
}

// One paintable part of a car body: a renderer and the index of its paint material.
class BodyColourChanger : public engine::Behaviour
{
public:
    void ChangeColour(std::string_view _hexValue);

    void Reflect(engine::Fields& _fields) override;

    engine::MeshRenderer* meshRendererToChange = nullptr;
    int bodyColourMaterialIndex = 0;
};
