/*
 * Checks what the logging helper posts, once through a loopback HTTP server and otherwise from the
 * list of posts that FormPost keeps. With an endpoint set, a submission is followed into the
 * request body; with an empty one, the recorded fields are read instead. The endpoint and the user
 * ID are shared state, so each test builds a host and sets the endpoint before it submits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/FormPost.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Helpers/InternalLogging.h"

namespace
{
const char* Ok = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Steps frames until the text is logged or ten real seconds have passed. It returns in both cases,
// so the caller has to check the history itself.
void FramesUntilLogged(engine::TestHost& _host, const char* _text)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!engine::Debug::HistoryContains(_text) && std::chrono::steady_clock::now() < end)
    {
        _host.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
} // namespace

TEST(InternalLogging, PostsKeyAndDataToTheEndpoint)
{
    engine::TestHost host;
    LoopbackServer server(Ok);
    engine::FormPost::Instance().SetEndpoint(server.Url());

    InternalLogging::SubmitData("MainSceneLoaded", "");
    EXPECT_TRUE(engine::Debug::HistoryContains("MainSceneLoaded }"));
    FramesUntilLogged(host, "Log Sent");
    EXPECT_TRUE(engine::Debug::HistoryContains("Log Sent"));

    const std::string request = server.Request();
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    // Empty data leaves just the closing brace; non-empty data, as in the next test, also gets a
    // leading comma.
    EXPECT_EQ(LoopbackServer::UrlDecoded(body), "key=MainSceneLoaded&data=}");
}

TEST(InternalLogging, NothingIsSentWithoutAnEndpoint)
{
    engine::TestHost host;
    engine::FormPost::Instance().SetEndpoint("");
    InternalLogging::SubmitData("OnboardingStart", "\"step\":1");
    FramesUntilLogged(host, "Log Sent");
    // The failure is only followed by the same line; the game goes on.
    EXPECT_TRUE(engine::Debug::HistoryContains("Log Sent"));
    ASSERT_EQ(engine::FormPost::Instance().Posts().size(), 1u);
    EXPECT_EQ(engine::FormPost::Instance().Posts()[0].fields[1].value, ",\"step\":1}");
}

TEST(InternalLogging, CrashLoggingEscapesMessagesAndSkipsOtherLevels)
{
    engine::TestHost host;
    engine::FormPost::Instance().SetEndpoint("");
    InternalLogging::InitialiseCrashLogging("ref\"1");
    engine::Debug::Log("plain info");
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogError("bad \"quote\" }");

    const auto posts = engine::FormPost::Instance().Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields[0].value, "ErrorLog");
    // Quotes in the ID and in the message are escaped, while the brace in the message passes
    // unchanged.
    EXPECT_EQ(posts[0].fields[1].value,
              "{\"id\":\"ref\\\"1\",\"condition\":\"bad \\\"quote\\\" }\",\"stacktrace\":\"\"}");

    engine::Engine::ResetAll();
    EXPECT_TRUE(InternalLogging::UserID.empty());
}
