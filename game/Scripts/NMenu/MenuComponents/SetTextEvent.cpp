#include "game/Scripts/NMenu/MenuComponents/SetTextEvent.h"

#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<SetTextEvent> registration("SetTextEvent");

void SetTextEvent::SetText()
{
    if (!text)
        return;
    int value = 0;
    // A label that is not a whole number is left as it is.
    if (engine::TextFormat::TryParseInt(text->text(), value))
        text->SetText(engine::TextFormat::IntToString(static_cast<std::int64_t>(value) + 1));
}

void SetTextEvent::Reflect(engine::Fields& _fields)
{
    _fields.Field("text", text);
}
