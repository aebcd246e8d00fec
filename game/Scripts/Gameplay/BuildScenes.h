#pragma once

// The fixed scenes; each value is the scene's index in the build list (data/Scenes/BuildScenes.json).
enum class BuildScenes
{
    Prepreloader = 0,
    Preloader = 1,
    MenuScene = 2,
    MainMenuEnvironment = 3,
    Track1Day = 4,
    CarGarageEnvironment = 5
};
