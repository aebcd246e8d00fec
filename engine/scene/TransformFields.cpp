#include "engine/scene/TransformFields.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"

namespace engine
{

void TransformFields::Reflect(Fields& _fields, Transform& _transform)
{
    Vector3 position = _transform.localPosition();
    Quaternion rotation = _transform.localRotation();
    Vector3 scale = _transform.localScale();
    _fields.Field("localPosition", position);
    _fields.Field("localRotation", rotation);
    _fields.Field("localScale", scale);
    if (!_fields.IsReading())
        return;
    // Only what changed is set, so a derived transform's own placement is not disturbed for nothing.
    if (!(position == _transform.localPosition()))
        _transform.SetLocalPosition(position);
    if (!(rotation == _transform.localRotation()))
        _transform.SetLocalRotation(rotation);
    if (!(scale == _transform.localScale()))
        _transform.SetLocalScale(scale);
}

} // namespace engine
