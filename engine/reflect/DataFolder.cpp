/*
 * Maps data paths to files under one root folder and reads them as text or JSON. ReadJson goes
 * through ReadText, which goes through Exists, so the path check in IsSafePath comes before a file
 * is opened. Only ReadJson reports to DataErrors; the others answer with false or nullopt.
 */
#include "engine/reflect/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBounds.h"

#include "engine/reflect/DataErrors.h"

namespace engine
{
namespace
{
std::optional<std::filesystem::path>& Override()
{
    static std::optional<std::filesystem::path> root;
    return root;
}
} // namespace

// Worked out anew on each call: the SetRoot folder wins, then a non-empty environment variable,
// then the path compiled in. A change of root therefore applies to the next read.
std::filesystem::path DataFolder::Root()
{
    if (Override())
        return *Override();
    if (const char* env = std::getenv("DRAGRACE_DATA_DIR"); env && *env)
        return env;
    return DRAGRACE_DATA_DIR;
}

void DataFolder::SetRoot(std::filesystem::path _root)
{
    Override() = std::move(_root);
}
void DataFolder::ResetRoot()
{
    Override().reset();
}

bool DataFolder::IsSafePath(std::string_view _dataPath)
{
    if (_dataPath.empty() || _dataPath.front() == '/' || _dataPath.find('\\') != std::string_view::npos ||
        _dataPath.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (true)
    {
        std::size_t slash = _dataPath.find('/', start);
        std::string_view segment =
            _dataPath.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // An empty segment comes from a doubled or trailing slash, so "Cars//a" and "Cars/" are
        // both refused.
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

// Does not check the path itself. Joining an absolute path would discard the root, which is why
// Exists calls IsSafePath first.
std::filesystem::path DataFolder::Resolve(std::string_view _dataPath)
{
    return Root() / std::filesystem::path(_dataPath);
}

bool DataFolder::Exists(std::string_view _dataPath)
{
    // The error-code overload does not throw: a failed file query counts as not existing.
    std::error_code ec;
    return IsSafePath(_dataPath) && std::filesystem::is_regular_file(Resolve(_dataPath), ec);
}

// An empty file gives an empty string; nullopt means the path was refused, is no regular file or
// could not be opened.
std::optional<std::string> DataFolder::ReadText(std::string_view _dataPath)
{
    if (!Exists(_dataPath))
        return std::nullopt;
    std::ifstream in(Resolve(_dataPath), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool DataFolder::ReadJson(std::string_view _dataPath, nlohmann::json& _out)
{
    std::optional<std::string> text = ReadText(_dataPath);
    if (!text)
    {
        DataErrors::Report({std::string(_dataPath), "", "", "file not found in the data folder"});
        return false;
    }
    std::string error;
    if (!JsonBounds::Parse(*text, _out, error, true))
    {
        DataErrors::Report({std::string(_dataPath), "", "", "not valid JSON: " + error});
        return false;
    }
    return true;
}

// Cuts at the first dot of the file name, so "Cars/Apex500.asset.json" gives "Apex500" and
// "v1.2.asset.json" gives "v1".
std::string DataFolder::Stem(std::string_view _dataPath)
{
    std::size_t slash = _dataPath.rfind('/');
    std::string_view file = slash == std::string_view::npos ? _dataPath : _dataPath.substr(slash + 1);
    return std::string(file.substr(0, file.find('.')));
}

} // namespace engine
