#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/input/KeyCode.h"

namespace engine
{
class GameObject;
}

// A keyboard screenshot tool for store images: one key takes a shot, one hides or shows the listed
// menus for a clean picture, one switches timed shots on and off. Files go to "Screenshots/".
class ScreenShotUtility : public engine::Behaviour
{
public:
    void Reflect(engine::Fields& _fields) override;
    void TakeScreenshot();
    // The file the next shot goes to.
    std::string ScreenshotPath() const;

    std::vector<engine::GameObject*> menus;
    float autoScreenshotWaitTimeSeconds = 1.0f;
    char takeScreenshotKey = 'A';
    char activeInActiveMenusKey = 'Q';
    char autoScreenshotKey = 'Z';
    bool autoScreenshotRunning = false;
    int index = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReadKeys();
    engine::Coroutine AutoScreenshots();

    engine::KeyCode takeKey = engine::KeyCode::A;
    engine::KeyCode menusKey = engine::KeyCode::Q;
    engine::KeyCode autoKey = engine::KeyCode::Z;
    char readTake = 0;
    char readMenus = 0;
    char readAuto = 0;
    engine::CoroutineHandle autoRoutine;
};
