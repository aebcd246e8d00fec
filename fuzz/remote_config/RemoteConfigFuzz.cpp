// The remote-configuration values file as the service gives it: fetched and activated, every value reads
// as text (nested JSON written back within the depth bound) and as every kind, without crashing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/core/JsonBounds.h"
#include "engine/core/TimeSpan.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/testing/TestHost.h"

namespace fs = std::filesystem;
using engine::RemoteConfigService;

// Each input gets a new host and goes through the service as a file: write it, fetch, activate,
// then read every top-level key back. The input is also parsed here directly, which gives the
// values to compare the service's answers with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static const fs::path saveDir =
        fs::temp_directory_path() / ("dragrace-fuzz-remote-" + std::to_string(::getpid()));
    engine::TestHost host(engine::TestHost::Options{saveDir, 1, false});
    const fs::path file = saveDir / "remote.json";
    {
        // Closing the stream at the end of this scope puts the full input on disk before the
        // service is pointed at it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
    }
    RemoteConfigService& service = RemoteConfigService::Instance();
    service.SetRemoteFile(file);
    bool fetched = false;
    bool activated = false;
    // The callbacks only set flags, which are locals held by reference, so both must be answered
    // before this function returns.
    service.Fetch(engine::TimeSpan::FromSeconds(0), [&](engine::RemoteConfigFetchTask) { fetched = true; });
    service.Activate([&](bool) { activated = true; });
    // Allows up to five frames for the answers and stops early once both have come; with both
    // flags already set, no frame runs.
    for (int frame = 0; frame < 5 && !(fetched && activated); ++frame)
        host.Frames(1);
    FUZZ_CHECK(fetched && activated, "the fetch and the activation are answered");
    // Activating again, this time without a callback, has to work too.
    service.Activate(nullptr);

    nlohmann::json document;
    std::string error;
    // Input that does not parse, or whose top level is an array or a plain value, has no keys to
    // look up and ends here without failing.
    if (engine::JsonBounds::Parse(std::string_view(reinterpret_cast<const char*>(_data), _size), document,
                                  error) &&
        document.is_object())
    {
        for (const auto& [key, value] : document.items())
        {
            // The conversions are called for every kind of value and their results dropped: what
            // counts is that none of them crashes.
            const engine::RemoteConfigValue read = service.GetValue(key);
            (void)read.BooleanValue();
            (void)read.DoubleValue();
            (void)read.LongValue();
            // Only strings are compared exactly, since other kinds are turned into text by the
            // service. For {"a":"x","b":1}, "a" must read as x while "b" is merely read.
            if (value.is_string())
                FUZZ_CHECK(read.StringValue() == value.get<std::string>(), key);
        }
    }
    return 0;
}
