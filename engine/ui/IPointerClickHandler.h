#pragma once

namespace engine
{

struct PointerEventData;

// A component that wants to know when a pointer is pressed and released on the same object.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& _event) = 0;
};

} // namespace engine
