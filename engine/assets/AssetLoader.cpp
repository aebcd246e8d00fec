/*
 * Queues requests for prefabs and materials and finishes them on a later tick or on demand,
 * handing each result to a callback. A request goes from Enqueue into the pending list;
 * CompleteWhere picks those that are due and passes them to Finish, which applies forced failures,
 * gets the asset through Acquire, adds a hold and calls back. Release takes holds away and erases
 * the asset when none are left. Everything shares one LoaderState without locking, so the calls
 * belong on one thread.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/AssetReference.h"
#include "engine/reflect/DataAssetCache.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/Prefab.h"

namespace engine
{
namespace
{
// Holds either a prefab or a material, never both: Acquire fills the kind first asked for, and a
// request for the other kind under that key then fails.
struct LoadedAsset
{
    std::unique_ptr<Prefab> prefab;
    std::unique_ptr<Material> material;
    int holds = 0;
};

struct Request
{
    std::uint64_t id;
    std::string key;
    bool material;
    // Only the callback that matches the material flag is set by the loader's entry points, and
    // even that one may be empty, so Finish tests it before calling.
    AssetLoader::PrefabCallback onPrefab;
    AssetLoader::MaterialCallback onMaterial;
    int requestFrame;
    int dueFrame;
};

struct LoaderState
{
    std::map<std::string, LoadedAsset, std::less<>> loaded;
    std::vector<Request> pending;
    std::map<std::string, int, std::less<>> failNext;
    std::set<std::string, std::less<>> failAlways;
    std::map<std::string, int, std::less<>> reads;
    // Releases asked for while the key was still loading; applied when it arrives.
    std::map<std::string, int, std::less<>> earlyReleases;
    int latency = 1;
    bool onDemand = false;
    // Reset leaves this counter running, so ids gathered by a CompleteWhere in progress cannot
    // match a request made after the reset.
    std::uint64_t nextId = 1;
};

LoaderState& State()
{
    static LoaderState state;
    return state;
}

// The value is not read; initializing it runs the lambda, which hooks Tick into the frame and
// Reset into the engine reset.
[[maybe_unused]] const bool registered = []
{
    Engine::AddSystem(FramePhase::AssetLoading, "AssetLoader", [] { AssetLoader::Tick(); });
    Engine::AddResetHook([] { AssetLoader::Reset(); });
    return true;
}();

void Enqueue(const AssetReference& _reference, bool _material, AssetLoader::PrefabCallback _onPrefab,
             AssetLoader::MaterialCallback _onMaterial)
{
    LoaderState& s = State();
    int frame = Time::frameCount();
    // The due frame is fixed here with the latency of the moment: a request made in frame 10 with
    // latency 3 is due in frame 13, even if the latency changes meanwhile.
    s.pending.push_back(Request{s.nextId++, _reference.runtimeKey, _material, std::move(_onPrefab),
                                std::move(_onMaterial), frame, frame + s.latency});
}

// Reads the asset from its file when it is not in memory yet; false when it cannot be had.
bool Acquire(const Request& _request, LoadedAsset*& _asset)
{
    LoaderState& s = State();
    if (auto it = s.loaded.find(_request.key); it != s.loaded.end())
    {
        _asset = &it->second;
        if (_request.material ? !_asset->material : !_asset->prefab)
        {
            Debug::LogError("AssetLoader: '" + _request.key + "' is not a " +
                            (_request.material ? "material" : "prefab"));
            return false;
        }
        return true;
    }
    if (!AssetReference{"", _request.key}.RuntimeKeyIsValid() || !DataFolder::Exists(_request.key))
    {
        Debug::LogError("AssetLoader: no asset at runtime key '" + _request.key + "'");
        return false;
    }
    LoadedAsset fresh;
    // Counted before parsing, so a read that then fails still shows in ReadCount, while a hit in
    // memory does not.
    ++s.reads[_request.key];
    if (_request.material)
    {
        std::unique_ptr<DataAsset> asset = DataAssetCache::ReadUncached(_request.key);
        if (auto* material = dynamic_cast<Material*>(asset.get()))
        {
            // The cast only gives a second pointer to the same object, so the first owner must let
            // go before the other takes it, or it would be deleted twice.
            asset.release();
            fresh.material.reset(material);
        }
        else
        {
            Debug::LogError("AssetLoader: '" + _request.key + "' is not a material");
            return false;
        }
    }
    else
    {
        fresh.prefab = Prefab::Load(_request.key);
        if (!fresh.prefab)
            return false;
    }
    // Stored only after loading succeeded, so a failed read leaves no entry and the next request
    // tries the file again. Adding other keys does not move map entries, so the pointer stays
    // good.
    _asset = &(s.loaded[_request.key] = std::move(fresh));
    return true;
}

void Finish(Request _request)
{
    LoaderState& s = State();
    bool fail = s.failAlways.contains(_request.key);
    // Each FailNext is used up by one completion: after two calls the count is 2, the next two
    // completions fail, and the entry goes at 0. A forced failure skips Acquire, so nothing is
    // read and no hold is taken.
    if (auto it = s.failNext.find(_request.key); it != s.failNext.end())
    {
        fail = true;
        if (--it->second <= 0)
            s.failNext.erase(it);
    }
    LoadedAsset* asset = nullptr;
    if (!fail && !Acquire(_request, asset))
        fail = true;
    if (fail)
    {
        if (_request.material && _request.onMaterial)
            _request.onMaterial(AsyncStatus::Failed, nullptr);
        else if (!_request.material && _request.onPrefab)
            _request.onPrefab(AsyncStatus::Failed, nullptr);
        return;
    }
    // The hold is taken before the callback, so a callback that calls Release finds its own hold
    // to give back.
    ++asset->holds;
    if (_request.material && _request.onMaterial)
        _request.onMaterial(AsyncStatus::Succeeded, asset->material.get());
    else if (!_request.material && _request.onPrefab)
        _request.onPrefab(AsyncStatus::Succeeded, asset->prefab.get());
    // A successful load pays off one early release, and only after the callback, which therefore
    // still receives a live asset.
    if (auto it = s.earlyReleases.find(_request.key); it != s.earlyReleases.end())
    {
        if (--it->second <= 0)
            s.earlyReleases.erase(it);
        AssetLoader::Release(AssetReference{"", _request.key});
    }
}

// Completes the waiting loads that _due picks, in request order. Loads asked for while this runs wait.
template <class Pick> void CompleteWhere(Pick _due)
{
    LoaderState& s = State();
    // Ids are gathered first because callbacks can change the pending list, which would break a
    // loop running over it.
    std::vector<std::uint64_t> ids;
    for (const Request& r : s.pending)
        if (_due(r))
            ids.push_back(r.id);
    for (std::uint64_t id : ids)
    {
        auto it =
            std::find_if(s.pending.begin(), s.pending.end(), [&](const Request& _r) { return _r.id == id; });
        // A callback earlier in this loop may already have completed or dropped this request.
        if (it == s.pending.end())
            continue;
        // Moved out and erased before Finish, since a callback that asks for another load may make
        // the vector reallocate.
        Request request = std::move(*it);
        s.pending.erase(it);
        Finish(std::move(request));
    }
}
} // namespace

void AssetLoader::LoadPrefabAsync(const AssetReference& _reference, PrefabCallback _onDone)
{
    Enqueue(_reference, false, std::move(_onDone), nullptr);
}

void AssetLoader::LoadMaterialAsync(const AssetReference& _reference, MaterialCallback _onDone)
{
    Enqueue(_reference, true, nullptr, std::move(_onDone));
}

void AssetLoader::Release(const AssetReference& _reference)
{
    LoaderState& s = State();
    auto it = s.loaded.find(_reference.runtimeKey);
    if (it == s.loaded.end())
    {
        bool loading = std::any_of(s.pending.begin(), s.pending.end(),
                                   [&](const Request& _r) { return _r.key == _reference.runtimeKey; });
        if (loading)
            ++s.earlyReleases[_reference.runtimeKey];
        else
            Debug::LogWarning("AssetLoader: release of '" + _reference.runtimeKey + "', which is not loaded");
        return;
    }
    // Two successful loads give two holds: the first release leaves 1 and keeps the asset, the
    // second reaches 0 and frees it.
    if (--it->second.holds <= 0)
        s.loaded.erase(it);
}

bool AssetLoader::IsLoaded(std::string_view _runtimeKey)
{
    return State().loaded.contains(_runtimeKey);
}

int AssetLoader::ReadCount(std::string_view _runtimeKey)
{
    auto it = State().reads.find(_runtimeKey);
    return it == State().reads.end() ? 0 : it->second;
}

int AssetLoader::pendingCount()
{
    return static_cast<int>(State().pending.size());
}

void AssetLoader::SetLatencyFrames(int _frames)
{
    State().latency = std::max(1, _frames);
}
void AssetLoader::FailNext(std::string_view _runtimeKey)
{
    ++State().failNext[std::string(_runtimeKey)];
}

void AssetLoader::SetFailure(std::string_view _runtimeKey, bool _fail)
{
    if (_fail)
        State().failAlways.emplace(_runtimeKey);
    else if (auto it = State().failAlways.find(_runtimeKey); it != State().failAlways.end())
        State().failAlways.erase(it);
}

void AssetLoader::CompleteOnDemand(bool _onDemand)
{
    // Turning this off again lets the next Tick complete the requests whose due frame passed in
    // the meantime.
    State().onDemand = _onDemand;
}

void AssetLoader::CompletePending()
{
    // Ignores due frames, so even a request made in this very frame completes.
    CompleteWhere([](const Request&) { return true; });
}

void AssetLoader::CompletePending(std::string_view _runtimeKey)
{
    CompleteWhere([&](const Request& _r) { return _r.key == _runtimeKey; });
}

void AssetLoader::Tick()
{
    if (State().onDemand)
        return;
    int frame = Time::frameCount();
    CompleteWhere([&](const Request& _r) { return _r.requestFrame < frame && _r.dueFrame <= frame; });
}

void AssetLoader::Reset()
{
    LoaderState& s = State();
    s.pending.clear();
    s.loaded.clear();
    s.failNext.clear();
    s.failAlways.clear();
    s.reads.clear();
    s.earlyReleases.clear();
    s.latency = 1;
    s.onDemand = false;
}

} // namespace engine
