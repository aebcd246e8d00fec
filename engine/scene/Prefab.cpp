#include "engine/scene/Prefab.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/DocumentReader.h"
#include "engine/scene/DocumentWriter.h"

namespace engine
{

Prefab::Prefab(std::unique_ptr<nlohmann::json> _data, std::string _file) : data(std::move(_data)), path(std::move(_file))
{
}

Prefab::~Prefab() = default;

std::unique_ptr<Prefab> Prefab::Load(std::string_view _dataPath)
{
    if (!DataFolder::IsSafePath(_dataPath))
    {
        DataErrors::Report({std::string(_dataPath), "", "", "not a path inside the data folder"});
        return nullptr;
    }
    auto document = std::make_unique<nlohmann::json>();
    if (!DataFolder::ReadJson(_dataPath, *document))
        return nullptr;
    std::string file(_dataPath);
    if (!DocumentReader::CheckDocument(*document, file))
        return nullptr;
    if (file.ends_with(".prefab.json") && (*document)["objects"].size() != 1)
        DataErrors::Report({file, "", "objects", "a prefab has exactly one root object, this one has " +
                                                     std::to_string((*document)["objects"].size())});
    return std::unique_ptr<Prefab>(new Prefab(std::move(document), std::move(file)));
}

std::unique_ptr<Prefab> Prefab::FromJson(const nlohmann::json& _document, std::string _file)
{
    if (!DocumentReader::CheckDocument(_document, _file))
        return nullptr;
    return std::unique_ptr<Prefab>(new Prefab(std::make_unique<nlohmann::json>(_document), std::move(_file)));
}

std::unique_ptr<Prefab> Prefab::FromObjects(const std::vector<GameObject*>& _roots, std::string _file)
{
    auto document = std::make_unique<nlohmann::json>();
    DocumentWriter writer(false);
    writer.Write(_roots, *document);
    return std::unique_ptr<Prefab>(new Prefab(std::move(document), std::move(_file)));
}

std::vector<GameObject*> Prefab::InstantiateAll(Transform* _parent) const
{
    std::optional<DataErrors::Silence> silence;
    if (reported)
        silence.emplace();
    reported = true;
    DocumentReader reader(path);
    return reader.Build(*data, _parent);
}

GameObject* Prefab::Instantiate(Transform* _parent) const
{
    std::vector<GameObject*> roots = InstantiateAll(_parent);
    return roots.empty() ? nullptr : roots.front();
}

std::size_t Prefab::rootCount() const { return (*data)["objects"].size(); }

std::string Prefab::name() const { return DataFolder::Stem(path); }

GameObject* Prefab::Clone(GameObject* _original, Transform* _parent)
{
    if (!_original || _original->IsDestroyed())
        return nullptr;
    nlohmann::json document;
    DocumentWriter writer(true);
    writer.Write({_original}, document);
    DocumentReader reader("copy of '" + _original->Path() + "'");
    reader.SetExternals(&writer.externals());
    std::vector<GameObject*> roots = reader.Build(document, _parent);
    if (roots.empty())
        return nullptr;
    // A copy made at the top level stands where the original stands in the world.
    if (!_parent && _original->parentObject())
    {
        roots.front()->transform()->SetPosition(_original->transform()->position());
        roots.front()->transform()->SetRotation(_original->transform()->rotation());
    }
    return roots.front();
}

} // namespace engine
