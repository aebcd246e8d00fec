/*
 * Sets one alpha on a list of images and texts and remembers the state, so repeated calls for the
 * same state do nothing.
 */
#include "game/Scripts/Utility/TransparencyHandler.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace
{
const engine::ComponentRegistration<TransparencyHandler> registration("TransparencyHandler");
}

void TransparencyHandler::Reflect(engine::Fields& _fields)
{
    _fields.Field("childImages", childImages);
    _fields.Field("childText", childText);
}

void TransparencyHandler::Awake()
{
    CollectWhenEmpty();
}

void TransparencyHandler::ToggleTransparency(bool _transparent, float _transparency)
{
    CollectWhenEmpty();
    // A call with a new alpha while already transparent changes nothing: 0.5 followed by 0.2 stays
    // at 0.5.
    if (_transparent == isTransparent)
        return;
    const float alpha = _transparent ? _transparency : 1.0f;
    for (engine::Image* image : childImages)
        if (image)
            image->SetAlpha(alpha);
    for (engine::Text* text : childText)
        if (text)
            text->SetAlpha(alpha);
    isTransparent = _transparent;
}

void TransparencyHandler::CollectWhenEmpty()
{
    // One filled list is enough to stop the search, so a group with only texts listed leaves its
    // images alone.
    if (!childImages.empty() || !childText.empty())
        return;
    childImages = GetComponentsInChildren<engine::Image>(true);
    childText = GetComponentsInChildren<engine::Text>(true);
}
