// Script lines for the headless runner, as a test or a player's script file gives them. The engine is
// paused, so frames and seconds check and count their arguments without running any frame; every line
// is answered, a clock line that is accepted sets the clock to what it says, and the clock stays within
// the years 1 to 9999.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/StandardCommands.h"
#include "engine/testing/TestHost.h"

namespace fs = std::filesystem;
using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static const fs::path saveDir =
        fs::temp_directory_path() / ("dragrace-fuzz-runner-" + std::to_string(::getpid()));
    TestHost host(TestHost::Options{saveDir, 1, false});
    Engine::SendApplicationPause(true);
    ScriptRunner runner;
    StandardCommands::AddTo(runner);
    TestHost::AddCommands(runner);

    std::istringstream in(std::string(reinterpret_cast<const char*>(_data), _size));
    std::string line;
    while (std::getline(in, line) && !runner.Quit())
    {
        const std::vector<std::string> words = ScriptRunner::Split(line);
        // Running frames is not what is looked at here.
        if (!words.empty() && words[0] == "resume")
            continue;
        std::ostringstream out;
        const bool ok = runner.RunLine(line, out);
        const std::int64_t now = Clock::UtcNow().Ticks();
        FUZZ_CHECK(now >= DateTime::MinValue().Ticks() && now <= DateTime::MaxValue().Ticks(), line);
        if (ok && words.size() == 2 && words[0] == "clock" && words[1][0] != '+' && words[1][0] != '-')
        {
            std::string at = words[1];
            if (at.back() != 'Z')
                at += 'Z';
            FUZZ_CHECK(TextFormat::FormatDate(Clock::UtcNow(), "yyyy-MM-ddTHH:mm:ssZ") == at,
                       "the clock is set to what the line says: " + line);
        }
    }
    return 0;
}
