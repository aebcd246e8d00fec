/*
 * Sets the edges of the menu content and the black boxes from two widths, the side cut-out and the
 * bottom bar. Start applies both once, then a coroutine calls SetOffsets again when the screen has
 * been turned. Each rect may be missing and is then skipped.
 */
#include "game/Scripts/NMenu/MenuComponents/NotchManager.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Data/TempData.h"

static engine::ComponentRegistration<NotchManager> registration("NotchManager");

void NotchManager::Start()
{
    const auto& cutouts = engine::Screen::cutouts();
    // Only the first cut-out counts; with none reported, the reflected notchOffset stays in use.
    if (!cutouts.empty())
        notchOffset = cutouts.front().width;
    SetOffsets();
    // The bottom edge does not depend on the orientation, so it is set once here. With a barOffset
    // of 40 the content starts at 40 and the box reaches 41, which leaves no gap between them.
    if (uiHolder)
        uiHolder->SetOffsetMin({uiHolder->offsetMin().x, barOffset});
    if (bottomBlackBox)
        bottomBlackBox->SetOffsetMax({bottomBlackBox->offsetMax().x, barOffset + 1.0f});
    StartCoroutine(WatchOrientation());
}

engine::Coroutine NotchManager::WatchOrientation()
{
    while (true)
    {
        co_await TempData::waitOneSecond;
        if (engine::Screen::orientation() != orientation)
            SetOffsets();
    }
}

void NotchManager::SetOffsets()
{
    orientation = engine::Screen::orientation();
    // Only the horizontal offsets move; the content may reach 5 units into the cut-out, the side box
    // covers it plus one unit, and the far box collapses.
    auto setMinX = [](engine::RectTransform* _rect, float _x)
    {
        if (_rect)
            _rect->SetOffsetMin({_x, _rect->offsetMin().y});
    };
    auto setMaxX = [](engine::RectTransform* _rect, float _x)
    {
        if (_rect)
            _rect->SetOffsetMax({_x, _rect->offsetMax().y});
    };
    // With a notchOffset of 80 the content starts at 75 and the left box ends at 81. The right
    // side is the mirror image with negative offsets, -75 and -81. Any other orientation is
    // recorded but leaves the offsets as they are.
    if (orientation == engine::ScreenOrientation::LandscapeLeft)
    {
        setMinX(uiHolder, notchOffset - 5.0f);
        setMaxX(uiHolder, 0.0f);
        setMaxX(leftBlackBox, notchOffset + 1.0f);
        setMinX(rightBlackBox, 0.0f);
    }
    else if (orientation == engine::ScreenOrientation::LandscapeRight)
    {
        setMaxX(uiHolder, -(notchOffset - 5.0f));
        setMinX(uiHolder, 0.0f);
        setMinX(rightBlackBox, -(notchOffset + 1.0f));
        setMaxX(leftBlackBox, 0.0f);
    }
}

void NotchManager::ToggleBoxColour(bool _black)
{
    if (topBlackBoxImage)
        topBlackBoxImage->color = _black ? engine::Color::black() : engine::Color::clear();
}

void NotchManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("uiHolder", uiHolder);
    _fields.Field("topBlackBox", topBlackBox);
    _fields.Field("bottomBlackBox", bottomBlackBox);
    _fields.Field("leftBlackBox", leftBlackBox);
    _fields.Field("rightBlackBox", rightBlackBox);
    _fields.Field("topBlackBoxImage", topBlackBoxImage);
    _fields.Field("notchOffset", notchOffset);
    _fields.Field("barOffset", barOffset);
}
