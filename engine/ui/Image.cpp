/*
 * Stores an image's sprite and fill settings, keeping the fill amount in range both from code and
 * from loaded data.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<Image> registration("Image");
}

void Image::SetFillAmount(float _amount)
{
    // Not-a-number fails both comparisons below and would otherwise be stored.
    if (std::isnan(_amount))
        _amount = 0.0f;
    fill = _amount < 0.0f ? 0.0f : (_amount > 1.0f ? 1.0f : _amount);
}

void Image::Reflect(Fields& _fields)
{
    Graphic::Reflect(_fields);
    _fields.Field("sprite", sprite);
    _fields.Field("type", type);
    _fields.Field("preserveAspect", preserveAspect);
    _fields.Field("fillMethod", fillMethod);
    // Goes through a local so that a value read in passes the setter's clamp.
    float amount = fill;
    _fields.Field("fillAmount", amount);
    if (_fields.IsReading())
        SetFillAmount(amount);
    _fields.Field("fillOrigin", fillOrigin);
    _fields.Field("fillClockwise", fillClockwise);
}

} // namespace engine
