/*
 * Gives a test a unique temporary folder that serves as the engine's data root while the object
 * lives, and writes files into it.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/reflect/DataFolder.h"

// A data folder of the test's own in the temporary directory, removed afterwards.
class TempDataFolder
{
public:
    TempDataFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dragrace-data-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        root = ::mkdtemp(pattern.data());
        engine::DataFolder::SetRoot(root);
    }
    ~TempDataFolder()
    {
        engine::DataFolder::ResetRoot();
        // With an error code, remove_all reports failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    void Write(std::string_view _path, std::string_view _text) const
    {
        std::filesystem::path file = root / std::filesystem::path(_path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << _text;
    }
    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
};
