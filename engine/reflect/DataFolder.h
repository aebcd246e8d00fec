#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

// Where designer data lives. Paths inside it ("Scenes/MenuScene.scene.json") are relative, with '/'.
// The root is the DRAGRACE_DATA_DIR environment variable when set, else the folder the build was
// configured with; tests may point it at a folder of their own.
class DataFolder
{
public:
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path _root);
    static void ResetRoot();

    // A relative path that stays inside the data folder: no leading '/', no "..", no '\\'.
    static bool IsSafePath(std::string_view _dataPath);
    static std::filesystem::path Resolve(std::string_view _dataPath);
    static bool Exists(std::string_view _dataPath);
    static std::optional<std::string> ReadText(std::string_view _dataPath);
    // Reads and parses a JSON file (comments allowed). A missing file or a syntax error is reported to
    // DataErrors under the file's name, and false returned.
    static bool ReadJson(std::string_view _dataPath, nlohmann::json& _out);
    // The file name without folders and without every extension: "Cars/Apex500.asset.json" -> "Apex500".
    static std::string Stem(std::string_view _dataPath);
};

} // namespace engine
