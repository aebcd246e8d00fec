// The window's test scene, to try by hand: click the button, press Escape, F12 for a screenshot.
//   sdl_test_scene [--frames N] [--screenshot FILE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SdlTestScene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace
{
class BackKeyLogger : public engine::Behaviour
{
protected:
    void Update() override
    {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
            engine::Debug::Log("Back key");
    }
};
} // namespace

int main(int _argc, char** _argv)
{
    int frames = -1;
    std::string screenshot;
    for (int i = 1; i < _argc; ++i)
    {
        // An unknown argument is skipped, and so is an option that comes last without its value.
        // Text that is not a number makes atoi return 0 frames.
        std::string arg = _argv[i];
        if (arg == "--frames" && i + 1 < _argc)
            frames = std::atoi(_argv[++i]);
        else if (arg == "--screenshot" && i + 1 < _argc)
            screenshot = _argv[++i];
    }
    engine::SdlBackend backend;
    engine::SdlBackend::Options options;
    options.title = "Window test scene";
    // Pacing is switched off for a run that is to save a screenshot.
    options.paced = screenshot.empty();
    if (!backend.Open(options))
        return 1;
    // Both click handlers refer to this object, so it has to stay alive until Run has returned.
    SdlTestScene scene;
    scene.Build();
    scene.button->onClick.Add(
        [&scene] { engine::Debug::Log("Button clicked (" + std::to_string(scene.clicks) + ")"); });
    engine::GameObject::Create("BackKey")->AddComponent<BackKeyLogger>();
    backend.Run(frames);
    // The picture is taken after the frames have run; a failed save gives the same exit code as a
    // window that did not open.
    if (!screenshot.empty() && !backend.SaveScreenshot(screenshot))
        return 1;
    return 0;
}
