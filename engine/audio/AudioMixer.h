#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine
{

class AudioClip;
class AudioSource;

enum class AudioPlayMode
{
    Play,
    OneShot,
    Stop,
    Pause,
    UnPause
};

// One thing a source was told to do, as tests and the desktop backend see it.
struct AudioPlayRecord
{
    std::string source; // the source's object path
    std::string clip;   // empty for a stop or a pause
    AudioPlayMode mode;
    float volume; // the source's volume, with a one-shot's scale applied
};

// The master volume and mute, the live sources, and the record of what they were told to do. The frame
// loop advances every live source on real time, so playing state is the same with or without a device.
class AudioMixer
{
public:
    static float masterVolume();
    static void SetMasterVolume(float _volume);
    static bool muted();
    static void SetMuted(bool _muted);

    // Live sources, in the order they became live.
    static const std::vector<AudioSource*>& Sources();
    // The most recent records, oldest first (bounded).
    static const std::deque<AudioPlayRecord>& History();
    static void ClearHistory();
    // Every record as it is made; the desktop backend starts and stops sounds from these.
    static Event<const AudioSource&, const AudioPlayRecord&>& Played();

    static void Reset();

    static constexpr std::size_t HistoryLimit = 512;

private:
    friend class AudioSource;
    static void Record(const AudioSource& _source, AudioClip* _clip, AudioPlayMode _mode, float _volume);
    static void AddLive(AudioSource* _source);
    static void RemoveLive(AudioSource* _source);
};

} // namespace engine
