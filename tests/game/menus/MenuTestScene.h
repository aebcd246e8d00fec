#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/TestHost.h"

namespace engine
{
class GameObject;
class Image;
} // namespace engine
class IMenu;
class MenuManager;
class QMMsgBox;

// Stands in for the scene root: ticks the menu manager, then the message box, every frame.
class MenuTestRoot : public engine::Behaviour
{
public:
    MenuManager* manager = nullptr;
    QMMsgBox* msgBox = nullptr;

protected:
    void Update() override;
};

// A menu scene built in code: a canvas, the manager with every screen it knows, the top bar, the
// safe-area boxes and the message box. Screens build their layouts from the real data files.
class MenuTestScene
{
public:
    MenuTestScene();

    // A frame for each step, so layouts that were asked for have arrived.
    void Frames(int _frames = 2) { host.Frames(_frames); }
    void Seconds(double _seconds) { host.Seconds(_seconds); }
    // A key pressed and released: down in the next frame, up in the one after.
    void PressKey(engine::KeyCode _key);

    // The screens on the stack, bottom first, by type name.
    std::vector<std::string> StackNames() const;
    // The screens whose layouts show, by type name, in the manager's field order.
    std::vector<std::string> ShowingNames() const;
    std::vector<IMenu*> AllScreens() const;

    engine::TestHost host;
    engine::GameObject* canvasObject = nullptr;
    engine::Image* topBox = nullptr;
    MenuManager* manager = nullptr;
    QMMsgBox* msgBox = nullptr;
};
