/*
 * Turns document files, JSON values or live objects into shared, read-only documents and builds
 * new objects from them. Load goes through a cache keyed by resolved path, and each Prefab holds a
 * shared pointer to the parsed data, so clearing or replacing an entry leaves existing prefabs
 * intact. Building hands the data to a DocumentReader; Clone writes a live object with
 * DocumentWriter and reads it straight back. The cache is shared state guarded by its own lock and
 * is emptied by the engine's reset hook.
 */
#include "engine/scene/Prefab.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/DocumentReader.h"
#include "engine/scene/DocumentWriter.h"

namespace engine
{

namespace
{
// Parsed documents by file, so a race's prefabs are not read and parsed again for every race. An entry
// stands while the file keeps its size and time of change; only documents that passed the checks are
// kept.
struct CachedDocument
{
    std::shared_ptr<const nlohmann::json> document;
    std::filesystem::file_time_type changed;
    std::uintmax_t size = 0;
};

struct DocumentCache
{
    std::mutex lock;
    std::unordered_map<std::string, CachedDocument> entries;
};

DocumentCache& Cache()
{
    static DocumentCache cache;
    return cache;
}

// Runs during static initialisation to hook the cache into the engine reset; the value itself is
// not used.
[[maybe_unused]] const bool registered = []
{
    Engine::AddResetHook(
        []
        {
            std::scoped_lock hold(Cache().lock);
            Cache().entries.clear();
        });
    return true;
}();

struct FileStamp
{
    std::filesystem::file_time_type changed;
    std::uintmax_t size = 0;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& _file)
{
    std::error_code ec;
    FileStamp stamp;
    stamp.changed = std::filesystem::last_write_time(_file, ec);
    if (ec)
        return std::nullopt;
    stamp.size = std::filesystem::file_size(_file, ec);
    if (ec)
        return std::nullopt;
    return stamp;
}

// The checked document of a file, from the cache when the file is unchanged; null when it cannot be had.
std::shared_ptr<const nlohmann::json> ReadDocument(const std::string& _file)
{
    std::string key = DataFolder::Resolve(_file).string();
    // The stamp is taken before the file is read. If the file changes in between, the entry
    // carries the old stamp and the next call parses again.
    std::optional<FileStamp> stamp = StampOf(key);
    if (stamp)
    {
        std::scoped_lock hold(Cache().lock);
        auto it = Cache().entries.find(key);
        if (it != Cache().entries.end() && it->second.changed == stamp->changed &&
            it->second.size == stamp->size)
            return it->second.document;
    }
    // Parsing happens outside the lock, so a slow file does not hold up other threads; two threads
    // may parse the same file, and the later one replaces the entry.
    auto document = std::make_shared<nlohmann::json>();
    if (!DataFolder::ReadJson(_file, *document))
        return nullptr;
    if (!DocumentReader::CheckDocument(*document, _file))
        return nullptr;
    // Without a stamp a later change could not be noticed, so the document is used but not kept.
    if (stamp)
    {
        std::scoped_lock hold(Cache().lock);
        Cache().entries[key] = CachedDocument{document, stamp->changed, stamp->size};
    }
    return document;
}
} // namespace

Prefab::Prefab(std::shared_ptr<const nlohmann::json> _data, std::string _file)
    : data(std::move(_data)), path(std::move(_file))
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
    std::string file(_dataPath);
    std::shared_ptr<const nlohmann::json> document = ReadDocument(file);
    if (!document)
        return nullptr;
    // A wrong root count is reported but does not fail the load; the count is checked on cached
    // documents too.
    if (file.ends_with(".prefab.json") && document->at("objects").size() != 1)
        DataErrors::Report({file, "", "objects",
                            "a prefab has exactly one root object, this one has " +
                                std::to_string(document->at("objects").size())});
    return std::unique_ptr<Prefab>(new Prefab(std::move(document), std::move(file)));
}

std::unique_ptr<Prefab> Prefab::FromJson(const nlohmann::json& _document, std::string _file)
{
    if (!DocumentReader::CheckDocument(_document, _file))
        return nullptr;
    return std::unique_ptr<Prefab>(
        new Prefab(std::make_shared<const nlohmann::json>(_document), std::move(_file)));
}

std::unique_ptr<Prefab> Prefab::FromObjects(const std::vector<GameObject*>& _roots, std::string _file)
{
    auto document = std::make_shared<nlohmann::json>();
    // False: references that leave the given roots are written as null, as the document must stand
    // without the live objects.
    DocumentWriter writer(false);
    writer.Write(_roots, *document);
    return std::unique_ptr<Prefab>(new Prefab(std::move(document), std::move(_file)));
}

std::vector<GameObject*> Prefab::InstantiateAll(Transform* _parent) const
{
    // When engaged, this lives until the function returns and so covers the whole build.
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

std::size_t Prefab::rootCount() const
{
    return data->at("objects").size();
}

std::string Prefab::name() const
{
    return DataFolder::Stem(path);
}

GameObject* Prefab::Clone(GameObject* _original, Transform* _parent)
{
    if (!_original || _original->IsDestroyed())
        return nullptr;
    nlohmann::json document;
    DocumentWriter writer(true);
    writer.Write({_original}, document);
    // The writer owns the list of external targets that the reader is given by pointer, so it has
    // to outlive Build.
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
