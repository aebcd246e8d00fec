#include "engine/core/SaveFolder.h"

#include "engine/core/Debug.h"

#include <cstdlib>
#include <string>
#include <system_error>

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

void SaveFolder::SetPath(fs::path _path) { ExplicitPath() = std::move(_path); }

void SaveFolder::Reset() { ExplicitPath().clear(); }

} // namespace engine
