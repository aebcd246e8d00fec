#pragma once

namespace engine
{

struct PointerEventData;

// A component that wants to know when a pointer starts dragging it (moved past the drag threshold while
// pressed).
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& _event) = 0;
};

} // namespace engine
