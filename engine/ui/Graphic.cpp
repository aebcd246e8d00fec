#include "engine/ui/Graphic.h"

#include "engine/reflect/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Graphic::Reflect(Fields& _fields)
{
    _fields.Field("color", color);
    _fields.Field("raycastTarget", raycastTarget);
}

} // namespace engine
