#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{
class Text;
}

// Scene 1: shows loading tips, fixes the text culture, counts the open, settles advertising consent and
// then loads the menu scene.
class PreloaderController : public engine::Behaviour
{
public:
    engine::Text* tipText = nullptr;

    // One more open; the time of the first open is kept once set. The scene root runs it too when the
    // menu scene starts without this one.
    static void CountGameOpen();

    void Reflect(engine::Fields& _fields) override;

protected:
    void Start() override;

private:
    engine::Coroutine Run();
    engine::Coroutine LoadMenuScene();
    void ShowRandomTip();
};
