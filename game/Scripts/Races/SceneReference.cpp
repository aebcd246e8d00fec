/*
 * Stores a scene path and derives the scene's name from it by dropping folders and extension.
 */
#include "game/Scripts/Races/SceneReference.h"

#include <string_view>
#include <utility>

#include "engine/reflect/Fields.h"

SceneReference::SceneReference(std::string _scenePath) : m_ScenePath(std::move(_scenePath)) {}

std::string SceneReference::SceneName() const
{
    std::string_view path = m_ScenePath;
    // Both separators count, so paths written with backslashes work too.
    std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Scene documents carry a double extension; strip both parts.
    constexpr std::string_view sceneSuffix = ".scene.json";
    // "Track1Day.scene.json" has 20 characters and the suffix 11, so the first 9 remain. The
    // strict comparison keeps a bare suffix from giving an empty name.
    if (file.size() > sceneSuffix.size() && file.ends_with(sceneSuffix))
        return std::string(file.substr(0, file.size() - sceneSuffix.size()));
    std::size_t dot = file.find_last_of('.');
    // A leading dot is no extension: ".json" stays whole.
    if (dot != std::string_view::npos && dot > 0)
        file = file.substr(0, dot);
    return std::string(file);
}

void SceneReference::Reflect(engine::Fields& _fields)
{
    if (!_fields.IsReading())
        OnBeforeSerialize();
    _fields.Field("m_ScenePath", m_ScenePath);
    if (_fields.IsReading())
        OnAfterDeserialize();
}
