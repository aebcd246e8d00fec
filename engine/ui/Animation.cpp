/*
 * Keeps a list of the enabled animations and advances their playback once per frame from the
 * engine's animation phase. Enabling adds a component to the list and disabling removes it. Play
 * looks a clip up by name and hands it to the playback, which then does the posing and fires the
 * events when StepAll runs.
 */
#include "engine/ui/Animation.h"

#include <algorithm>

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
ComponentRegistration<Animation> registration("Animation");

std::vector<Animation*>& Live()
{
    static std::vector<Animation*> list;
    return list;
}

[[maybe_unused]] const bool registered = []
{
    Engine::AddSystem(FramePhase::Animation, "Animation", [] { Animation::StepAll(); });
    // A reset empties the list, so pointers from before it are not stepped afterwards.
    Engine::AddResetHook([] { Live().clear(); });
    return true;
}();
} // namespace

const AnimationClip* Animation::GetClip(std::string_view _clip) const
{
    for (const AnimationClip& c : clips)
        if (c.name == _clip)
            return &c;
    return nullptr;
}

bool Animation::Play(std::string_view _clip)
{
    const AnimationClip* clip = GetClip(_clip);
    if (!clip)
    {
        Debug::LogWarning("Animation on '" + gameObject()->Path() + "' has no clip '" + std::string(_clip) +
                          "'");
        return false;
    }
    playback.Start(*clip, 0.0);
    return true;
}

bool Animation::Play()
{
    // A defaultClip that names no clip fails with the warning; it does not fall back to the first
    // clip.
    if (!defaultClip.empty())
        return Play(defaultClip);
    if (clips.empty())
        return false;
    return Play(clips.front().name);
}

void Animation::Stop()
{
    playback.Stop();
}

bool Animation::IsPlaying(std::string_view _clip) const
{
    // The playback keeps its clip after stopping, so the name alone does not prove it is running.
    return playback.playing() && currentClip() == _clip;
}

std::string_view Animation::currentClip() const
{
    return playback.clip() ? std::string_view(playback.clip()->name) : std::string_view{};
}

void Animation::StepAll()
{
    // Events fired by a step may enable, disable or destroy animations and so change the live
    // list. The loop therefore walks a copy and checks each handle again before use; one enabled
    // meanwhile waits for the next frame.
    std::vector<Animation*> snapshot = Live();
    std::vector<Handle<Animation>> handles(snapshot.begin(), snapshot.end());
    for (auto& h : handles)
        if (Animation* a = h.Get(); a && a->isActiveAndEnabled())
            a->playback.Step(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(),
                             a->gameObject());
}

void Animation::OnEnable()
{
    Live().push_back(this);
    if (playAutomatically)
        Play();
}

void Animation::OnDisable()
{
    // The playback is left as it is, so enabling again resumes at the same time unless
    // playAutomatically restarts it.
    std::erase(Live(), this);
}

void Animation::Reflect(Fields& _fields)
{
    _fields.Field("clips", clips);
    _fields.Field("defaultClip", defaultClip);
    _fields.Field("playAutomatically", playAutomatically);
    _fields.Field("unscaledTime", unscaledTime);
}

} // namespace engine
