#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/EnumNames.h"

namespace engine
{
class GameObject;
class RectTransform;
} // namespace engine

// A spray of image particles from one point of the canvas that then fly to another (a reward
// collected). Runs on the game's frame time, so it stands still while the game's time is stopped.
class UIBurstParticles : public engine::Behaviour
{
public:
    enum class EnablerType
    {
        OnEnable = 0,
        ViaScript = 1
    };

    struct Particle
    {
        engine::Vector3 startPosition;
        engine::Vector3 burstPosition;
        float speed = 1.0f;
        float time = 0.0f;
        engine::GameObject* particleObject = nullptr;
    };

    void Reflect(engine::Fields& _fields) override;
    void Play();

    EnablerType whenToPlay = EnablerType::OnEnable;
    std::string particleSprite;
    engine::Vector2 particleSize{100.0f, 100.0f};
    engine::RectTransform* startPoint = nullptr;
    engine::RectTransform* endPoint = nullptr;
    float burstTime = 0.2f;
    float afterBurstWaitTime = 0.2f;
    float timeToTravel = 1.0f;
    // A fraction of the screen width.
    float burstMaxRadius = 0.4f;
    bool debugBurstRadius = false;
    int particleCount = 10;
    engine::Event<> onFinished;

    const std::vector<Particle>& particles() const { return particleList; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Coroutine Burst();
    void CreateParticles();
    void DestroyParticles();

    std::vector<Particle> particleList;
    engine::CoroutineHandle running;
};

template <> struct engine::EnumNames<UIBurstParticles::EnablerType>
{
    static constexpr std::array<std::pair<UIBurstParticles::EnablerType, std::string_view>, 2> entries{
        {{UIBurstParticles::EnablerType::OnEnable, "OnEnable"},
         {UIBurstParticles::EnablerType::ViaScript, "ViaScript"}}};
};
