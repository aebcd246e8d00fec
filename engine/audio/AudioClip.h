#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/reflect/DataAsset.h"

namespace engine
{

// A named sound. Its sound file, when there is one, is data/Audio/<name>.wav or .ogg (or the same name
// beside the clip's asset file); without one the desktop backend makes up a tone for it.
class AudioClip : public DataAsset
{
public:
    AudioClip() = default;
    explicit AudioClip(std::string _name, float _length = DefaultLength);

    static constexpr float DefaultLength = 1.0f;

    // Seconds. A WAV file's own length replaces the designer value when the file is found.
    float length() const;
    void SetLength(float _seconds) { designLength = _seconds; }
    // The sound file, or empty when there is none.
    const std::filesystem::path& soundFile() const;

    void Reflect(Fields& _fields) override;

    // Seconds of sound in a WAV file, or nothing when it is not a readable PCM WAV.
    static std::optional<float> WavLength(const std::filesystem::path& _file);

private:
    void Resolve() const;

    float designLength = DefaultLength;
    mutable bool resolved = false;
    mutable std::filesystem::path file;
    mutable std::optional<float> fileLength;
};

} // namespace engine
