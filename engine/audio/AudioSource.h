#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine
{

class AudioClip;

// A sound source on an object. It keeps the playing state (clip, time, one-shots) the same way with or
// without a sound device: the frame loop advances it on real time, and a backend that has one plays it.
class AudioSource : public Behaviour
{
public:
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // 1 is the clip's own speed; the clip plays faster and higher above it
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    int priority = 128; // 0 is the most important, 256 the least

    // Starts the clip from the set time (0 after a stop or a finished play). A source that is not
    // live (disabled or on an inactive object) does not play, as on a device.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip on top of whatever the source plays, at volume x _volumeScale; Stop ends it too.
    void PlayOneShot(AudioClip* _clip, float _volumeScale = 1.0f);

    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }
    // Seconds into the clip. Setting it moves the play position (wrapped for a looping source).
    float time() const { return static_cast<float>(position); }
    void SetTime(float _seconds);

    struct OneShot
    {
        AudioClip* clip;
        float volumeScale;
        double elapsed;
        std::uint64_t serial;
    };
    const std::vector<OneShot>& oneShots() const { return shots; }
    // Rises at every Play, so a backend can tell a restart from a source that kept playing.
    std::uint64_t playSerial() const { return serial; }
    // The volume a backend should play at, master volume and mutes applied.
    float EffectiveVolume() const;

    // Moves the play position on by real time; finished clips and one-shots end.
    void Advance(double _seconds);

    void Reflect(Fields& _fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing = false;
    bool paused = false;
    double position = 0.0;
    std::uint64_t serial = 0;
    std::vector<OneShot> shots;
};

} // namespace engine
