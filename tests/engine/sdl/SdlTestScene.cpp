/*
 * Builds a small world and a canvas from engine objects, for tests to draw and click on. Build
 * makes the cameras, the light, the road, the car and one button, and fills in the pointers that
 * the struct keeps. It has to run before AddWidgets, which hangs its objects on the canvas made
 * there. Shape and UiObject do the repeated work of making a world object or a canvas object under
 * a parent. The button's handler counts into the scene object itself, so that object must outlive
 * the button's clicks.
 */
#include "SdlTestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/VirtualCamera.h"

using namespace engine;

namespace
{
// The scene's materials live as long as the test program.
Material* MakeMaterial(const char* _name, Color _colour)
{
    // Growing the vector moves the unique_ptrs but not the materials they own, so pointers handed
    // out earlier stay valid. Each call adds an entry, even for a name used before.
    static std::vector<std::unique_ptr<Material>> kept;
    auto m = std::make_unique<Material>();
    m->name = _name;
    m->color = _colour;
    kept.push_back(std::move(m));
    return kept.back().get();
}

MeshRenderer* Shape(const char* _name, MeshShape _shape, Vector3 _position, Vector3 _scale,
                    Material* _material, Transform* _parent = nullptr, Vector3 _euler = {})
{
    auto* go = GameObject::Create(_name, _parent);
    go->transform()->SetLocalPosition(_position);
    go->transform()->SetLocalScale(_scale);
    go->transform()->SetLocalEulerAngles(_euler);
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = _shape;
    r->sharedMaterials = {_material};
    return r;
}

RectTransform* UiObject(const char* _name, Transform* _parent)
{
    // The static_cast makes no check at run time; it relies on CreateWith having given the object
    // a RectTransform as its transform.
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(_name, _parent)->transform());
}
} // namespace

void SdlTestScene::Build()
{
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>()->fieldOfView = 50.0f;
    camGo->AddComponent<CameraBrain>()->defaultBlend = 0.0f;

    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 0.9f;

    // For a unit box centred on its position, the top lies at -0.05 + 0.1 / 2 = 0, so the ground
    // is y = 0, and the strip runs from z = -20 to z = 200.
    strip =
        Shape("Strip", MeshShape::Box, {0, -0.05f, 90}, {8, 0.1f, 220}, MakeMaterial("Asphalt", StripColour));
    Material* line = MakeMaterial("Line", {0.92f, 0.92f, 0.92f, 1});
    // Dashes stand every 10 units from z = -6 to z = 184. The turn of 90 degrees about x lays each
    // quad flat, so its 3.0 runs along z, and y = 0.01 keeps it just above the strip instead of in
    // the same plane.
    for (int i = 0; i < 20; ++i)
        Shape("Line", MeshShape::Quad, {0, 0.01f, -6.0f + i * 10.0f}, {0.2f, 3.0f, 1}, line, nullptr,
              {90, 0, 0});
    Material* kerb = MakeMaterial("Kerb", {0.85f, 0.85f, 0.8f, 1});
    Shape("KerbLeft", MeshShape::Box, {-4.1f, 0.05f, 90}, {0.3f, 0.2f, 220}, kerb);
    Shape("KerbRight", MeshShape::Box, {4.1f, 0.05f, 90}, {0.3f, 0.2f, 220}, kerb);

    auto* car = GameObject::Create("Car");
    Material* paint = MakeMaterial("Paint", {0.85f, 0.08f, 0.08f, 1});
    Material* glass = MakeMaterial("Glass", {0.12f, 0.14f, 0.18f, 1});
    Material* tyre = MakeMaterial("Tyre", {0.06f, 0.06f, 0.06f, 1});
    // The wheels stand clear of the body, as painter's order cannot cut one shape with another.
    carBody = Shape("Body", MeshShape::Box, {0, 0.6f, 0}, {1.6f, 0.55f, 4.2f}, paint, car->transform());
    Shape("Cabin", MeshShape::Box, {0, 1.1f, -0.3f}, {1.35f, 0.5f, 2.0f}, glass, car->transform());
    // Both loops together give four wheels. The turn about z lays the cylinder's axis across the
    // car, so a wheel's inner face is at 0.97 - 0.15 = 0.82, just outside the body's half width of
    // 0.8.
    for (float x : {-0.97f, 0.97f})
        for (float z : {-1.35f, 1.35f})
            Shape("Wheel", MeshShape::Cylinder, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f}, tyre, car->transform(),
                  {0, 0, 90});

    auto* chase = GameObject::Create("ChaseCamera");
    auto* vcam = chase->AddComponent<VirtualCamera>();
    vcam->priority = 1;
    vcam->follow = car->transform();
    vcam->lookAt = carBody->transform();
    vcam->followOffset = {2.5f, 2.2f, -7.5f};
    vcam->fieldOfView = 50.0f;

    canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* buttonRect = UiObject("PlayButton", canvas->transform());
    buttonRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    buttonRect->SetAnchoredPosition({0, 160});
    buttonRect->SetSizeDelta({420, 140});
    auto* image = buttonRect->gameObject()->AddComponent<Image>();
    image->color = ButtonColour;
    button = buttonRect->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    // The handler holds this, so a copy of the scene would not get the clicks; they go on counting
    // in the object Build was called on.
    button->onClick.Add([this] { ++clicks; });
    RectTransform* labelRect = UiObject("Label", buttonRect);
    labelRect->StretchToParent();
    label = labelRect->gameObject()->AddComponent<Text>();
    label->SetText("PLAY");
    label->fontSize = 64.0f;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    // The label covers the whole button, so it is kept out of hit tests to let a press reach the
    // button's image.
    label->raycastTarget = false;
}

void SdlTestScene::AddWidgets(int _count)
{
    const int columns = 20;
    for (int i = 0; i < _count; ++i)
    {
        RectTransform* rect = UiObject("Widget", canvas->transform());
        rect->SetAnchors({0, 1}, {0, 1});
        // Twenty columns and sixteen rows give 320 places, after which widgets land on the first
        // ones again. Widget 45 has column 5 and row 2, so it sits at x = 60 + 460 = 520 and y =
        // -40 - 124 = -164.
        rect->SetAnchoredPosition({60.0f + (i % columns) * 92.0f, -40.0f - (i / columns % 16) * 62.0f});
        rect->SetSizeDelta({84, 54});
        auto* image = rect->gameObject()->AddComponent<Image>();
        // Red steps from 0.2 to 0.8 and starts again after 16 widgets, so neighbours differ in
        // colour.
        image->color = {0.2f + 0.04f * (i % 16), 0.3f, 0.6f, 0.9f};
        RectTransform* textRect = UiObject("Text", rect);
        textRect->StretchToParent();
        auto* text = textRect->gameObject()->AddComponent<Text>();
        text->SetText("<color=yellow>" + std::to_string(i) + "</color> ok");
        text->fontSize = 22.0f;
        text->alignment = TextAnchor::MiddleCenter;
    }
}
