/*
 * Turns the playing state of the audio sources into SDL_mixer channels. One-shots start at once
 * from the mixer's Played event and are then left to run, while Update follows each source's main
 * clip by comparing the source with the Voice kept for its instance id. Both get their sound from
 * ChunkFor, which caches made or resampled sound on top of the files that FileSamples loads.
 * Update does nothing until Open has succeeded.
 */
#include "engine/backend/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/ToneSynth.h"
#include "engine/core/Debug.h"

namespace engine
{
namespace
{
// Pitch is applied by resampling, in steps of 1/20.
int PitchStep(float _pitch)
{
    // Gives 2 (pitch 0.1) to 80 (pitch 4), with 20 for normal speed. The sign is dropped, as in
    // AudioSource::Advance.
    return static_cast<int>(std::lround(std::clamp(std::fabs(_pitch), 0.1f, 4.0f) * 20.0f));
}

int MixVolume(float _v)
{
    return static_cast<int>(std::lround(std::clamp(_v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput()
{
    if (!open)
        return;
    // The listener captures this object, so it must be gone before the members it uses.
    AudioMixer::Played().Remove(listener);
    Mix_HaltChannel(-1);
    for (auto* map : {&chunks, &files})
        for (auto& [key, c] : *map)
            if (c->chunk)
                Mix_FreeChunk(c->chunk);
    chunks.clear();
    files.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open()
{
    if (open)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Debug::Log(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // The last argument allows no change of format, so SDL converts for the device and the mix
    // stays 16-bit stereo, which the int16_t sample buffers rely on.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0)
    {
        Debug::Log(std::string("No sound device (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    sampleRate = freq > 0 ? freq : 44100;
    Mix_AllocateChannels(32);
    listener = AudioMixer::Played().Add([this](const AudioSource& _source, const AudioPlayRecord& _record)
                                        { OnPlayed(_source, _record); });
    open = true;
    return true;
}

const std::vector<std::int16_t>* SdlAudioOutput::FileSamples(const AudioClip& _clip)
{
    const auto& path = _clip.soundFile();
    if (path.empty())
        return nullptr;
    std::string key = path.string();
    auto it = files.find(key);
    if (it == files.end())
    {
        // A failed load is kept too, as an entry with a null chunk, so a bad file is tried and
        // warned about once and not at every play.
        auto c = std::make_unique<Chunk>();
        c->chunk = Mix_LoadWAV(key.c_str());
        c->fromFile = true;
        if (!c->chunk)
            Debug::LogWarning("Could not load sound " + key + ": " + Mix_GetError() +
                              "; using a made-up tone");
        else
        {
            // alen counts bytes: 8 bytes are 4 samples, or 2 stereo frames. The copy is what
            // Resample works from.
            c->samples.resize(c->chunk->alen / sizeof(std::int16_t));
            std::memcpy(c->samples.data(), c->chunk->abuf, c->samples.size() * sizeof(std::int16_t));
        }
        it = files.emplace(key, std::move(c)).first;
    }
    return it->second->chunk ? &it->second->samples : nullptr;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClip& _clip, bool _looping, float _pitch)
{
    int step = PitchStep(_pitch);
    const std::vector<std::int16_t>* file = FileSamples(_clip);
    // Normal speed needs no resampling, so the loaded chunk is used directly. FileSamples has just
    // put its entry in the map.
    if (file && step == 20)
        return files[_clip.soundFile().string()]->chunk;
    // A looping clip without a file at pitch 1.5 gets "drone@30". The clip's name is not in that
    // key, so such clips share one drone per pitch step.
    std::string key = (file ? "file:" + _clip.soundFile().string()
                            : (_looping ? std::string("drone") : "tone:" + _clip.name)) +
                      "@" + std::to_string(step);
    auto it = chunks.find(key);
    if (it != chunks.end())
        return it->second->chunk;
    auto c = std::make_unique<Chunk>();
    // Made from the rounded step rather than _pitch, so the sound fits its key: 1.52 rounds to
    // step 30 and plays at 1.5.
    float pitch = step / 20.0f;
    if (file)
        c->samples = ToneSynth::Resample(*file, pitch);
    else if (_looping)
        c->samples = ToneSynth::Drone(sampleRate, pitch);
    else
        c->samples = ToneSynth::Resample(ToneSynth::Tone(_clip.name, sampleRate, _clip.length()), pitch);
    // SDL_mixer keeps this pointer without copying, so samples must not be resized while the chunk
    // exists. Moving the unique_ptr into the map leaves the buffer where it is.
    c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->samples.data()),
                                 static_cast<Uint32>(c->samples.size() * sizeof(std::int16_t)));
    Mix_Chunk* raw = c->chunk;
    chunks.emplace(key, std::move(c));
    return raw;
}

bool SdlAudioOutput::Owns(const Voice& _voice) const
{
    // SDL_mixer hands a finished channel to the next sound, so the number alone proves nothing;
    // the chunk must match as well. A paused channel still counts as playing.
    return _voice.channel >= 0 && Mix_Playing(_voice.channel) && Mix_GetChunk(_voice.channel) == _voice.chunk;
}

void SdlAudioOutput::Halt(Voice& _voice)
{
    // Without this check, a stale channel number could cut off another sound.
    if (Owns(_voice))
        Mix_HaltChannel(_voice.channel);
    _voice.channel = -1;
    _voice.chunk = nullptr;
}

void SdlAudioOutput::OnPlayed(const AudioSource& _source, const AudioPlayRecord& _record)
{
    // Whole-source changes are picked up by Update; one-shots are fire and forget.
    if (_record.mode != AudioPlayMode::OneShot || _source.oneShots().empty())
        return;
    const AudioSource::OneShot& shot = _source.oneShots().back();
    if (Mix_Chunk* chunk = ChunkFor(*shot.clip, false, _source.pitch))
    {
        // Channel -1 means the first free one. With all 32 busy the call returns -1 and the shot
        // is not heard.
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0)
            Mix_Volume(channel, MixVolume(_source.EffectiveVolume() * shot.volumeScale));
    }
}

void SdlAudioOutput::Update()
{
    if (!open)
        return;
    std::set<std::uint64_t> live;
    for (AudioSource* source : AudioMixer::Sources())
    {
        std::uint64_t id = source->GetInstanceID();
        live.insert(id);
        // A new voice has serial 0 while play serials begin at 1, so a source's first play counts
        // as a restart.
        Voice& voice = voices[id];
        if (source->isPlaying() && source->clip)
        {
            int step = PitchStep(source->pitch);
            // Restarts on a new Play, on a pitch change while looping, or when a loop has lost its
            // channel. A clip that does not loop keeps the pitch it began with, and is not started
            // again when its chunk ends before the source does.
            bool restart = voice.serial != source->playSerial() ||
                           (source->loop && step != voice.pitchStep) ||
                           (voice.channel >= 0 && !voice.paused && !Owns(voice) && source->loop);
            // UnPause keeps the serial and lands here; Play on a paused source brings a new one
            // and restarts instead.
            if (voice.paused && !restart)
            {
                if (voice.channel >= 0)
                    Mix_Resume(voice.channel);
                voice.paused = false;
            }
            if (restart)
            {
                Halt(voice);
                voice.serial = source->playSerial();
                voice.pitchStep = step;
                voice.chunk = ChunkFor(*source->clip, source->loop, source->pitch);
                voice.channel = voice.chunk ? Mix_PlayChannel(-1, voice.chunk, source->loop ? -1 : 0) : -1;
                voice.paused = false;
            }
            if (Owns(voice))
                Mix_Volume(voice.channel, MixVolume(source->EffectiveVolume()));
        }
        else if (source->isPaused())
        {
            if (Owns(voice) && !voice.paused)
                Mix_Pause(voice.channel);
            voice.paused = true;
        }
        else if (voice.channel >= 0)
        {
            Halt(voice);
            voice.paused = false;
        }
    }
    // Sources that are gone (destroyed or disabled) fall silent.
    for (auto it = voices.begin(); it != voices.end();)
    {
        if (!live.count(it->first))
        {
            Halt(it->second);
            it = voices.erase(it);
        }
        else
            ++it;
    }
}

} // namespace engine
