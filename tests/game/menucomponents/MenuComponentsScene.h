#pragma once
#include "engine/core/Behaviour.h"
#include "engine/testing/TestHost.h"

namespace engine
{
class GameObject;
}
class MenuManager;
class MenuSprites;
class TopInfoBar;

// Copies the frame time into the game's time base, as the scene root does.
class MenuComponentsClock : public engine::Behaviour
{
protected:
    void Update() override;
};

// A canvas with the menu manager, the top bar and the shared sprites, built in code; layouts come from
// the real data files.
class MenuComponentsScene
{
public:
    MenuComponentsScene();

    void Frames(int _frames = 2) { host.Frames(_frames); }
    void Seconds(double _seconds) { host.Seconds(_seconds); }

    engine::TestHost host;
    engine::GameObject* root = nullptr;
    MenuManager* manager = nullptr;
    TopInfoBar* topBar = nullptr;
    MenuSprites* sprites = nullptr;
};
