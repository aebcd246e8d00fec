/*
 * Turns a track's keys into a value at a given time and writes that value onto one property of an
 * object. Playback calls Sample and passes the result to Apply, which picks the component by
 * property and does nothing when that component is missing. Values may hold fewer numbers than the
 * property has, and Apply decides per property what fills the gap.
 */
#include "engine/ui/AnimationTrack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
float At(const std::vector<float>& _v, std::size_t _i, float _fallback)
{
    return _i < _v.size() ? _v[_i] : _fallback;
}
} // namespace

std::vector<float> AnimationTrack::Sample(float _time) const
{
    if (keys.empty())
        return {};
    // Keys are taken in time order whatever order the data lists them in.
    const AnimationKeyframe* before = nullptr;
    const AnimationKeyframe* after = nullptr;
    for (const AnimationKeyframe& k : keys)
    {
        // Among keys at the same time the last listed wins here, while the search for the next key
        // takes the first listed. Two keys at 1 with values 0 and 5 thus make a jump: values head
        // for 0 before 1 and read 5 from 1 on.
        if (k.time <= _time && (!before || k.time >= before->time))
            before = &k;
        if (k.time > _time && (!after || k.time < after->time))
            after = &k;
    }
    if (!before)
        return after->value;
    if (!after || property == Property::Active)
        return before->value;
    // The divisor is above zero because before is at or below _time and after is beyond it. Keys
    // at 1 and 3 with values 10 and 20 give t 0.25 and 12.5 at time 1.5.
    float t = (_time - before->time) / (after->time - before->time);
    // When two keys differ in size, the shorter one sets how many numbers come out.
    std::vector<float> out(std::min(before->value.size(), after->value.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = before->value[i] + (after->value[i] - before->value[i]) * t;
    return out;
}

void AnimationTrack::Apply(GameObject* _target, const std::vector<float>& _v) const
{
    if (!_target || _v.empty())
        return;
    Transform* t = _target->transform();
    switch (property)
    {
    case Property::Active:
        _target->SetActive(_v[0] >= 0.5f);
        break;
    case Property::Position:
    {
        // Axes the value leaves out keep their current position.
        Vector3 p = t->localPosition();
        t->SetLocalPosition({_v[0], At(_v, 1, p.y), At(_v, 2, p.z)});
        break;
    }
    case Property::AnchoredPosition:
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            rt->SetAnchoredPosition({_v[0], At(_v, 1, rt->anchoredPosition().y)});
        break;
    case Property::Scale:
        if (_v.size() == 1)
            t->SetLocalScale({_v[0], _v[0], _v[0]});
        else
            t->SetLocalScale({_v[0], _v[1], At(_v, 2, t->localScale().z)});
        break;
    // Unlike position, axes left out here become 0 and do not keep their current angle.
    case Property::Rotation:
        if (_v.size() == 1)
            t->SetLocalEulerAngles({0.0f, 0.0f, _v[0]});
        else
            t->SetLocalEulerAngles({_v[0], At(_v, 1, 0.0f), At(_v, 2, 0.0f)});
        break;
    case Property::Color:
        if (auto* g = _target->GetComponent<Graphic>())
            g->color = {_v[0], At(_v, 1, g->color.g), At(_v, 2, g->color.b), At(_v, 3, g->color.a)};
        break;
    // With a canvas group present, the graphic's own alpha is left untouched.
    case Property::Alpha:
        if (auto* group = _target->GetComponent<CanvasGroup>())
            group->alpha = _v[0];
        else if (auto* g = _target->GetComponent<Graphic>())
            g->color.a = _v[0];
        break;
    case Property::Fill:
        if (auto* image = _target->GetComponent<Image>())
            image->SetFillAmount(_v[0]);
        break;
    }
}

float AnimationTrack::EndTime() const
{
    // Starting from 0 makes a track without keys end at 0.
    float end = 0.0f;
    for (const AnimationKeyframe& k : keys)
        end = std::max(end, k.time);
    return end;
}

void AnimationTrack::Reflect(Fields& _fields)
{
    _fields.Field("path", path);
    _fields.Field("property", property);
    _fields.Field("keys", keys);
}

} // namespace engine
