/*
 * Finds the sound file that belongs to a clip and works out how long it plays. The first call to
 * length or soundFile runs Resolve, which searches by the clip's name and keeps the outcome for
 * later calls. For a WAV file the length is computed from its header; otherwise the designed
 * length from the data is used.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
DataAssetRegistration<AudioClip> registration("AudioClip");

std::filesystem::path DataFolder()
{
    // An environment variable that is set and not empty overrides the folder built into the
    // program.
    if (const char* env = std::getenv("DRAGRACE_DATA_DIR"); env && *env)
        return env;
    return DRAGRACE_DATA_DIR;
}

// Builds the number byte by byte, lowest first, so the result does not depend on the machine's
// byte order or on alignment.
std::uint32_t Le32(const unsigned char* _p)
{
    return std::uint32_t(_p[0]) | std::uint32_t(_p[1]) << 8 | std::uint32_t(_p[2]) << 16 |
           std::uint32_t(_p[3]) << 24;
}
} // namespace

AudioClip::AudioClip(std::string _name, float _length) : designLength(_length)
{
    name = std::move(_name);
}

void AudioClip::Reflect(Fields& _fields)
{
    _fields.Field("length", designLength);
}

float AudioClip::length() const
{
    Resolve();
    return fileLength.value_or(designLength);
}

const std::filesystem::path& AudioClip::soundFile() const
{
    Resolve();
    return file;
}

void AudioClip::Resolve() const
{
    if (resolved)
        return;
    // Set before the search, so a clip without a file is not looked up on disk again. The name and
    // path must therefore be in place before the first query.
    resolved = true;
    if (name.empty())
        return;
    std::vector<std::filesystem::path> folders;
    // The folder of the clip's own data file comes first, so an .ogg there wins over a .wav in the
    // shared Audio folder.
    if (!path.empty())
        folders.push_back((DataFolder() / path).parent_path());
    folders.push_back(DataFolder() / "Audio");
    std::error_code ec;
    for (const auto& folder : folders)
        for (const char* ext : {".wav", ".ogg"})
        {
            auto candidate = folder / (name + ext);
            if (std::filesystem::is_regular_file(candidate, ec))
            {
                file = candidate;
                if (std::string(ext) == ".wav")
                    fileLength = WavLength(candidate);
                return;
            }
        }
}

std::optional<float> AudioClip::WavLength(const std::filesystem::path& _file)
{
    std::ifstream in(_file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the size of the sound.
    for (int guard = 0; guard < 64; ++guard)
    {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
            return std::nullopt;
        std::string_view id(reinterpret_cast<char*>(header.data()), 4);
        std::uint32_t size = Le32(header.data() + 4);
        if (id == "fmt ")
        {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return std::nullopt;
            // Bytes 8 to 11 of the format block hold the average bytes per second.
            byteRate = Le32(fmt.data() + 8);
            // Skips what is left of the chunk plus the pad byte that follows an odd size: a size
            // of 18 leaves 2 bytes to skip.
            in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
        }
        else if (id == "data")
        {
            // The format chunk has to come before the sound data; without a rate there is nothing
            // to divide by.
            if (byteRate == 0)
                return std::nullopt;
            // For example, 176400 bytes at 88200 bytes per second give 2 seconds.
            return static_cast<float>(static_cast<double>(size) / byteRate);
        }
        else
        {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace engine
