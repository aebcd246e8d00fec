#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// A one-connection HTTP server on 127.0.0.1 with a port the system picks. It answers its first request
// with a fixed response (or, with an empty one, never answers) and stops by itself after that connection
// or after its time limit, whichever comes first.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::string _response,
                            std::chrono::milliseconds _limit = std::chrono::milliseconds(5000));
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/log"; }
    // Waits for the server to stop and gives the raw request it received (empty if none).
    std::string Request();

    // A loopback port nobody listens on.
    static int ClosedPort();
    static std::string UrlDecoded(const std::string& _text);

private:
    void Serve();

    std::string response;
    std::chrono::milliseconds limit;
    int listener = -1;
    int port = 0;
    std::string request;
    std::atomic<bool> stopping{false};
    std::thread thread;
};
