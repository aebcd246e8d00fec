#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine
{

class RectTransform;

// A viewport onto a larger content rectangle. The normalized position says where the view sits:
// x 0 shows the content's left edge, 1 its right edge; y 0 its bottom, 1 its top. The position is
// the scroll rect's own state, kept in 0..1, and the content is moved to match it whenever it is set
// and whenever the canvas is brought up to date (so it also holds while the content is still being
// filled). onValueChanged fires whenever the position changes, by a drag or from code; setting the
// position it already has fires nothing. Dragging stops at the edges.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    RectTransform* content = nullptr;
    // Empty: the scroll rect's own rectangle.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return position; }
    void SetNormalizedPosition(Vector2 _position);
    float horizontalNormalizedPosition() const { return position.x; }
    void SetHorizontalNormalizedPosition(float _x);
    float verticalNormalizedPosition() const { return position.y; }
    void SetVerticalNormalizedPosition(float _y);
    bool isDragging() const { return dragging; }

    // Moves the content to the normalized position (after a change of the content's size).
    void UpdateContentPosition();
    // Scroll rects on active objects, for the canvas update.
    static std::vector<ScrollRect*> Enabled();

    void OnBeginDrag(PointerEventData& _event) override;
    void OnDrag(PointerEventData& _event) override;
    void OnEndDrag(PointerEventData& _event) override;

    void Reflect(Fields& _fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(Vector2 _position);
    RectTransform* View() const;
    // How far, in screen pixels, the content can move along each axis.
    Vector2 ScrollRange() const;

    Vector2 position{0.0f, 1.0f};
    bool dragging = false;
};

} // namespace engine
