#pragma once
#include <cstdint>

namespace engine
{

class Component;

// What a component is to the canvas walks (a graphic, a canvas group, a mask, a raycast filter),
// worked out once per component class instead of by casting every component on every walk.
class CanvasComponentKind
{
public:
    enum : std::uint8_t
    {
        Graphic = 1,
        Group = 2,
        Mask = 4,
        Filter = 8,
        Rect = 16
    };

    static std::uint8_t Of(const Component& _component);
};

} // namespace engine
