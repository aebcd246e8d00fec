/*
 * Makes mono sound by arithmetic and writes it to both channels of interleaved 16-bit stereo. A
 * clip's name is hashed to a note, which a short decaying tone then plays; the drone instead fits
 * its length to whole cycles so that it can loop. Resample works on a finished stereo buffer and
 * changes its speed and pitch together. No state is kept, so equal arguments give equal samples.
 */
#include "engine/backend/sdl/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr double TwoPi = 6.283185307179586;

std::int16_t ToSample(double _v)
{
    return static_cast<std::int16_t>(std::clamp(_v, -1.0, 1.0) * 32767.0);
}
} // namespace

float ToneSynth::NoteFor(std::string_view _name)
{
    // FNV-1a: stable across runs and machines.
    std::uint32_t h = 2166136261u;
    for (char c : _name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // The remainder is 0 to 23, so the notes run from 220 Hz up to about 831 Hz; two names may
    // share one.
    int semitone = static_cast<int>(h % 24u);
    return 220.0f * std::pow(2.0f, semitone / 12.0f);
}

std::vector<std::int16_t> ToneSynth::Tone(std::string_view _name, int _sampleRate, float _seconds)
{
    double f = NoteFor(_name);
    int frames = std::max(1, static_cast<int>(_sampleRate * std::clamp(_seconds, 0.02f, 0.35f)));
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i)
    {
        double t = static_cast<double>(i) / _sampleRate;
        double attack = std::min(1.0, t / 0.005);
        // The fade covers the last 10 ms, 441 frames at 44100 Hz, so the tone doesn't end in a
        // click.
        double release = std::min(1.0, static_cast<double>(frames - i) / (0.01 * _sampleRate));
        double env = attack * release * std::exp(-t * 9.0);
        // The two sines add up to less than 1.3, so the peak stays below 0.35 * 1.3 = 0.455 and
        // ToSample has nothing to clip.
        double v = 0.35 * env * (std::sin(TwoPi * f * t) + 0.3 * std::sin(TwoPi * 2.0 * f * t));
        out[2 * i] = out[2 * i + 1] = ToSample(v);
    }
    return out;
}

std::vector<std::int16_t> ToneSynth::Drone(int _sampleRate, float _pitch)
{
    double base = 55.0 * std::clamp(static_cast<double>(_pitch), 0.1, 4.0);
    // Whole cycles of the base note in about half a second; the partials are its multiples.
    int cycles = std::max(1, static_cast<int>(std::lround(base * 0.5)));
    int frames = static_cast<int>(std::lround(cycles * _sampleRate / base));
    // Rounding the length to whole frames shifts the note slightly, so the frequency is worked out
    // again from it. At pitch 1 and 44100 Hz, 28 cycles take 22451 frames and f is just under 55
    // Hz; using base here would leave a jump at the loop point.
    double f = cycles * static_cast<double>(_sampleRate) / frames;
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i)
    {
        double t = static_cast<double>(i) / _sampleRate;
        double v = 0.0;
        for (int n = 1; n <= 6; ++n)
            v += std::sin(TwoPi * f * n * t) / n;
        // The firing pulse: a throb at the base note's second harmonic.
        v *= 0.6 + 0.4 * std::sin(TwoPi * f * 2.0 * t);
        out[2 * i] = out[2 * i + 1] = ToSample(0.22 * v);
    }
    return out;
}

std::vector<std::int16_t> ToneSynth::Resample(const std::vector<std::int16_t>& _stereo, float _pitch)
{
    std::size_t frames = _stereo.size() / 2;
    // The sign is dropped, so a negative pitch still plays forwards, and zero becomes 0.1.
    double step = std::clamp(static_cast<double>(std::fabs(_pitch)), 0.1, 4.0);
    if (frames < 2 || std::fabs(step - 1.0) < 1e-3)
        return _stereo;
    // Stops at the last source frame: 5 frames at step 2 give 3, read from 0, 2 and 4.
    auto outFrames = static_cast<std::size_t>(static_cast<double>(frames - 1) / step) + 1;
    std::vector<std::int16_t> out(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i)
    {
        double src = static_cast<double>(i) * step;
        auto a = std::min(static_cast<std::size_t>(src), frames - 1);
        std::size_t b = std::min(a + 1, frames - 1);
        double w = src - static_cast<double>(a);
        for (int ch = 0; ch < 2; ++ch)
            out[2 * i + ch] =
                static_cast<std::int16_t>(_stereo[2 * a + ch] * (1.0 - w) + _stereo[2 * b + ch] * w);
    }
    return out;
}

} // namespace engine
