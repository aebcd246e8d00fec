#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<TopInfoBar> registration("TopInfoBar");

void TopInfoBar::Show(HeaderBarStyle _style, bool _showGradient)
{
    isShowing = true;
    lastStyle = _style;
    lastShowGradient = _showGradient;
}

void TopInfoBar::Hide()
{
    isShowing = false;
}
