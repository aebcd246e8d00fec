#include "engine/core/SaveFolder.h"

#include "engine/core/Debug.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine
{
namespace
{
namespace fs = std::filesystem;

fs::path& ExplicitPath()
{
    static fs::path path;
    return path;
}

int lockFd = -1;

std::string EnvText(const char* _name)
{
    const char* value = std::getenv(_name);
    return value != nullptr ? value : "";
}

fs::path Resolve()
{
    if (!ExplicitPath().empty())
        return ExplicitPath();
    std::string saveDir = EnvText("DRAGRACE_SAVE_DIR");
    if (!saveDir.empty())
        return saveDir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    fs::path dataHome = EnvText("XDG_DATA_HOME");
    if (dataHome.is_absolute())
        return dataHome / "dragrace";
    std::string home = EnvText("HOME");
    if (!home.empty())
        return fs::path(home) / ".local" / "share" / "dragrace";
    std::error_code ec;
    fs::path fallback = fs::absolute("dragrace-save", ec);
    Debug::LogWarning("SaveFolder: no HOME or XDG_DATA_HOME; saving under '" + fallback.string() + "'");
    return fallback;
}
} // namespace

fs::path SaveFolder::Path()
{
    fs::path path = Resolve();
    // Asked every time so a folder removed while running (tests clean theirs up) comes back.
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec)
        Debug::LogError("SaveFolder: could not create '" + path.string() + "': " + ec.message());
    return path;
}

void SaveFolder::SetPath(fs::path _path)
{
    ExplicitPath() = std::move(_path);
}

void SaveFolder::Reset()
{
    ExplicitPath().clear();
}

bool SaveFolder::Lock(std::string& _error)
{
    if (lockFd >= 0)
        return true;
    fs::path folder = Path();
    fs::path file = folder / "dragrace.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); // a lock needs no write access
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ENOENT))
    {
        // A folder nobody can write to: no game can commit over another's record there, so this one
        // plays on and reports its commits as failed.
        Debug::LogWarning("SaveFolder: cannot lock '" + file.string() + "' (" + std::strerror(errno) +
                          "); the folder is not writable, so nothing will be saved");
        return true;
    }
    if (fd < 0)
    {
        _error = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        int error = errno;
        ::close(fd);
        _error = error == EWOULDBLOCK ? "another game is running on the save folder '" + folder.string() +
                                            "'; close it first, or give this one another folder (--save-dir)"
                                      : "cannot lock '" + file.string() + "': " + std::strerror(error);
        return false;
    }
    lockFd = fd;
    return true;
}

void SaveFolder::Unlock()
{
    if (lockFd < 0)
        return;
    ::close(lockFd);
    lockFd = -1;
}

} // namespace engine
