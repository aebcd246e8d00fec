#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/AnimationPlayback.h"

namespace engine
{

// Named clips on an object, played one at a time by name ("ShowHUD", "HideHUD"). Advances in the
// frame's animation step by scaled time, or by real time with unscaledTime. While disabled it holds
// still. With playAutomatically the first clip (or defaultClip) plays whenever it is enabled.
class Animation : public Behaviour
{
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;
    bool playAutomatically = false;
    bool unscaledTime = false;

    // False (with a logged warning) when there is no clip of that name.
    bool Play(std::string_view _clip);
    bool Play();
    void Stop();
    bool isPlaying() const { return playback.playing(); }
    bool IsPlaying(std::string_view _clip) const;
    // The clip last played, or empty.
    std::string_view currentClip() const;
    float normalizedTime() const { return static_cast<float>(playback.normalizedTime()); }
    const AnimationClip* GetClip(std::string_view _clip) const;

    // The frame's animation step for every enabled animation.
    static void StepAll();

    void Reflect(Fields& _fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationPlayback playback;
};

} // namespace engine
