#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine
{

class AudioClip;
class AudioSource;
struct AudioPlayRecord;

// Plays the audio sources through SDL_mixer: WAV or OGG files where the clip has one, otherwise a tone
// per clip and an engine drone for looping sources. No sound device is not an error: it stays silent
// and the sources keep their state as they do headless.
class SdlAudioOutput
{
public:
    SdlAudioOutput();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // False (logged, not an error) when there is no sound device.
    bool Open();
    bool isOpen() const { return open; }
    // Follows every live source's state: starts, stops, pauses, volume and pitch.
    void Update();

private:
    struct Chunk
    {
        std::vector<std::int16_t> samples; // owns the sound when made here
        Mix_Chunk* chunk = nullptr;
        bool fromFile = false;
    };
    struct Voice
    {
        int channel = -1;
        std::uint64_t serial = 0;
        int pitchStep = 0;
        Mix_Chunk* chunk = nullptr;
        bool paused = false;
    };

    Mix_Chunk* ChunkFor(const AudioClip& _clip, bool _looping, float _pitch);
    const std::vector<std::int16_t>* FileSamples(const AudioClip& _clip);
    void OnPlayed(const AudioSource& _source, const AudioPlayRecord& _record);
    bool Owns(const Voice& _voice) const;
    void Halt(Voice& _voice);

    bool open = false;
    int sampleRate = 44100;
    int listener = 0;
    std::map<std::string, std::unique_ptr<Chunk>> chunks;
    std::map<std::string, std::unique_ptr<Chunk>> files;
    std::map<std::uint64_t, Voice> voices; // by source instance id
};

} // namespace engine
