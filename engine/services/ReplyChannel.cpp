/*
 * Ties each queued answer to a session token held only weakly by the queue. Close replaces the
 * token, so earlier answers find theirs expired and do nothing.
 */
#include "engine/services/ReplyChannel.h"

#include "engine/core/MainThreadQueue.h"

namespace engine
{
namespace
{
void Deliver(std::weak_ptr<int> _session, std::shared_ptr<std::function<void()>> _reply, int _frames)
{
    MainThreadQueue::Enqueue(
        [_session, _reply, _frames]
        {
            if (_session.expired())
                return;
            // Waiting is done by queueing again: with 3 frames the reply is passed on twice and
            // runs the third time.
            if (_frames > 1)
                Deliver(_session, _reply, _frames - 1);
            else
                (*_reply)();
        });
}
} // namespace

ReplyChannel::ReplyChannel() : session(std::make_shared<int>(0)) {}

ReplyChannel::~ReplyChannel()
{
    Close();
}

void ReplyChannel::Send(std::function<void()> _reply, int _frames)
{
    if (!_reply)
        return;
    std::weak_ptr<int> current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = session;
    }
    // Counts below 1 become 1, so a reply never runs inside Send.
    Deliver(current, std::make_shared<std::function<void()>>(std::move(_reply)), _frames < 1 ? 1 : _frames);
}

void ReplyChannel::Close()
{
    std::lock_guard<std::mutex> lock(mutex);
    session = std::make_shared<int>(0);
}

} // namespace engine
