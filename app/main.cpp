#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SaveFolder.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/StandardCommands.h"
#if DRAGRACE_HAS_SCENES
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#endif
#if DRAGRACE_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#endif

namespace
{
// Every way out (the window closed, quit, a signal) ends here: the game saves as it does when it loses
// focus, and the engine takes everything down in order. True when that save did not reach the disk.
bool EndRun()
{
    engine::Engine::SendQuitting();
    bool saveFailed = engine::PreferenceStore::LastSaveFailed();
    engine::Engine::Shutdown();
    return saveFailed;
}

// The application opens on the first scene of the build list.
bool Boot()
{
#if DRAGRACE_HAS_SCENES
    if (engine::SceneManager::LoadScene(0).IsValid())
        return true;
#endif
    std::cerr << "dragrace: the first scene could not be loaded\n";
    return false;
}

#if DRAGRACE_HAS_SDL
int RunWindow(const AppOptions& _options, bool& _saveFailed)
{
    const bool screenshot = !_options.screenshot.empty();
    engine::SdlBackend::Options window;
    if (screenshot)
    {
        // A picture needs no display and no sound; frames run as fast as they can.
        window.offscreen = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
        window.hidden = true;
        window.audio = false;
        window.paced = false;
    }
    engine::SdlBackend backend;
    if (!backend.Open(window))
    {
        std::cerr << "dragrace: no window could be opened; use --headless\n";
        return 2;
    }
    if (!Boot())
        return 2;
    backend.Run(_options.frames);
    int status = 0;
    if (screenshot && !backend.SaveScreenshot(_options.screenshot))
    {
        std::cerr << "dragrace: cannot write the screenshot '" << _options.screenshot << "'\n";
        status = 1;
    }
    // While the window still stands, so the game's objects go before the backend does.
    _saveFailed = EndRun();
    return status;
}
#endif

#if DRAGRACE_HAS_SDL
// The runner's "shot": a hidden offscreen window of the headless screen's size, opened at the first
// picture and kept for the run; it only draws, the headless frames still run the game.
std::unique_ptr<engine::SdlBackend>& ShotWindow()
{
    static std::unique_ptr<engine::SdlBackend> window;
    return window;
}

void InstallShots()
{
    engine::StandardCommands::SetShooter(
        [](const std::string& _path, std::string& _error)
        {
            auto& window = ShotWindow();
            if (!window)
            {
                engine::SdlBackend::Options o;
                o.width = engine::Screen::width();
                o.height = engine::Screen::height();
                o.referenceAspect = static_cast<float>(o.width) / static_cast<float>(o.height);
                o.offscreen = true;
                o.hidden = true;
                o.audio = false;
                o.paced = false;
                o.drawingOnly = true;
                window = std::make_unique<engine::SdlBackend>();
                if (!window->Open(o))
                {
                    window.reset();
                    _error = "no offscreen window for the picture (see log)";
                    return false;
                }
            }
            window->Draw();
            if (!window->SaveScreenshot(_path))
            {
                _error = "could not write the picture '" + _path + "' (see log)";
                return false;
            }
            return true;
        });
}

void CloseShots()
{
    engine::StandardCommands::SetShooter(nullptr);
    ShotWindow().reset();
}
#endif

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

    std::string lockError;
    if (!engine::SaveFolder::Lock(lockError))
    {
        std::cerr << "dragrace: " << lockError << "\n";
        return 3;
    }
    engine::Engine::QuitOnSignals();

    int status = 2;
    bool saveFailed = false;
    if (options.headless)
    {
#if DRAGRACE_HAS_SDL
        InstallShots();
#endif
        status = Boot() ? RunHeadless(options) : 2;
        saveFailed = EndRun();
#if DRAGRACE_HAS_SDL
        CloseShots();
#endif
    }
    else
    {
#if DRAGRACE_HAS_SDL
        status = RunWindow(options, saveFailed);
#else
        std::cerr << "dragrace: this build has no window; use --headless\n";
#endif
    }
    engine::Engine::Shutdown();
    if (saveFailed)
    {
        std::cerr << "dragrace: the player's record could not be written to "
                  << engine::PreferenceStore::FilePath().string()
                  << "; the last commit failed (see the log)\n";
        if (status == 0)
            status = 1;
    }
    return status;
}
