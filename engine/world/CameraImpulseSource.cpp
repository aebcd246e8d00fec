/*
 * Keeps one list of knocks shared by all sources and sums their fading vertical swings on request.
 * Knocks are added by GenerateImpulse, dropped once expired when the sum is read, and cleared on
 * an engine reset.
 */
#include "engine/world/CameraImpulseSource.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<CameraImpulseSource> registration("CameraImpulseSource");

struct Knock
{
    double start;
    float force;
    float duration;
};

std::vector<Knock>& Knocks()
{
    static std::vector<Knock> knocks;
    return knocks;
}

const bool registered = []
{
    Engine::AddResetHook([] { CameraImpulseSource::Reset(); });
    return true;
}();
} // namespace

void CameraImpulseSource::Reflect(Fields& _fields)
{
    _fields.Field("force", force);
    _fields.Field("duration", duration);
}

void CameraImpulseSource::GenerateImpulse(float _force)
{
    ++count;
    // A duration of zero or less becomes 0.01, since the fade divides by it.
    Knocks().push_back({Time::timeAsDouble(), _force, duration > 0.0f ? duration : 0.01f});
}

Vector3 CameraImpulseSource::CurrentDisplacement()
{
    double now = Time::timeAsDouble();
    std::erase_if(Knocks(), [&](const Knock& _k) { return now - _k.start >= _k.duration; });
    Vector3 sum;
    for (const Knock& k : Knocks())
    {
        float t = static_cast<float>(now - k.start);
        float fade = 1.0f - t / k.duration;
        // The sine makes 20 swings a second. A force of 1 reaches up to 0.05 units at first and
        // half that midway through.
        sum.y += 0.05f * k.force * fade * std::sin(t * 40.0f * Mathf::PI);
    }
    return sum;
}

void CameraImpulseSource::Reset()
{
    Knocks().clear();
}

} // namespace engine
