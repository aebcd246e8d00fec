#pragma once
#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with its contents when the test ends.
class PrefsTestFolder
{
public:
    PrefsTestFolder();
    ~PrefsTestFolder();
    PrefsTestFolder(const PrefsTestFolder&) = delete;
    PrefsTestFolder& operator=(const PrefsTestFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    static std::string ReadText(const std::filesystem::path& _file);
    static void WriteText(const std::filesystem::path& _file, const std::string& _text);

private:
    std::filesystem::path path;
};
