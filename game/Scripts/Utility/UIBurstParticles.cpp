/*
 * Spawns image particles around a start point, spreads them out, waits, then flies them to an end
 * point. Play starts the Burst coroutine, which creates the particles, moves them through both
 * stages and destroys them after raising onFinished. The particle list is shared between the
 * coroutine, Play and OnDisable, so it is cleared whenever its objects are destroyed.
 */
#include "game/Scripts/Utility/UIBurstParticles.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Data/TempData.h"

namespace
{
const engine::ComponentRegistration<UIBurstParticles> registration("UIBurstParticles");

// How far a stage of the given length moves on in one frame; a stage of no length is over at once.
float StageStep(float _duration)
{
    // A frame of 0.05 in a stage of 0.2 gives 0.25, so four such frames finish it. The check also
    // avoids a division by zero.
    return _duration > 0.0f ? TempData::deltaTime / _duration : 1.0f;
}
} // namespace

void UIBurstParticles::Reflect(engine::Fields& _fields)
{
    _fields.Field("whenToPlay", whenToPlay);
    _fields.Field("particleSprite", particleSprite);
    _fields.Field("particleSize", particleSize);
    _fields.Field("startPoint", startPoint);
    _fields.Field("endPoint", endPoint);
    _fields.Field("burstTime", burstTime);
    _fields.Field("afterBurstWaitTime", afterBurstWaitTime);
    _fields.Field("timeToTravel", timeToTravel);
    _fields.Field("burstMaxRadius", burstMaxRadius);
    _fields.Field("debugBurstRadius", debugBurstRadius);
    _fields.Field("particleCount", particleCount);
}

void UIBurstParticles::OnEnable()
{
    if (whenToPlay == EnablerType::OnEnable)
        Play();
}

// A run cut short by deactivation leaves no particles behind.
void UIBurstParticles::OnDisable()
{
    DestroyParticles();
}

void UIBurstParticles::Play()
{
    // The later steps use both points without a check. Returning here, before the old run is
    // stopped, leaves a burst already in progress untouched.
    if (!startPoint || !endPoint)
    {
        engine::Debug::LogError("UIBurstParticles on " + gameObject()->name +
                                " needs a start and an end point");
        return;
    }
    if (running)
        StopCoroutine(running);
    // CreateParticles appends to the list, so the particles of an interrupted run must go first.
    DestroyParticles();
    running = StartCoroutine(Burst());
}

void UIBurstParticles::CreateParticles()
{
    const engine::Vector3 origin = startPoint->position();
    // With the default 0.4 and a screen 1000 wide, particles spread up to 400 from the origin.
    const float radius = burstMaxRadius * static_cast<float>(engine::Screen::width());
    // A count of zero creates no particles, yet the burst still runs its stages and raises
    // onFinished.
    for (int i = 0; i < particleCount; ++i)
    {
        Particle particle;
        engine::Vector2 offset = engine::Random::insideUnitCircle() * radius;
        particle.burstPosition = {origin.x + offset.x, origin.y + offset.y, origin.z};
        // Each particle starts somewhere on the line to its burst position, so they do not all
        // appear in a single spot.
        particle.startPosition =
            engine::Vector3::Lerp(origin, particle.burstPosition, engine::Random::value());
        // A speed of at least 1 makes sure that the slowest particle has arrived when t reaches 1;
        // at speed 2 it arrives halfway through the stage.
        particle.speed = 1.0f + engine::Random::value();

        engine::GameObject* go =
            engine::GameObject::CreateWith<engine::RectTransform>("Particle", transform());
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = particleSprite;
        image->preserveAspect = true;
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(particleSize);
        go->transform()->SetPosition(particle.startPosition);
        particle.particleObject = go;
        particleList.push_back(particle);
    }
}

void UIBurstParticles::DestroyParticles()
{
    for (auto it = particleList.rbegin(); it != particleList.rend(); ++it)
        engine::Destroy(it->particleObject);
    particleList.clear();
}

engine::Coroutine UIBurstParticles::Burst()
{
    CreateParticles();

    float t = 0.0f;
    while (t < 1.0f)
    {
        t += StageStep(burstTime);
        for (Particle& p : particleList)
            p.particleObject->transform()->SetPosition(
                engine::Vector3::Lerp(p.startPosition, p.burstPosition, std::min(t, 1.0f)));
        co_await engine::NextFrame{};
    }

    if (afterBurstWaitTime > 0.0f)
        co_await engine::WaitForSeconds(afterBurstWaitTime);

    t = 0.0f;
    while (t < 1.0f)
    {
        t += StageStep(timeToTravel);
        // Read again each frame, so the particles follow an end point that moves.
        const engine::Vector3 target = endPoint->position();
        for (Particle& p : particleList)
        {
            p.time = p.speed * t;
            p.particleObject->transform()->SetPosition(
                engine::Vector3::Lerp(p.burstPosition, target, std::min(p.time, 1.0f)));
            // Arrived particles are hidden, not destroyed, because the loop goes on using their
            // pointers in later frames.
            if (p.time >= 1.0f)
                p.particleObject->SetActive(false);
        }
        co_await engine::NextFrame{};
    }

    onFinished.Invoke();
    DestroyParticles();
}
