/*
 * Feeds short command scripts to a runner and checks three things: whether the run succeeded, what
 * it printed and what it did to the engine. A test first creates a TestHost, then builds any scene
 * it needs, and only then runs its script. The engine's frame count, clock and touches outlive a
 * single script, so a test can run one script, look at the engine and go on with a second. A bad
 * line makes the whole run fail, yet the lines after it still run, which is why the error tests
 * often end with a frames command and count its frames.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/StandardCommands.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace
{
struct ScriptResult
{
    bool ok;
    std::string out;
};

// Each call builds a new runner, so whatever one script must leave for the next has to live
// outside it. A finger pressed in one call can still be released in a later one.
ScriptResult RunScript(const std::string& _script)
{
    ScriptRunner runner;
    StandardCommands::AddTo(runner);
    std::istringstream in(_script);
    std::ostringstream out;
    bool ok = runner.Run(in, out);
    return {ok, out.str()};
}

// A screen canvas with a pedal that logs its presses and a label over a button.
struct PedalScene
{
    PedalScene()
    {
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        pedal = Rect("Pedal", canvas->transform(), {600, -300}, {200, 300});
        pedal->gameObject()->AddComponent<Image>();
        auto* trigger = pedal->gameObject()->AddComponent<EventTrigger>();
        // Both handlers keep the address of this scene, so it must stay where it was built for as
        // long as pointer events can reach the pedal.
        trigger->Add(EventTrigger::Type::PointerDown,
                     [this](PointerEventData&) { events.push_back("down"); });
        trigger->Add(EventTrigger::Type::PointerUp, [this](PointerEventData&) { events.push_back("up"); });
        RectTransform* go = Rect("Go", canvas->transform(), {-600, -300}, {240, 100});
        go->gameObject()->AddComponent<Image>();
        button = go->gameObject()->AddComponent<Button>();
        RectTransform* label = Rect("Label", go, {}, {240, 100});
        label->gameObject()->AddComponent<Text>()->SetText("Tap the PEDAL.\nNow!");
        // Covers the right half of the screen's top, where nothing else is.
        RectTransform* dim = Rect("Dim", canvas->transform(), {480, 270}, {960, 540});
        dim->gameObject()->AddComponent<Image>();
        // Has no graphic of its own and lies at the centre of Dim, so a finger aimed at it meets
        // Dim's image.
        Rect("Hidden", dim, {}, {10, 10});
    }

    static RectTransform* Rect(std::string _name, Transform* _parent, Vector2 _position, Vector2 _size)
    {
        GameObject* go = GameObject::CreateWith<RectTransform>(std::move(_name), _parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        // With both anchors at the parent's centre, the size delta is the full size and the
        // position is an offset from that centre. Go, at x -600 and 240 wide on a 1920-wide
        // screen, reaches from 960 - 600 - 120 = 240 to 480.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(_size);
        rt->SetAnchoredPosition(_position);
        return rt;
    }

    RectTransform* pedal = nullptr;
    Button* button = nullptr;
    std::vector<std::string> events;
};

TEST(ScriptRunnerTest, PressHoldsAFingerOnTheObjectUntilReleased)
{
    TestHost host;
    PedalScene scene;
    ScriptResult r = RunScript("press Canvas/Pedal\n"
                               "frames 30\n");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_NE(r.out.find("pressed Canvas/Pedal"), std::string::npos) << r.out;
    // Down at the first frame's input step, then held: no release while frames run.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"down"}));
    EXPECT_EQ(Input::touchCount(), 1);

    // The pedal moving away meanwhile does not keep the finger from lifting.
    scene.pedal->SetAnchoredPosition({0, 0});
    // A new runner lifts the finger that the first script put down. The pedal now lies at the
    // screen's centre, away from where it was pressed, and still has to hear the release.
    r = RunScript("release Canvas/Pedal\n"
                  "frames 2\n");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_EQ(scene.events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(ScriptRunnerTest, PressAndReleaseRefuseWhatAFingerCouldNotDo)
{
    TestHost host;
    PedalScene scene;
    ScriptResult r = RunScript("press Canvas/Dim/Hidden\n"
                               "press Canvas/Nowhere\n"
                               "release Canvas/Pedal\n"
                               "press Canvas/Pedal\n"
                               "press Canvas/Pedal\n"
                               "frames 1\n");
    EXPECT_FALSE(r.ok);
    // Hidden takes no pointers of its own, so the finger would land on the dim layer around it.
    EXPECT_NE(r.out.find("error: line 1: 'Canvas/Dim/Hidden' is covered by 'Canvas/Dim'"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("error: line 2: no active object at 'Canvas/Nowhere'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 3: 'Canvas/Pedal' is not pressed"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 5: 'Canvas/Pedal' is already pressed"), std::string::npos) << r.out;
    // The one press that was taken went through once.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"down"}));
}

TEST(ScriptRunnerTest, PrintShowsEachComponentsReflectedFields)
{
    TestHost host;
    PedalScene scene;
    scene.button->SetInteractable(false);
    ScriptResult r = RunScript("print Canvas/Go/Label\n"
                               "print Canvas/Go\n");
    EXPECT_TRUE(r.ok) << r.out;
    // A line break inside a text stays on one line of output.
    EXPECT_NE(r.out.find("  Text {"), std::string::npos) << r.out;
    // In a raw literal \n is a backslash followed by an n, so this looks for the escaped form and
    // would not match a real line break.
    EXPECT_NE(r.out.find(R"("text":"Tap the PEDAL.\nNow!")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Button {"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("interactable":false)"), std::string::npos) << r.out;
    // The button sits 600 left of the centre of a 1920 x 1080 screen, 240 x 100 in size.
    EXPECT_NE(r.out.find(R"("screenRect":[240.0,190.0,240.0,100.0])"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("sizeDelta":[240.0,100.0])"), std::string::npos) << r.out;
}

TEST(ScriptRunnerTest, FramesClockTreeAndQuit)
{
    TestHost host;
    GameObject* canvas = GameObject::Create("Canvas");
    // The component gives the tree line something to list after Transform. The expected line
    // starts with two spaces because the object is a child of the canvas.
    GameObject::Create("PlayButton", canvas->transform())->AddComponent<MonoHost>();
    ScriptResult r = RunScript("frames 3\n"
                               "clock 2025-01-01T12:00:00Z\n"
                               "clock +1h30m\n"
                               "# a comment\n"
                               "tree\n"
                               "quit\n"
                               "frames 100\n");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_NE(r.out.find("frame 3"), std::string::npos) << r.out;
    // The relative move starts from the time set on the line before: 12:00 plus 1h30m is 13:30.
    EXPECT_NE(r.out.find("clock 2025-01-01T13:30:00Z"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  PlayButton [Transform, MonoHost]"), std::string::npos) << r.out;
    // Nothing runs after quit.
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST(ScriptRunnerTest, BadLinesReportAnErrorAndTheRunGoesOn)
{
    TestHost host;
    // Four different commands fail, each in its own way, and each message carries the number of
    // its line. The last line is valid, and its 2 frames are the only ones counted.
    ScriptResult r = RunScript("frames ten\n"
                               "warp 9\n"
                               "clock yesterday\n"
                               "print Nowhere/At/All\n"
                               "frames 2\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.out.find("error: line 1: frames takes one whole number, not 'ten'"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("error: line 2: unknown command 'warp'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 3: bad clock value 'yesterday'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 4: no active object at 'Nowhere/At/All'"), std::string::npos) << r.out;
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(ScriptRunnerTest, ServiceControlsAreReachedAndUnknownOnesNamed)
{
    TestHost host;
    // The first script names a service that exists and must succeed. The second must fail with the
    // unknown name in its message, so that a typing error in a script can be found.
    ScriptResult ok = RunScript("service cloud signedin true\n");
    ScriptResult bad = RunScript("service teleporter power on\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.out.find("teleporter"), std::string::npos) << bad.out;
    EXPECT_TRUE(ok.ok) << ok.out;
}

TEST(ScriptRunnerTest, PrefsCanBePreparedAndCommitted)
{
    TestHost host;
    // Each supported type is set once. The quotes keep "Fast Eddie" together as one argument
    // despite its space, and prefs without arguments prints what is stored.
    ScriptResult r = RunScript("prefs set Coins int 2500\n"
                               "prefs set Name string \"Fast Eddie\"\n"
                               "prefs set Volume float 0.25\n"
                               "prefs commit\n"
                               "prefs\n");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_NE(r.out.find("\"Coins\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Fast Eddie"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0.25"), std::string::npos) << r.out;
    // The type word is int, and the longer spelling is refused rather than taken as the same
    // thing.
    ScriptResult bad = RunScript("prefs set Coins integer 5\n");
    EXPECT_FALSE(bad.ok);
}
} // namespace

namespace
{
TEST(ScriptRunnerTest, OutOfRangeAndMalformedArgumentsAreErrorsNamingTheLine)
{
    // Each entry has to fail on its own, as a script of one line. For the two large day counts,
    // 3,650,000 days are about 9,993 years and 1,000,000 days about 2,738 years, so starting from
    // 2025 they pass the last and the first year.
    const char* const lines[] = {
        "frames 3000000000", // beyond the frames one command may run
        "frames -1",
        "seconds nan",
        "seconds inf",
        "seconds -2",
        "seconds 99999999999",
        "clock 2025-01-01T12:00:00Zjunk", // trailing text
        "clock 2025-01-01T-1:00:00Z",     // a negative hour
        "clock 2025-1-01T12:00:00Z",      // a field not at its full width
        "clock 0000-01-01T00:00:00Z",     // there is no year 0
        "clock +555555555555555d",        // overflows the ticks
        "clock +3650000d",                // beyond the year 9999
        "clock -1000000d",                // before the year 1
    };
    for (const char* line : lines)
    {
        SCOPED_TRACE(line);
        // A new host for each line starts the frame count at 0, so a frame run by one bad line
        // cannot be blamed on another.
        TestHost host;
        // Fixes the time before the script, so that a clock line which fails halfway through its
        // work would show up as a changed time.
        Clock::Set(DateTime(2025, 1, 1, 12, 0, 0, DateTimeKind::Utc));
        ScriptResult r = RunScript(std::string(line) + "\n");
        EXPECT_FALSE(r.ok) << r.out;
        EXPECT_NE(r.out.find("error: line 1: "), std::string::npos) << r.out;
        EXPECT_EQ(Time::frameCount(), 0);
        EXPECT_EQ(Clock::UtcNow(), DateTime(2025, 1, 1, 12, 0, 0, DateTimeKind::Utc)) << "the clock stays";
    }
}

TEST(ScriptRunnerTest, LongRunsAndLargeClockMovesWork)
{
    TestHost host;
    // Ten hours of game time: 2,160,000 frames' worth at the fixed step, counted without overflowing.
    // Game time runs a hundred times faster here, so the run itself takes 21,600 frames.
    Time::SetTimeScale(100.0f);
    ScriptResult r = RunScript("seconds 36000\n"
                               "clock 2025-01-01T12:00:00Z\n"
                               "clock +3000d\n");
    EXPECT_TRUE(r.ok) << r.out;
    // 36,000 seconds at 60 frames each are 2,160,000 frames, and a time scale of 100 brings that
    // down to 21,600. The seconds command therefore counts game time and not real time.
    EXPECT_EQ(Time::frameCount(), 36000 * 60 / 100);
    // Eight years with the leap days of 2028 and 2032 are 2,922 of the 3,000 days. The other 78
    // lead from 1 January 2033 to 20 March.
    EXPECT_NE(r.out.find("clock 2033-03-20T12:00:00Z"), std::string::npos) << r.out;
}

TEST(ScriptRunnerTest, NoFramesRunWhileTheApplicationIsPaused)
{
    TestHost host;
    // While paused, both frames and seconds run nothing, yet neither counts as an error, so the
    // script as a whole succeeds. Only the 5 frames before the pause and the 5 after the resume
    // add up to the 10 checked below.
    ScriptResult r = RunScript("frames 5\n"
                               "pause\n"
                               "frames 60\n"
                               "seconds 2\n"
                               "resume\n"
                               "frames 5\n");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_NE(r.out.find("frame 5 time"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ran 0 frames"), std::string::npos) << r.out;
    EXPECT_EQ(Time::frameCount(), 10);
}

// The picture is drawn by whatever the executable installed; the runner only hands it the file name
// and reports what came back.
TEST(ScriptRunnerTest, ShotHandsTheFileToTheInstalledDrawingAndReportsItsFailure)
{
    TestHost host;
    // The drawing function is shared by all runners, so it is cleared first to make sure that none
    // is installed.
    StandardCommands::SetShooter(nullptr);
    ScriptResult none = RunScript("shot a.png\n");
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.out.find("error: line 1: shot needs the window's drawing"), std::string::npos) << none.out;

    std::vector<std::string> asked;
    // The function refers to the local list of names, so it has to be uninstalled before that list
    // goes out of scope.
    StandardCommands::SetShooter(
        [&](const std::string& _path, std::string& _error)
        {
            asked.push_back(_path);
            if (_path == "full.png")
            {
                _error = "the disk is full";
                return false;
            }
            return true;
        });
    ScriptResult r = RunScript("shot \"menu one.png\"\n"
                               "shot\n"
                               "shot full.png\n"
                               "frames 1\n");
    StandardCommands::SetShooter(nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(asked, (std::vector<std::string>{"menu one.png", "full.png"}));
    EXPECT_NE(r.out.find("shot menu one.png\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 2: shot takes one file name"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 3: the disk is full"), std::string::npos) << r.out;
    EXPECT_EQ(Time::frameCount(), 1);
}
} // namespace

namespace
{
TEST(ScriptRunnerTest, AQuitTheApplicationAskedForEndsTheScript)
{
    TestHost host;
    // The request is already waiting when the script starts, so not even the first line runs: the
    // prefs command prints nothing and no frame is counted.
    Engine::RequestQuit(); // what SIGTERM does
    ScriptResult r = RunScript("prefs set Coins int 5\nframes 3\n");
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(Time::frameCount(), 0);
}
} // namespace
