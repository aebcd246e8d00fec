#pragma once
#include <functional>
#include <memory>
#include <mutex>

namespace engine
{

// Hands a stand-in's answers to the main thread, where they run at the start of a later frame. Closing
// the channel (on reset or destruction) drops every answer still queued, so nothing from one test
// reaches the next and nothing runs on a destroyed stand-in. Safe from any thread.
class ReplyChannel
{
public:
    ReplyChannel();
    ~ReplyChannel();
    ReplyChannel(const ReplyChannel&) = delete;
    ReplyChannel& operator=(const ReplyChannel&) = delete;

    // Runs _reply at the start of the _frames-th frame from now (1: the next frame).
    void Send(std::function<void()> _reply, int _frames = 1);
    // Drops every queued answer; later Send calls work again.
    void Close();

private:
    std::mutex mutex;
    std::shared_ptr<int> session;
};

} // namespace engine
