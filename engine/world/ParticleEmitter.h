#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine
{

// Puffs of smoke and sparks: particles born at the emitter, flying out in a cone around its forward,
// fading over their lifetime. Runs on game time. The spread uses the emitter's own sequence, not the
// game's random source, so effects never change what the game draws.
class ParticleEmitter : public Behaviour
{
public:
    ParticleEmitter();
    ~ParticleEmitter() override;
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    // Every emitter that exists, active or not, in no set order (for the drawing backend).
    static const std::vector<ParticleEmitter*>& All();

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;      // seconds of emission per play when not looping
    float emissionRate = 10.0f; // particles per second while emitting
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.3f;
    Color startColor = Color::white();
    float spreadAngle = 25.0f; // degrees either side of forward
    float gravity = 0.0f;      // units per second squared, downwards
    int maxParticles = 200;

    void Play();
    // Emission ends; living particles fly on unless _clear.
    void Stop(bool _clear = false);
    void Emit(int _count);
    void Clear();

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return playing && (looping || playTime < duration); }
    int particleCount() const { return static_cast<int>(alive.size()); }

    struct Particle
    {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color; // alpha fades with age
    };
    const std::vector<Particle>& particles() const { return alive; }

    // Steps the particles by _seconds of game time; Update does this every frame.
    void Simulate(float _seconds);

    void Reflect(Fields& _fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();
    float NextUnit();

    bool playing = false;
    float playTime = 0.0f;
    float emitDebt = 0.0f;
    std::uint32_t sequence = 12345u;
    std::vector<Particle> alive;
};

} // namespace engine
