#pragma once

namespace engine
{

// How an asynchronous asset load ended.
enum class AsyncStatus
{
    Succeeded,
    Failed
};

} // namespace engine
