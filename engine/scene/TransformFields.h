#pragma once

namespace engine
{

class Fields;
class Transform;

// The fields every transform has in data: localPosition, localRotation (Euler degrees) and localScale.
// Read before the transform's own Reflect, so a derived transform can refine them.
class TransformFields
{
public:
    static void Reflect(Fields& _fields, Transform& _transform);
};

} // namespace engine
