#pragma once
#include <string>
#include <vector>

#include "engine/testing/TestHost.h"

namespace engine
{
class GameObject;
}
class MenuManager;

// The whole game booted headless up to its main menu, for the home screen and the screens it opens.
class MetaMenuGame
{
public:
    MetaMenuGame();
    ~MetaMenuGame();

    // A player who has finished the tutorial, so the start-up opens the main menu.
    // Boots scene 0 and runs until the main menu shows and the loading cover has gone; false when the
    // main menu never shows.
    bool BootToMainMenu();
    void Frames(int _frames = 2) { host.Frames(_frames); }
    void Seconds(double _seconds) { host.Seconds(_seconds); }
    // Taps through the event system and runs two frames; fails the test when nothing took the tap.
    void Tap(const std::string& _path);
    void Tap(const engine::GameObject* _object);
    // The object's path from its scene root, as Find takes it.
    static std::string PathOf(const engine::GameObject* _object);
    // How often the screen's page view has been logged.
    static int PageViews(const std::string& _page);
    std::vector<std::string> StackNames() const;
    static MenuManager& Menus();

    engine::TestHost host;
};
