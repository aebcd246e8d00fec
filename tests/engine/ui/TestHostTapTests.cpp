/*
 * Checks that scripted taps by object path and key presses by name have the same effects as real
 * input. Taps report their result at once, while a key press reaches behaviours only as frames
 * run.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace
{
class BackKeyWatcher : public Behaviour
{
public:
    int presses = 0;

protected:
    // The count goes up only in a frame where the key went down, so a held key is not counted
    // again.
    void Update() override
    {
        if (Input::GetKeyDown(KeyCode::Escape))
            ++presses;
    }
};

class TestHostTapTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::ResetAll(); }
    void TearDown() override { Engine::ResetAll(); }
};
} // namespace

TEST_F(TestHostTapTest, ScriptedTapsAndKeysGoThroughTheRealInputPaths)
{
    GameObject* canvas = UiTestScene::Canvas();
    int clicks = 0;
    Button* button = UiTestScene::Button("closeButton", canvas->transform(), {}, {200, 80}, &clicks);
    std::string error;
    EXPECT_TRUE(TestHost::Tap("Canvas/closeButton", &error)) << error;
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_FALSE(TestHost::Tap("Canvas/closeButton", &error));
    EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
    button->SetInteractable(true);

    // The box is a later sibling and larger than the button, so it covers the button completely.
    UiTestScene::Rect("messageBox", canvas->transform(), {}, {600, 400})->gameObject()->AddComponent<Image>();
    EXPECT_FALSE(TestHost::Tap("Canvas/closeButton", &error));
    EXPECT_NE(error.find("covered by 'Canvas/messageBox'"), std::string::npos) << error;
    EXPECT_FALSE(TestHost::Tap("Canvas/nothing", &error));
    // The blocked taps and the tap on a path that does not exist leave the count at 1.
    EXPECT_EQ(clicks, 1);

    auto* watcher = GameObject::Create("watcher")->AddComponent<BackKeyWatcher>();
    EXPECT_TRUE(TestHost::Key("Escape", &error));
    // Running three frames instead of one shows that a single scripted key gives exactly one
    // press.
    HeadlessBackend::RunFrames(3);
    EXPECT_EQ(watcher->presses, 1);
    EXPECT_FALSE(TestHost::Key("NoSuchKey", &error));
    EXPECT_NE(error.find("unknown key"), std::string::npos);
}
