/*
 * Serves one HTTP connection on a thread of its own so that tests have something real to post to.
 * The constructor binds, listens and starts Serve, which accepts a client, reads until the request
 * is complete, then sends the fixed response or holds the connection open in silence. Its waits
 * share one deadline and watch the stopping flag, so the destructor can end them early. The
 * request text has no lock: Serve writes it, and Request reads it only after joining the thread.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int OpenLoopbackListener(int& _port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, and getsockname below reads the chosen one back into
    // the same structure.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    _port = ntohs(address.sin_port);
    return fd;
}

// Waits for the descriptor to be readable, giving up when the time is spent or the server is stopping.
bool WaitReadable(int _fd, std::chrono::steady_clock::time_point _end, const std::atomic<bool>& _stopping)
{
    while (!_stopping.load() && std::chrono::steady_clock::now() < _end)
    {
        pollfd entry{_fd, POLLIN, 0};
        // Short waits of 20 ms bound how long a stop request goes unnoticed. A closed connection
        // also counts as readable, so the caller must expect recv to give nothing.
        if (::poll(&entry, 1, 20) > 0)
            return true;
    }
    return false;
}

// True once the headers and the whole announced body are in. With the blank line at offset 60 and
// a Content-Length of 10, that takes 60 + 4 + 10 = 74 bytes.
bool RequestComplete(const std::string& _request)
{
    std::size_t headersEnd = _request.find("\r\n\r\n");
    if (headersEnd == std::string::npos)
        return false;
    std::size_t length = 0;
    std::size_t field = _request.find("Content-Length:");
    // A match after the blank line belongs to the body and is ignored; with no length given, the
    // body counts as empty. 15 is the length of "Content-Length:", and stoul skips the space that
    // follows.
    if (field != std::string::npos && field < headersEnd)
        length = std::stoul(_request.substr(field + 15));
    return _request.size() >= headersEnd + 4 + length;
}
} // namespace

LoopbackServer::LoopbackServer(std::string _response, std::chrono::milliseconds _limit)
    : response(std::move(_response)), limit(_limit)
{
    listener = OpenLoopbackListener(port);
    if (::listen(listener, 1) != 0)
    {
        ::close(listener);
        throw std::runtime_error("listen failed");
    }
    // The thread starts last because Serve uses the listener at once. Clients may connect before
    // it reaches accept, since the socket is already listening.
    thread = std::thread(&LoopbackServer::Serve, this);
}

LoopbackServer::~LoopbackServer()
{
    // The flag goes up before the join, which could otherwise last until the time limit. The
    // listener is closed after the join because the thread may still be polling it.
    stopping = true;
    if (thread.joinable())
        thread.join();
    ::close(listener);
}

std::string LoopbackServer::Request()
{
    if (thread.joinable())
        thread.join();
    return request;
}

int LoopbackServer::ClosedPort()
{
    int closedPort = 0;
    // The port is bound only long enough to learn its number and never listens, so a connection to
    // it is refused.
    int fd = OpenLoopbackListener(closedPort);
    ::close(fd);
    return closedPort;
}

std::string LoopbackServer::UrlDecoded(const std::string& _text)
{
    std::string decoded;
    for (std::size_t i = 0; i < _text.size(); ++i)
    {
        // "%7B" becomes the character 0x7B, an opening brace, and the index moves on by two more.
        // An escape cut off at the end of the text is copied as it stands.
        if (_text[i] == '%' && i + 2 < _text.size())
        {
            decoded += static_cast<char>(std::stoi(_text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            decoded += _text[i] == '+' ? ' ' : _text[i];
    }
    return decoded;
}

void LoopbackServer::Serve()
{
    auto end = std::chrono::steady_clock::now() + limit;
    if (!WaitReadable(listener, end, stopping))
        return;
    int connection = ::accept(listener, nullptr, nullptr);
    if (connection < 0)
        return;
    char buffer[4096];
    while (!RequestComplete(request) && WaitReadable(connection, end, stopping))
    {
        ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        // Zero means the client closed its side and a negative value an error; what has arrived so
        // far is kept.
        if (got <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // MSG_NOSIGNAL turns a write to a client that has already left into an error return, where
    // SIGPIPE would end the test process.
    if (!response.empty())
        ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    else
        WaitReadable(connection, end, stopping); // hold the connection open, silent, until told or timed out
    ::close(connection);
}
