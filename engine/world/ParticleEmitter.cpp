/*
 * Simulates particles on the CPU: each step moves, fades and removes the living ones, then spawns
 * new ones while a play is emitting. Emission and particle life are separate, so particles outlast
 * Stop or the end of a play, and Emit works without Play. Disabling the component drops
 * everything.
 */
#include "engine/world/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<ParticleEmitter> registration("ParticleEmitter");
} // namespace

void ParticleEmitter::Reflect(Fields& _fields)
{
    _fields.Field("playOnAwake", playOnAwake);
    _fields.Field("looping", looping);
    _fields.Field("duration", duration);
    _fields.Field("emissionRate", emissionRate);
    _fields.Field("startLifetime", startLifetime);
    _fields.Field("startSpeed", startSpeed);
    _fields.Field("startSize", startSize);
    _fields.Field("startColor", startColor);
    _fields.Field("spreadAngle", spreadAngle);
    _fields.Field("gravity", gravity);
    _fields.Field("maxParticles", maxParticles);
}

namespace
{
std::vector<ParticleEmitter*>& Live()
{
    static std::vector<ParticleEmitter*> list;
    return list;
}
} // namespace

ParticleEmitter::ParticleEmitter()
{
    Live().push_back(this);
}
ParticleEmitter::~ParticleEmitter()
{
    std::erase(Live(), this);
}

const std::vector<ParticleEmitter*>& ParticleEmitter::All()
{
    return Live();
}

void ParticleEmitter::OnEnable()
{
    if (playOnAwake)
        Play();
}

void ParticleEmitter::OnDisable()
{
    playing = false;
    alive.clear();
}

void ParticleEmitter::Play()
{
    // Does nothing while still emitting. A non-looping play past its duration starts again, even
    // with particles in the air.
    if (playing && isEmitting())
        return;
    playing = true;
    playTime = 0.0f;
    emitDebt = 0.0f;
}

void ParticleEmitter::Stop(bool _clear)
{
    playing = false;
    if (_clear)
        alive.clear();
}

void ParticleEmitter::Clear()
{
    alive.clear();
}

void ParticleEmitter::Emit(int _count)
{
    for (int i = 0; i < _count; ++i)
        Spawn();
}

void ParticleEmitter::Update()
{
    Simulate(Time::deltaTime());
}

void ParticleEmitter::Simulate(float _seconds)
{
    if (_seconds <= 0.0f)
        return;
    for (Particle& p : alive)
    {
        p.age += _seconds;
        // Velocity changes before position, so this step's gravity already affects the move.
        p.velocity.y -= gravity * _seconds;
        p.position += p.velocity * _seconds;
        p.color.a = startColor.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
    }
    // Done before spawning, so expired particles free their places under maxParticles in the same
    // step.
    std::erase_if(alive, [](const Particle& _p) { return _p.age >= _p.lifetime; });

    if (!isEmitting())
    {
        // A finished play ends once its last particle is gone.
        if (playing && alive.empty())
            playing = false;
        return;
    }
    // A non-looping play emits only for the time it has left: at 4.9 of 5 seconds, a 0.5 second
    // step counts as 0.1.
    float emitting = looping ? _seconds : std::max(0.0f, std::min(_seconds, duration - playTime));
    playTime += _seconds;
    // Carries the fraction between steps. At 10 a second and 0.016 second steps the debt grows by
    // 0.16, so the first particle comes on the seventh step.
    emitDebt += emitting * emissionRate;
    while (emitDebt >= 1.0f)
    {
        Spawn();
        // Paid even when Spawn finds no room, so a full emitter does not save up a burst for
        // later.
        emitDebt -= 1.0f;
    }
}

float ParticleEmitter::NextUnit()
{
    // A small linear congruential sequence: visual spread only.
    sequence = sequence * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0
    // and below 1.
    return static_cast<float>(sequence >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Spawn()
{
    if (static_cast<int>(alive.size()) >= std::max(0, maxParticles))
        return;
    float yaw = (NextUnit() * 2.0f - 1.0f) * spreadAngle * Mathf::Deg2Rad;
    float pitchA = (NextUnit() * 2.0f - 1.0f) * spreadAngle * Mathf::Deg2Rad;
    Vector3 local{std::sin(yaw), std::sin(pitchA), std::cos(yaw) * std::cos(pitchA)};
    Vector3 dir = transform()->TransformDirection(local).normalized();
    // Keeps the lifetime above zero, because the fade divides by it.
    float lifetime = startLifetime > 0.0f ? startLifetime : 0.01f;
    alive.push_back({transform()->position(), dir * startSpeed, 0.0f, lifetime, startSize, startColor});
}

} // namespace engine
