#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/AnimationKeyframe.h"

namespace engine
{

class Fields;
class GameObject;

// One property of one object below the animated object, keyed over time. Values between keys are
// interpolated linearly (active switches at its keys); before the first key and after the last the
// nearest key holds.
struct AnimationTrack
{
    enum class Property
    {
        Active,           // [on]
        Position,         // local position [x, y] or [x, y, z]
        AnchoredPosition, // a rectangle's anchored position [x, y]
        Scale,            // local scale [s] (uniform), [x, y] or [x, y, z]
        Rotation,         // local Euler angles [z] or [x, y, z], degrees
        Color,            // a graphic's colour [r, g, b] or [r, g, b, a]
        Alpha,            // a canvas group's alpha, or else a graphic's
        Fill              // an image's fill amount
    };

    // Names from the animated object down ("Needle", "Panel/Title"); empty for the object itself.
    std::string path;
    Property property = Property::Active;
    std::vector<AnimationKeyframe> keys;

    // The value at a time; empty when the track has no keys.
    std::vector<float> Sample(float _time) const;
    // Writes a sampled value onto the target object.
    void Apply(GameObject* _target, const std::vector<float>& _value) const;
    float EndTime() const;

    void Reflect(Fields& _fields);
};

template <> struct EnumNames<AnimationTrack::Property>
{
    static constexpr std::array<std::pair<AnimationTrack::Property, std::string_view>, 8> entries{
        {{AnimationTrack::Property::Active, "Active"},
         {AnimationTrack::Property::Position, "Position"},
         {AnimationTrack::Property::AnchoredPosition, "AnchoredPosition"},
         {AnimationTrack::Property::Scale, "Scale"},
         {AnimationTrack::Property::Rotation, "Rotation"},
         {AnimationTrack::Property::Color, "Color"},
         {AnimationTrack::Property::Alpha, "Alpha"},
         {AnimationTrack::Property::Fill, "Fill"}}};
};

} // namespace engine
