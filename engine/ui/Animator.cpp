/*
 * Plays states by name or hash on one playback per component, and steps the enabled components in
 * the engine's animation phase. Both Play overloads search the states in order and go through
 * Start, which turns a normalized time into seconds. Enabling joins the shared live list and may
 * start the default state; disabling leaves the list and stops the playback.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<Animator> registration("Animator");

std::vector<Animator*>& Live()
{
    static std::vector<Animator*> list;
    return list;
}

[[maybe_unused]] const bool registered = []
{
    Engine::AddSystem(FramePhase::Animation, "Animator", [] { Animator::StepAll(); });
    Engine::AddResetHook([] { Live().clear(); });
    return true;
}();
} // namespace

int Animator::StringToHash(std::string_view _name)
{
    std::uint32_t h = 2166136261u;
    for (char c : _name)
    {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash
        // where char is signed. The unsigned multiplication wraps by definition.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool Animator::Start(const AnimationClip& _clip, float _normalizedTime)
{
    // The fraction is clamped, so a looping clip cannot start in a later cycle either. A value of
    // 0.25 on a clip of 2 seconds starts at 0.5.
    playback.Start(_clip, static_cast<double>(std::clamp(_normalizedTime, 0.0f, 1.0f)) * _clip.Duration());
    return true;
}

bool Animator::Play(std::string_view _state, float _normalizedTime)
{
    for (const AnimationClip& c : states)
        if (c.name == _state)
            return Start(c, _normalizedTime);
    Debug::LogWarning("Animator on '" + gameObject()->Path() + "' has no state '" + std::string(_state) +
                      "'");
    return false;
}

bool Animator::Play(int _stateHash, float _normalizedTime)
{
    // Names are hashed afresh on each call, and if two share a hash the first listed state is
    // taken.
    for (const AnimationClip& c : states)
        if (StringToHash(c.name) == _stateHash)
            return Start(c, _normalizedTime);
    Debug::LogWarning("Animator on '" + gameObject()->Path() + "' has no state with hash " +
                      std::to_string(_stateHash));
    return false;
}

void Animator::Stop()
{
    playback.Stop();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const
{
    AnimatorStateInfo info;
    // Before the first start the info keeps its default values; after a stop it still describes
    // the last clip.
    if (const AnimationClip* c = playback.clip())
    {
        info.name = c->name;
        info.nameHash = StringToHash(c->name);
        info.normalizedTime = static_cast<float>(playback.normalizedTime());
        info.length = static_cast<float>(playback.length());
        info.loop = c->loop;
    }
    return info;
}

void Animator::StepAll()
{
    // Events may change the live list during the loop, so it runs over handles made from a copy.
    std::vector<Animator*> snapshot = Live();
    std::vector<Handle<Animator>> handles(snapshot.begin(), snapshot.end());
    for (auto& h : handles)
        if (Animator* a = h.Get(); a && a->isActiveAndEnabled())
        {
            float dt =
                a->updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
            // A negative speed counts as 0, so time holds still and never runs backwards. At speed
            // 0.5 a frame of 0.02 s advances the clip by 0.01 s.
            a->playback.Step(static_cast<double>(dt) * static_cast<double>(std::max(0.0f, a->speed)),
                             a->gameObject());
        }
}

void Animator::OnEnable()
{
    Live().push_back(this);
    // Without a default state nothing plays after enabling again, since OnDisable stopped the
    // playback.
    if (!defaultState.empty())
        Play(defaultState);
}

void Animator::OnDisable()
{
    std::erase(Live(), this);
    // Stopping also changes the playback's generation, so disabling from inside an event drops the
    // rest of that step's events.
    playback.Stop();
}

void Animator::Reflect(Fields& _fields)
{
    _fields.Field("states", states);
    _fields.Field("defaultState", defaultState);
    _fields.Field("updateMode", updateMode);
    _fields.Field("speed", speed);
}

} // namespace engine
