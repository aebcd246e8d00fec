#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine
{

class RectTransform;

// The root of a screen-space interface. A root canvas covers the whole screen: its rectangle is the
// screen divided by the scale factor, scaled back up, so canvas units times the scale factor are pixels
// and world positions below it are screen pixels (origin bottom left, y up). The scale factor follows the
// reference resolution, blending the width and height ratios by matchWidthOrHeight (0 width, 1 height)
// in log space. Root canvases draw and take pointers by sortingOrder (higher on top), then by creation.
class Canvas : public Behaviour
{
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;
    // False: one canvas unit is one pixel.
    bool scaleWithScreenSize = true;

    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // A canvas below another canvas is part of that one's drawing.
    bool isRootCanvas() const;
    // Fits the rectangle to the screen again; done on enable and whenever the screen changes.
    void Refresh();

    // Enabled root canvases on active objects, bottom first.
    static std::vector<Canvas*> RootCanvases();
    // The same into a buffer the caller keeps (the renderer, every frame).
    static void RootCanvases(std::vector<Canvas*>& _out);

    void Reflect(Fields& _fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int screenListener = 0;
};

} // namespace engine
