/*
 * Gives each object its own temporary folder, deleted by the destructor, and reads and writes
 * whole files byte for byte.
 */
#include "PrefsTestFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

PrefsTestFolder::PrefsTestFolder()
{
    // mkdtemp fills in the X's in place, so this string then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "dragrace-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

PrefsTestFolder::~PrefsTestFolder()
{
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string PrefsTestFolder::ReadText(const std::filesystem::path& _file)
{
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PrefsTestFolder::WriteText(const std::filesystem::path& _file, const std::string& _text)
{
    std::ofstream out(_file, std::ios::binary | std::ios::trunc);
    out << _text;
}
