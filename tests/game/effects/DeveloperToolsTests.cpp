/*
 * Exercises a frame-rate counter, a screenshot tool, an event logger and a model turntable by
 * running frames of a chosen length and reading the labels, requests, log entries and child
 * objects they produce. Each test builds its object in code, sets the fields it needs and calls
 * Step to move time on. Key presses go in through Press and are noticed in the next frame. Files
 * are kept in a ScratchFolder, which the screenshot tests make the working directory and the
 * turntable test makes the data root.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/ScreenCapture.h"
#include "game/Scripts/Utility/CarSwapper.h"
#include "game/Scripts/Utility/FPS.h"
#include "game/Scripts/Utility/ScreenShotUtility.h"
#include "game/Scripts/Utility/WhatAffectedMe.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
// A scratch folder the test works in, removed afterwards.
class ScratchFolder
{
public:
    // The process id in the name keeps test runs at the same time apart. Leftovers under that name
    // are wiped first, so the folder starts out empty.
    explicit ScratchFolder(const char* _name)
        : path(std::filesystem::temp_directory_path() /
               (std::string(_name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

using DeveloperToolsTest = DeviceFixture;

// Queues the down and the up edge before any frame runs. The caller must Step for the press to be
// noticed, and Step once more before pressing the same key again.
void Press(engine::KeyCode _key)
{
    engine::Input::InjectKey(_key, true);
    engine::Input::InjectKey(_key, false);
}

struct FpsCase
{
    double fps;
    const char* tag;
    const char* figure;
};

TEST_F(DeveloperToolsTest, TheCounterSettlesOnTheFrameRateInItsColour)
{
    const FpsCase cases[] = {
        {60.0, "<color=#00FF00>", "60"}, {40.0, "<color=#0000FF>", "40"}, {30.0, "<color=#FF0000>", "30"}};
    for (const FpsCase& c : cases)
    {
        SCOPED_TRACE(c.fps);
        engine::Engine::ResetAll();
        engine::GameObject* go = engine::GameObject::Create("FPS");
        auto* fps = go->AddComponent<FPS>();
        fps->goodFPSColour = engine::Color::green();
        fps->averageFPSColour = engine::Color::blue();
        fps->poorFPSColour = engine::Color::red();
        auto text = [&](const char* _name)
        { return engine::GameObject::Create(_name, go->transform())->AddComponent<engine::Text>(); };
        fps->currentText = text("cur");
        fps->highestText = text("high");
        fps->lowestText = text("low");
        fps->averageSecondsText = text("sec");
        fps->averageMinutesText = text("min");
        fps->minutesSplitOneText = text("split1");
        fps->averageMinutesSplitsText = text("avg5");
        fps->resetButton =
            engine::GameObject::Create("reset", go->transform())->AddComponent<engine::Button>();

        // One frame is too little for an average, so those labels show white dashes instead of a
        // misleading number.
        Step(1, 1.0 / c.fps);
        EXPECT_EQ(fps->avgSeconds, 0.0f);
        EXPECT_EQ(fps->minutesSplitOneText->text(), "<color=#FFFFFFFF>FPS (SPLIT1): --");
        EXPECT_EQ(fps->averageSecondsText->text(), "<color=#FFFFFFFF>FPS (AVG 1SEC): --");
        // At 60 frames a second this is 60 * 61 = 3660 frames, or 61 s: enough to complete the
        // one-minute average and the first split with a second to spare.
        Step(static_cast<int>(c.fps * 61), 1.0 / c.fps);

        const std::string tag = c.tag;
        EXPECT_EQ(fps->currentText->text(), tag + "FPS (CUR): " + c.figure);
        // No start-up spike: the highest seen is the real rate.
        EXPECT_EQ(fps->highestText->text(), tag + "FPS (HIGH): " + c.figure);
        EXPECT_EQ(fps->averageSecondsText->text(), tag + "FPS (AVG 1SEC): " + c.figure);
        EXPECT_EQ(fps->averageMinutesText->text(), tag + "FPS (AVG LAST 1MIN): " + c.figure);
        EXPECT_EQ(fps->minutesSplitOneText->text(), tag + "FPS (SPLIT1): " + c.figure);

        fps->resetButton->Press();
        EXPECT_EQ(fps->highestText->text(), "<color=#FFFFFFFF>FPS (HIGH): --");
        EXPECT_EQ(fps->highestFPS, 0.0f);
    }
}

TEST_F(DeveloperToolsTest, FiveMinuteSplitsAverageIntoTheFiveMinuteFigure)
{
    engine::GameObject* go = engine::GameObject::Create("FPS");
    auto* fps = go->AddComponent<FPS>();
    fps->averageMinutesSplitsText =
        engine::GameObject::Create("avg5", go->transform())->AddComponent<engine::Text>();
    Step(1, 0.05);
    // Five rounds of 1220 frames at 0.05 s make 305 s, enough for five one-minute splits but not
    // for a sixth. The index has then wrapped from the last slot back to 0.
    for (int minute = 0; minute < 5; ++minute)
        Step(20 * 61, 0.05);
    EXPECT_EQ(fps->averageMinutesSplitsText->text(), fps->poorColourTag + "FPS (AVG 5MINS): 20");
    EXPECT_EQ(fps->minuteSplitIndex, 0);
}

class ScreenshotTest : public DeveloperToolsTest
{
protected:
    void SetUp() override
    {
        DeveloperToolsTest::SetUp();
        previous = std::filesystem::current_path();
        // The tool uses paths relative to the working directory, so the tests move into the
        // scratch folder to keep their files out of the real one.
        std::filesystem::current_path(scratch.path);
    }
    void TearDown() override
    {
        // The old directory is restored before the fixture is destroyed, because the scratch
        // member then deletes the folder the process would otherwise still be in.
        std::filesystem::current_path(previous);
        DeveloperToolsTest::TearDown();
    }
    static void Touch(const char* _file) { std::ofstream(_file) << "png"; }

    ScratchFolder scratch{"screenshots"};
    std::filesystem::path previous;
};

TEST_F(ScreenshotTest, AShotStepsPastEveryExistingFileAndTheIndexIsKept)
{
    engine::GameObject* go = engine::GameObject::Create("Shots");
    auto* tool = go->AddComponent<ScreenShotUtility>();
    Step();
    ASSERT_TRUE(std::filesystem::is_directory("Screenshots"));
    Touch("Screenshots/Screenshot-0.png");
    Touch("Screenshots/Screenshot-1.png");

    Press(engine::KeyCode::A);
    Step();
    ASSERT_EQ(engine::ScreenCapture::Requested().size(), 1u);
    EXPECT_EQ(engine::ScreenCapture::Requested().back(), "Screenshots/Screenshot-2.png");

    // Disabling the tool is what stores the index here. It also keeps the first tool from
    // answering keys while the second is tried.
    tool->SetEnabled(false);
    EXPECT_EQ(engine::PreferenceStore::GetInt("screenshotIndex"), 2);

    // A new tool carries on from the stored index.
    Touch("Screenshots/Screenshot-2.png");
    engine::GameObject::Create("Shots2")->AddComponent<ScreenShotUtility>()->takeScreenshotKey = 'S';
    Step();
    Press(engine::KeyCode::S);
    Step();
    EXPECT_EQ(engine::ScreenCapture::Requested().back(), "Screenshots/Screenshot-3.png");
}

TEST_F(ScreenshotTest, TheMenusKeyTogglesTheMenusAndTheAutoKeyShootsEverySecond)
{
    engine::GameObject* go = engine::GameObject::Create("Shots");
    auto* tool = go->AddComponent<ScreenShotUtility>();
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    // The null entry stands for an empty slot, which toggling has to step over.
    tool->menus = {menu, nullptr};
    Step();
    // A key pressed and released shows as down for one frame and up in the next.
    Press(engine::KeyCode::Q);
    Step();
    EXPECT_FALSE(menu->activeSelf());
    Step();
    Press(engine::KeyCode::Q);
    Step();
    EXPECT_TRUE(menu->activeSelf());
    Step();

    // The first shot comes at once; eight frames of 0.25 s are 2 s and add two more, making 3. The
    // second press switches the shooting off, so the next 2 s add none.
    Press(engine::KeyCode::Z);
    Step(1, 0.25);
    EXPECT_EQ(engine::ScreenCapture::Requested().size(), 1u);
    Step(8, 0.25);
    EXPECT_EQ(engine::ScreenCapture::Requested().size(), 3u);
    Press(engine::KeyCode::Z);
    Step(8, 0.25);
    EXPECT_EQ(engine::ScreenCapture::Requested().size(), 3u);
}

TEST_F(DeveloperToolsTest, TheEventLogNamesEachEventUnlessSilenced)
{
    engine::GameObject* go = engine::GameObject::Create("Watched");
    // The object is inactive while the component is added, so dontShowDisable is set before the
    // first enable or disable event can fire.
    go->SetActive(false);
    auto* watch = go->AddComponent<WhatAffectedMe>();
    watch->dontShowDisable = true;
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_TRUE(engine::Debug::HistoryContains("WhatAffectedMe OnEnable: Watched"));
    EXPECT_FALSE(engine::Debug::HistoryContains("OnDisable"));
    go->SetActive(true);
    engine::Destroy(go);
    Step();
    EXPECT_TRUE(engine::Debug::HistoryContains("WhatAffectedMe OnDestroy: Watched"));
}

TEST_F(DeveloperToolsTest, TheTurntableShowsEachModelInTurnAndStartsAgain)
{
    ScratchFolder data("carswapper-data");
    std::filesystem::create_directories(data.path / "Prefabs");
    std::vector<engine::AssetReference> models;
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
    {
        std::ofstream(data.path / "Prefabs" / (std::string(name) + ".prefab.json"))
            << R"({"objects": [{"name": ")" << name << R"("}]})";
        models.push_back({name, std::string("Prefabs/") + name + ".prefab.json"});
    }
    engine::DataFolder::SetRoot(data.path);

    engine::GameObject* go = engine::GameObject::Create("Turntable");
    // Kept inactive until the model list and swap time are set, since activation shows the first
    // model.
    go->SetActive(false);
    auto* swapper = go->AddComponent<CarSwapper>();
    swapper->carPrefabs = models;
    swapper->swapTime = 1.0f;
    go->SetActive(true);

    std::vector<std::string> shown;
    // Four frames of 0.25 s equal one swapTime, so each pass sees the next model, and after three
    // the list starts over. currentCar is read afresh each time because a swap replaces the
    // object.
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_NE(swapper->currentCar, nullptr);
        EXPECT_EQ(swapper->currentCar->transform()->parent(), go->transform());
        shown.push_back(swapper->currentCar->name);
        Step(4, 0.25);
    }
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Alpha", "Bravo"}));
    // The one before is gone.
    EXPECT_EQ(go->transform()->children().size(), 1u);
    engine::DataFolder::ResetRoot();
}
} // namespace
