#pragma once
#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace engine
{

// The file-system calls a commit of the preference store makes, in the order it makes them. The system's
// calls unless a test puts its own in place, to see what a crash or a power cut at any one call leaves.
struct StoreFileCalls
{
    std::function<int(const char* _path, int _flags, mode_t _mode)> open;
    std::function<ssize_t(int _fd, const void* _data, std::size_t _size)> write;
    std::function<int(int _fd)> fsync;
    std::function<int(int _fd)> close;
    std::function<int(const char* _from, const char* _to)> rename;
    std::function<int(const char* _from, const char* _to)> link;
    std::function<int(const char* _path)> unlink;
    std::function<int(const char* _path, int _mode)> access;

    static StoreFileCalls System();
};

} // namespace engine
