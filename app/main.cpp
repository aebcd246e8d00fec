#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/AppOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SaveFolder.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/StandardCommands.h"

namespace
{
int RunHeadless(const AppOptions& _options)
{
    if (_options.script.empty())
    {
        engine::HeadlessBackend::RunFrames(_options.frames < 0 ? 600 : _options.frames);
        return 0;
    }
    engine::ScriptRunner runner;
    engine::StandardCommands::AddTo(runner);
    if (_options.script == "-")
        return runner.Run(std::cin, std::cout) ? 0 : 1;
    std::ifstream file(_options.script);
    if (!file)
    {
        std::cerr << "dragrace: cannot read script '" << _options.script << "'\n";
        return 2;
    }
    return runner.Run(file, std::cout) ? 0 : 1;
}
} // namespace

int main(int _argc, char** _argv)
{
    AppOptions options = AppOptions::Parse(_argc, _argv);
    if (options.help)
    {
        std::cout << AppOptions::Usage();
        return 0;
    }
    if (!options.errors.empty())
    {
        for (auto& e : options.errors)
            std::cerr << "dragrace: " << e << "\n";
        std::cerr << AppOptions::Usage();
        return 2;
    }
    if (!options.saveDir.empty())
        engine::SaveFolder::SetPath(options.saveDir);
    if (options.seed)
        engine::Random::InitState(*options.seed);
    if (!options.script.empty())
        engine::Debug::SetEchoToStderr(false);

    if (options.headless)
        return RunHeadless(options);

    std::cerr << "dragrace: this build has no window yet; use --headless\n";
    return 2;
}
