#pragma once
#include <filesystem>
#include <string>

namespace engine
{

// The folder every file the game writes goes under. In order of precedence: the path the application
// sets (--save-dir), the DRAGRACE_SAVE_DIR environment variable, $XDG_DATA_HOME/dragrace, then
// $HOME/.local/share/dragrace. The folder is created when it is first asked for.
class SaveFolder
{
public:
    static std::filesystem::path Path();
    static void SetPath(std::filesystem::path _path);
    // Forgets the path given to SetPath; the environment decides again.
    static void Reset();

    // Takes the folder for this process alone (an advisory lock on "dragrace.lock" in it), so that two
    // games never commit over each other's record. False, with the reason, when another process holds
    // it. The lock lasts until Unlock or the end of the process.
    static bool Lock(std::string& _error);
    static void Unlock();
};

} // namespace engine
