/*
 * Sends posts to a one-connection loopback server and checks the result that comes back on a later
 * frame. PostAndWait starts a post and runs frames until the callback fills an optional; an
 * optional that is still empty means the wait ran out, so the tests assert on it before reading
 * the result. An endpoint has to be set before a post can go out, and the failure cases each
 * expect a status that cannot be taken for success.
 */
#include "ServiceTest.h"

#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "engine/services/FormPost.h"

namespace
{
using engine::FormField;
using engine::FormPost;
using engine::FormPostResult;
using engine::FormPostStatus;
using std::chrono::milliseconds;

// The zero length and the closing of the connection let the client finish without waiting for a
// body.
const std::string Ok = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
const std::string ServerError =
    "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

class FormPostTest : public ServiceTest
{
protected:
    // Gives the result, or nothing if no callback came within ten seconds. That limit is longer
    // than the five seconds a silent server holds its connection, so a slow failure still arrives
    // as a result.
    std::optional<FormPostResult> PostAndWait(std::vector<FormField> _fields)
    {
        std::optional<FormPostResult> result;
        post.Post(std::move(_fields), [&](const FormPostResult& _r) { result = _r; });
        // A callback made from inside Post would already have filled the result here.
        EXPECT_FALSE(result.has_value()) << "the result must come on a later frame";
        RunFramesUntil([&] { return result.has_value(); }, milliseconds(10000));
        return result;
    }

    FormPost& post = FormPost::Instance();
};

TEST_F(FormPostTest, FieldsReachTheLoopbackEndpoint)
{
    LoopbackServer server(Ok);
    post.SetEndpoint(server.Url());
    // The value holds quotes, braces, a colon, a space and an ampersand, so an escape that is left
    // out changes the body compared below.
    std::optional<FormPostResult> result =
        PostAndWait({{"key", "MainSceneLoaded"}, {"data", "{\"id\":\"a b&c\"}"}});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, FormPostStatus::Delivered);
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(result->httpCode, 200);

    // Request joins the server thread first, so the text is complete and no longer being written.
    std::string request = server.Request();
    EXPECT_TRUE(request.starts_with("POST /log HTTP/1.1\r\n")) << request;
    EXPECT_NE(request.find("application/x-www-form-urlencoded"), std::string::npos);
    // The body starts after the blank line, and 4 is the length of its "\r\n\r\n" mark.
    std::string body = request.substr(request.find("\r\n\r\n") + 4);
    // A space is sent as %20 and not as a plus sign, and the ampersand inside the value as %26, so
    // that it is not read as the start of another field.
    EXPECT_EQ(body, "key=MainSceneLoaded&data=%7B%22id%22%3A%22a%20b%26c%22%7D");
    EXPECT_EQ(LoopbackServer::UrlDecoded(body), "key=MainSceneLoaded&data={\"id\":\"a b&c\"}");
    ASSERT_EQ(post.Posts().size(), 1u);
    // The record of posts keeps the field as it was given, before encoding.
    EXPECT_EQ(post.Posts()[0].fields[1].value, "{\"id\":\"a b&c\"}");
}

TEST_F(FormPostTest, FailuresAreNeverReportedAsSuccess)
{
    {
        SCOPED_TRACE("refused");
        post.SetEndpoint("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/log");
        std::optional<FormPostResult> result = PostAndWait({{"key", "k"}, {"data", "}"}});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, FormPostStatus::NetworkError);
        EXPECT_FALSE(result->Succeeded());
        EXPECT_FALSE(result->error.empty());
    }
    {
        SCOPED_TRACE("server error");
        LoopbackServer server(ServerError);
        post.SetEndpoint(server.Url());
        std::optional<FormPostResult> result = PostAndWait({{"key", "k"}, {"data", "}"}});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, FormPostStatus::HttpError);
        EXPECT_EQ(result->httpCode, 500);
        EXPECT_FALSE(result->Succeeded());
    }
    {
        SCOPED_TRACE("silent server");
        // An empty response makes the server accept the request and then stay silent for up to
        // 5000 ms. With the client's timeout at 300 ms, finishing in under 4000 ms shows that the
        // timeout ended the wait and not the server closing the connection.
        LoopbackServer server("", milliseconds(5000));
        post.SetEndpoint(server.Url());
        post.SetTimeout(milliseconds(300));
        auto start = std::chrono::steady_clock::now();
        std::optional<FormPostResult> result = PostAndWait({{"key", "k"}, {"data", "}"}});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, FormPostStatus::NetworkError);
        EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(4000));
    }
}

TEST_F(FormPostTest, OnlyWebAddressesArePostedTo)
{
    // These schemes must fail through the callback with an ordinary NetworkError, so a caller
    // needs no special handling for them.
    for (const char* endpoint : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/"})
    {
        SCOPED_TRACE(endpoint);
        post.SetEndpoint(endpoint);
        std::optional<FormPostResult> result = PostAndWait({{"key", "k"}});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, FormPostStatus::NetworkError);
    }
}

TEST_F(FormPostTest, NoEndpointSendsNothingAndSaysSo)
{
    EXPECT_EQ(post.Endpoint(), "") << "there is no built-in endpoint";
    std::optional<FormPostResult> result;
    // Post returns false here, yet the callback still runs on the next frame, so a caller waiting
    // for a result is not left hanging.
    EXPECT_FALSE(post.Post({{"key", "MainSceneLoaded"}, {"data", "}"}},
                           [&](const FormPostResult& _r) { result = _r; }));
    RunFrames(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, FormPostStatus::NoEndpoint);
    EXPECT_FALSE(result->Succeeded());
    // The attempt is recorded although nothing was sent, with an empty address.
    ASSERT_EQ(post.Posts().size(), 1u);
    EXPECT_EQ(post.Posts()[0].url, "");
}

TEST_F(FormPostTest, ResetAbandonsAPostInFlight)
{
    LoopbackServer server("", milliseconds(5000));
    post.SetEndpoint(server.Url());
    bool answered = false;
    post.Post({{"key", "k"}}, [&](const FormPostResult&) { answered = true; });
    std::this_thread::sleep_for(milliseconds(200)); // let the request reach the silent server
    auto start = std::chrono::steady_clock::now();
    post.Reset();
    // The server would stay silent for almost five seconds more, so a Reset that waited for it
    // would break this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(3000));
    // A callback still queued after Reset would run in these frames and set the flag.
    RunFrames(2);
    EXPECT_FALSE(answered);
    EXPECT_EQ(post.Endpoint(), "");
}

} // namespace
