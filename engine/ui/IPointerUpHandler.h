#pragma once

namespace engine
{

struct PointerEventData;

// A component that wants to know when a pointer is released after it took the press (wherever the pointer is
// then).
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& _event) = 0;
};

} // namespace engine
