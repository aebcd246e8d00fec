#pragma once

namespace engine
{

struct PointerEventData;

// A component that wants to know when a pointer is released after dragging it.
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& _event) = 0;
};

} // namespace engine
