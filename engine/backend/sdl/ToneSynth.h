#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

// Sound made up for clips that have no file, so the game is never silent: a short tone whose note
// follows the clip's name (each clip sounds different, and always the same), and an engine drone for
// looping sources. Interleaved 16-bit stereo.
class ToneSynth
{
public:
    // The note of a clip name, in Hz (two octaves from 220 Hz).
    static float NoteFor(std::string_view _name);
    static std::vector<std::int16_t> Tone(std::string_view _name, int _sampleRate, float _seconds);
    // A seamless loop: every partial fits a whole number of times, so it can repeat without a click.
    static std::vector<std::int16_t> Drone(int _sampleRate, float _pitch);
    // The same stereo sound played _pitch times faster (and higher).
    static std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& _stereo, float _pitch);
};

} // namespace engine
