#pragma once

namespace engine
{

class Fields;

// Space kept free inside a rectangle's edges.
struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }

    void Reflect(Fields& _fields);
};

} // namespace engine
