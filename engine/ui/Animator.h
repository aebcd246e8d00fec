#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/AnimationPlayback.h"
#include "engine/ui/AnimatorStateInfo.h"

namespace engine
{

// States (clips) played by name or by name hash, at a speed, on scaled or real time. Enabling it
// starts defaultState (when set) from the beginning; disabling it stops it where it is, so no more of
// its events fire.
class Animator : public Behaviour
{
public:
    enum class UpdateMode
    {
        Normal,
        UnscaledTime
    };

    std::vector<AnimationClip> states;
    std::string defaultState;
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;

    // The same number for the same name on every run (FNV-1a of the UTF-8 bytes).
    static int StringToHash(std::string_view _name);

    // From a normalized time (0 the start); false (logged) when there is no such state.
    bool Play(std::string_view _state, float _normalizedTime = 0.0f);
    bool Play(int _stateHash, float _normalizedTime = 0.0f);
    void Stop();
    bool isPlaying() const { return playback.playing(); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    static void StepAll();

    void Reflect(Fields& _fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Start(const AnimationClip& _clip, float _normalizedTime);
    AnimationPlayback playback;
};

template <> struct EnumNames<Animator::UpdateMode>
{
    static constexpr std::array<std::pair<Animator::UpdateMode, std::string_view>, 2> entries{
        {{Animator::UpdateMode::Normal, "Normal"}, {Animator::UpdateMode::UnscaledTime, "UnscaledTime"}}};
};

} // namespace engine
