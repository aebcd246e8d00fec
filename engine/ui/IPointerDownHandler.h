#pragma once

namespace engine
{

struct PointerEventData;

// A component that wants to know when a pointer is pressed on it.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& _event) = 0;
};

} // namespace engine
