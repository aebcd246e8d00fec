#pragma once

namespace engine
{

// Brings every canvas up to date: root canvases fitted to the screen, layout groups applied, scroll
// contents moved to their scroll positions. Runs before pointers are routed, before the canvas is drawn
// (and so once every frame, drawn or not), and before a tap from code.
class CanvasUpdater
{
public:
    static void Run();
};

} // namespace engine
