/*
 * Holds the mixer's state in one function-local static and links the audio sources to whatever
 * plays them. Static initialisation registers a frame system that advances the live sources, and a
 * reset hook. Sources add and remove themselves through AddLive and RemoveLive and report what
 * they do through Record, which stores the record in a bounded history and then raises the Played
 * event.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine
{
namespace
{
struct MixerState
{
    float volume = 1.0f;
    bool muted = false;
    std::vector<AudioSource*> sources;
    std::deque<AudioPlayRecord> history;
};

MixerState& State()
{
    static MixerState state;
    return state;
}

Event<const AudioSource&, const AudioPlayRecord&>& PlayedEvent()
{
    static Event<const AudioSource&, const AudioPlayRecord&> played;
    return played;
}

const bool registered = []
{
    Engine::AddSystem(FramePhase::Animation, "Audio",
                      []
                      {
                          // Unscaled time keeps sounds running at their own speed while the game
                          // is slowed or stopped by its time scale.
                          double dt = Time::unscaledDeltaTime();
                          // Copy: a finished clip changes no list, but a handler of a record might.
                          auto sources = State().sources;
                          for (AudioSource* source : sources)
                              source->Advance(dt);
                      });
    Engine::AddResetHook([] { AudioMixer::Reset(); });
    return true;
}();
} // namespace

float AudioMixer::masterVolume()
{
    return State().volume;
}
void AudioMixer::SetMasterVolume(float _volume)
{
    State().volume = std::clamp(_volume, 0.0f, 1.0f);
}
bool AudioMixer::muted()
{
    return State().muted;
}
void AudioMixer::SetMuted(bool _muted)
{
    State().muted = _muted;
}

const std::vector<AudioSource*>& AudioMixer::Sources()
{
    return State().sources;
}
const std::deque<AudioPlayRecord>& AudioMixer::History()
{
    return State().history;
}
void AudioMixer::ClearHistory()
{
    State().history.clear();
}
Event<const AudioSource&, const AudioPlayRecord&>& AudioMixer::Played()
{
    return PlayedEvent();
}

// Listeners of Played stay subscribed across a reset.
void AudioMixer::Reset()
{
    auto& s = State();
    s.volume = 1.0f;
    s.muted = false;
    s.history.clear();
    // Sources unregister themselves as they are torn down; the list is already empty after a reset.
}

void AudioMixer::Record(const AudioSource& _source, AudioClip* _clip, AudioPlayMode _mode, float _volume)
{
    // The event is given this local record, not the copy in the history, so a handler that clears
    // the history does not pull it away.
    AudioPlayRecord record{_source.gameObject() ? _source.gameObject()->Path() : std::string(),
                           _clip ? _clip->name : std::string(), _mode, _volume};
    auto& history = State().history;
    history.push_back(record);
    // The oldest go first: the 513th record pushes out the first and 512 remain.
    while (history.size() > HistoryLimit)
        history.pop_front();
    PlayedEvent().Invoke(_source, record);
}

void AudioMixer::AddLive(AudioSource* _source)
{
    auto& list = State().sources;
    // A source listed twice would advance twice a frame.
    if (std::find(list.begin(), list.end(), _source) == list.end())
        list.push_back(_source);
}

void AudioMixer::RemoveLive(AudioSource* _source)
{
    std::erase(State().sources, _source);
}

} // namespace engine
