/*
 * Runs a completion handler at once on a finished operation, otherwise queues it.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine
{

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation*)> _handler)
{
    if (!_handler)
        return;
    if (done)
        _handler(this);
    else
        completed.Add(std::move(_handler));
}

} // namespace engine
