/*
 * Binds each slot of the table to the matching system call through a lambda that passes arguments
 * and result on unchanged. Nothing is checked or retried here, so a -1 with its errno, or a write
 * shorter than asked, reaches the caller as it is.
 */
#include "engine/prefs/StoreFileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine
{

StoreFileCalls StoreFileCalls::System()
{
    StoreFileCalls calls;
    calls.open = [](const char* _path, int _flags, mode_t _mode) { return ::open(_path, _flags, _mode); };
    calls.write = [](int _fd, const void* _data, std::size_t _size) { return ::write(_fd, _data, _size); };
    calls.fsync = [](int _fd) { return ::fsync(_fd); };
    calls.close = [](int _fd) { return ::close(_fd); };
    calls.rename = [](const char* _from, const char* _to) { return ::rename(_from, _to); };
    calls.link = [](const char* _from, const char* _to) { return ::link(_from, _to); };
    calls.unlink = [](const char* _path) { return ::unlink(_path); };
    calls.access = [](const char* _path, int _mode) { return ::access(_path, _mode); };
    return calls;
}

} // namespace engine
