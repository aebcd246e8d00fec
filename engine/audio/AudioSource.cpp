/*
 * Keeps a source's playing state as two flags, a position in seconds and a list of one-shots, with
 * no sound device involved. Play, Stop, Pause, UnPause and PlayOneShot change that state first and
 * then report it through AudioMixer::Record, so a listener sees the source as it is after the
 * change. Enabling puts the source in the mixer's live list, whose frame system calls Advance;
 * disabling or destroying it takes it out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<AudioSource> registration("AudioSource");

std::uint64_t NextSerial()
{
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

AudioSource::~AudioSource()
{
    AudioMixer::RemoveLive(this);
}

void AudioSource::Reflect(Fields& _fields)
{
    _fields.Field("clip", clip);
    _fields.Field("volume", volume);
    _fields.Field("pitch", pitch);
    _fields.Field("loop", loop);
    _fields.Field("mute", mute);
    _fields.Field("playOnAwake", playOnAwake);
    _fields.Field("priority", priority);
}

void AudioSource::Play()
{
    if (!isActiveAndEnabled())
    {
        Debug::LogWarning("Can not play a disabled audio source (" +
                          (gameObject() ? gameObject()->Path() : "") + ")");
        return;
    }
    if (!clip)
        return;
    // The position is left alone, so Play on a paused source goes on from where it was paused,
    // under a new serial.
    playing = true;
    paused = false;
    serial = NextSerial();
    AudioMixer::Record(*this, clip, AudioPlayMode::Play, volume);
}

void AudioSource::Stop()
{
    // Read before the state is cleared; stopping a silent source makes no record.
    bool wasSounding = playing || paused || !shots.empty();
    playing = false;
    paused = false;
    position = 0.0;
    shots.clear();
    if (wasSounding)
        AudioMixer::Record(*this, nullptr, AudioPlayMode::Stop, volume);
}

void AudioSource::Pause()
{
    if (!playing)
        return;
    playing = false;
    paused = true;
    AudioMixer::Record(*this, nullptr, AudioPlayMode::Pause, volume);
}

void AudioSource::UnPause()
{
    if (!paused || !isActiveAndEnabled())
        return;
    paused = false;
    playing = true;
    AudioMixer::Record(*this, clip, AudioPlayMode::UnPause, volume);
}

void AudioSource::PlayOneShot(AudioClip* _clip, float _volumeScale)
{
    if (!_clip)
        return;
    if (!isActiveAndEnabled())
    {
        Debug::LogWarning("Can not play a disabled audio source (" +
                          (gameObject() ? gameObject()->Path() : "") + ")");
        return;
    }
    // Stored before the record goes out, because SdlAudioOutput::OnPlayed reads the last entry of
    // oneShots().
    shots.push_back(OneShot{_clip, _volumeScale, 0.0, NextSerial()});
    AudioMixer::Record(*this, _clip, AudioPlayMode::OneShot, volume * _volumeScale);
}

void AudioSource::SetTime(float _seconds)
{
    double t = std::max(0.0, static_cast<double>(_seconds));
    double length = clip ? clip->length() : 0.0;
    // With a 2 s clip, 5 s becomes 1 s when looping and 2 s otherwise; in the second case the next
    // Advance ends the play.
    if (length > 0.0 && t >= length)
        t = loop ? std::fmod(t, length) : length;
    position = t;
}

float AudioSource::EffectiveVolume() const
{
    if (mute || AudioMixer::muted())
        return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * AudioMixer::masterVolume();
}

void AudioSource::Advance(double _seconds)
{
    // A negative pitch runs forward at its absolute value, and at pitch 0 time stands still.
    double speed = std::fabs(static_cast<double>(pitch));
    if (playing && clip)
    {
        position += _seconds * speed;
        double length = clip->length();
        if (length > 0.0 && position >= length)
        {
            // The overshoot is kept: 1.9 s plus 0.2 s in a 2 s loop gives 0.1 s, so loops do not
            // drift.
            if (loop)
                position = std::fmod(position, length);
            else
            {
                // A clip that runs out makes no record; a backend notices by isPlaying() turning
                // false.
                playing = false;
                position = 0.0;
            }
        }
    }
    for (OneShot& shot : shots)
        shot.elapsed += _seconds * speed;
    std::erase_if(shots, [](const OneShot& _s) { return _s.elapsed >= _s.clip->length(); });
}

void AudioSource::OnEnable()
{
    AudioMixer::AddLive(this);
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    // A source that stops being live goes quiet, as on a device.
    playing = false;
    paused = false;
    position = 0.0;
    shots.clear();
    // No Stop record is made here; SdlAudioOutput::Update finds the source gone from the live list
    // and halts its voice.
    AudioMixer::RemoveLive(this);
}

} // namespace engine
