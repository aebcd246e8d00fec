#include "PrefsTestFolder.h"

#include "engine/core/SaveFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace
{
namespace fs = std::filesystem;
using engine::SaveFolder;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* _name, const char* _value) : name(_name)
    {
        if (const char* old = std::getenv(_name))
            previous = old;
        if (_value != nullptr)
            ::setenv(_name, _value, 1);
        else
            ::unsetenv(_name);
    }
    ~ScopedEnv()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(SaveFolderTest, ChoosesTheFolderInOrderOfPrecedenceAndCreatesIt)
{
    PrefsTestFolder folder;
    const fs::path root = folder.Path();
    ScopedEnv home("HOME", (root / "home").c_str());
    ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
    ScopedEnv saveDir("DRAGRACE_SAVE_DIR", (root / "env").c_str());
    SaveFolder::Reset();

    SaveFolder::SetPath(root / "flag");
    EXPECT_EQ(SaveFolder::Path(), root / "flag");
    EXPECT_TRUE(fs::is_directory(root / "flag"));

    SaveFolder::Reset();
    EXPECT_EQ(SaveFolder::Path(), root / "env");
    EXPECT_TRUE(fs::is_directory(root / "env"));

    ::unsetenv("DRAGRACE_SAVE_DIR");
    EXPECT_EQ(SaveFolder::Path(), root / "xdg" / "dragrace");

    // A relative XDG_DATA_HOME is invalid by the XDG rules and falls through to HOME.
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(SaveFolder::Path(), root / "home" / ".local" / "share" / "dragrace");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SaveFolder::Path(), root / "home" / ".local" / "share" / "dragrace");
    EXPECT_TRUE(fs::is_directory(root / "home" / ".local" / "share" / "dragrace"));
    EXPECT_FALSE(fs::exists("relative"));

    // A folder removed while running comes back on the next ask.
    fs::remove_all(root / "home");
    SaveFolder::Path();
    EXPECT_TRUE(fs::is_directory(root / "home" / ".local" / "share" / "dragrace"));
}

} // namespace
