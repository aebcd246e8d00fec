#include "game/Scripts/Utility/TmpLinkDetector.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace
{
const engine::ComponentRegistration<TmpLinkDetector> registration("TmpLinkDetector");
}

void TmpLinkDetector::Reflect(engine::Fields&) {}

void TmpLinkDetector::Awake()
{
    thisText = GetComponent<engine::Text>();
}

void TmpLinkDetector::OnPointerClick(engine::PointerEventData& _event)
{
    if (!thisText)
        return;
    // The canvas is screen space with no camera, so the click position is already a canvas point.
    std::string link = thisText->FindLinkAt(_event.position);
    if (!link.empty())
        engine::Application::OpenURL(link);
}
