#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine
{
class GameObject;
class RectTransform;
class Transform;
class Button;
} // namespace engine

// Builds small canvases for the interface tests on a clean engine.
class UiTestScene
{
public:
    // A 1920 x 1080 screen unless told otherwise, and a root canvas covering it.
    static engine::GameObject* Canvas(int _sortingOrder = 0, std::string _name = "Canvas");
    // A rectangle with both anchors at the parent's centre, so position and size are in canvas units
    // from the centre.
    static engine::RectTransform* Rect(std::string _name, engine::Transform* _parent,
                                       engine::Vector2 _position, engine::Vector2 _size);
    // An image that takes pointers, and a button on it that counts its clicks.
    static engine::Button* Button(std::string _name, engine::Transform* _parent, engine::Vector2 _position,
                                  engine::Vector2 _size, int* _clicks);
    static engine::Vector2 Centre(const engine::RectTransform* _rect);
};
