#pragma once
#include <vector>

#include "engine/ui/UIDrawItem.h"

namespace engine
{

class Canvas;

// Every canvas as a flat list in drawing order (root canvases by sorting order, then each canvas's
// objects parents first, siblings in order), brought up to date first. Inactive objects, disabled
// graphics and objects scaled to nothing are left out; a renderer draws the list front to back as given.
class CanvasRenderList
{
public:
    static std::vector<UIDrawItem> Build();
    static void Append(const Canvas& _canvas, std::vector<UIDrawItem>& _out);
};

} // namespace engine
