/*
 * Gives canvas graphics their rectangle lookup, their shared default material and the two stored
 * fields that derived graphics build on.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Material.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

RectTransform* Graphic::rectTransform() const
{
    // Null when the object has a plain transform.
    return dynamic_cast<RectTransform*>(transform());
}

const Material* Graphic::materialForRendering() const
{
    return &defaultMaterial();
}

const Material& Graphic::defaultMaterial()
{
    // Built once on first use, so its address stays the same for later callers.
    static const Material material = []
    {
        Material m;
        m.name = "Default UI Material";
        m.SetInt("_StencilComp", 8);
        return m;
    }();
    return material;
}

void Graphic::Reflect(Fields& _fields)
{
    _fields.Field("color", color);
    _fields.Field("raycastTarget", raycastTarget);
}

} // namespace engine
