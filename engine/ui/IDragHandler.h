#pragma once

namespace engine
{

struct PointerEventData;

// A component that wants to know when a pointer moves while dragging it.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& _event) = 0;
};

} // namespace engine
