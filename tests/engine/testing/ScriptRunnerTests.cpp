#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/StandardCommands.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace
{
struct ScriptResult
{
    bool ok;
    std::string out;
};

ScriptResult RunScript(const std::string& _script)
{
    ScriptRunner runner;
    StandardCommands::AddTo(runner);
    std::istringstream in(_script);
    std::ostringstream out;
    bool ok = runner.Run(in, out);
    return {ok, out.str()};
}

TEST(ScriptRunnerTest, FramesClockTreeAndQuit)
{
    TestHost host;
    GameObject* canvas = GameObject::Create("Canvas");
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
    EXPECT_NE(r.out.find("clock 2025-01-01T13:30:00Z"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  PlayButton [Transform, MonoHost]"), std::string::npos) << r.out;
    // Nothing runs after quit.
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST(ScriptRunnerTest, BadLinesReportAnErrorAndTheRunGoesOn)
{
    TestHost host;
    ScriptResult r = RunScript("frames ten\n"
                      "warp 9\n"
                      "clock yesterday\n"
                      "print Nowhere/At/All\n"
                      "frames 2\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.out.find("error: line 1: frames takes one whole number, not 'ten'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 2: unknown command 'warp'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 3: bad clock value 'yesterday'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 4: no active object at 'Nowhere/At/All'"), std::string::npos) << r.out;
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(ScriptRunnerTest, ServiceControlsAreReachedAndUnknownOnesNamed)
{
    TestHost host;
    ScriptResult ok = RunScript("service cloud signedin true\n");
    ScriptResult bad = RunScript("service teleporter power on\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.out.find("teleporter"), std::string::npos) << bad.out;
    EXPECT_TRUE(ok.ok) << ok.out;
}

TEST(ScriptRunnerTest, PrefsCanBePreparedAndCommitted)
{
    TestHost host;
    ScriptResult r = RunScript("prefs set Coins int 2500\n"
                      "prefs set Name string \"Fast Eddie\"\n"
                      "prefs set Volume float 0.25\n"
                      "prefs commit\n"
                      "prefs\n");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_NE(r.out.find("\"Coins\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Fast Eddie"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0.25"), std::string::npos) << r.out;
    ScriptResult bad = RunScript("prefs set Coins integer 5\n");
    EXPECT_FALSE(bad.ok);
}
} // namespace
