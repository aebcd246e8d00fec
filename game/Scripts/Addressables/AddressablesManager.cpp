/*
 * Keeps one pool per identifier and moves it through NotLoaded, Loading and Loaded. A create call
 * finds or adds the pool, then queues its callback or serves it at once; the loader's completion
 * passes TakeCompletion and drains the queue. A destroy call drops the instance from its pool and,
 * when asked to release, lets ReleaseIfUnused decide whether the asset goes back and RemovePool
 * take the pool off the list. Callbacks may re-enter the manager at any of these points, so pools
 * are held by shared pointer and checked for removal afterwards.
 */
#include "game/Scripts/Addressables/AddressablesManager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/Material.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Prefab.h"

namespace
{
engine::ComponentRegistration<AddressablesManager> registration("AddressablesManager");

// A plain pointer that owns nothing: the host object carries the component, so OnDestroy, the
// destructor and the reset hook each have to clear it.
AddressablesManager* instance = nullptr;

[[maybe_unused]] const bool resetHooked = (engine::Engine::AddResetHook([] { instance = nullptr; }), true);

// The identifier pools are told apart by; a reference without one falls back to its runtime key.
const std::string& Identifier(const engine::AssetReference& _reference)
{
    return _reference.assetGUID.empty() ? _reference.runtimeKey : _reference.assetGUID;
}

bool SameIdentifier(const engine::AssetReference& _a, const engine::AssetReference& _b)
{
    const std::string& a = Identifier(_a);
    const std::string& b = Identifier(_b);
    // The four-iterator form also compares lengths, so "ab" and "abc" differ while "0AF3" and
    // "0af3" match. The casts are needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char _x, char _y) {
                          return std::tolower(static_cast<unsigned char>(_x)) ==
                                 std::tolower(static_cast<unsigned char>(_y));
                      });
}

using Stage = AddressablesManager::ManagedObjectPool::AssetLoadingStage;
} // namespace

// Callers must rule out a null instance first, since a handle that yields null would compare equal
// to it.
bool AddressablesManager::ManagedObjectPool::HoldsObject(const engine::GameObject* _instance) const
{
    return std::any_of(loadedAssets.begin(), loadedAssets.end(),
                       [&](const engine::Handle<engine::GameObject>& _h) { return _h.Get() == _instance; });
}

bool AddressablesManager::ManagedObjectPool::HoldsMaterial(const engine::Material* _material) const
{
    return std::any_of(loadedMaterials.begin(), loadedMaterials.end(),
                       [&](const std::unique_ptr<engine::Material>& _m) { return _m.get() == _material; });
}

// The list can still hold handles to objects destroyed elsewhere, so whether the pool is in use is
// asked here and not by testing the list for emptiness.
bool AddressablesManager::ManagedObjectPool::HasLiveObjects() const
{
    return std::any_of(loadedAssets.begin(), loadedAssets.end(),
                       [](const engine::Handle<engine::GameObject>& _h) { return static_cast<bool>(_h); });
}

AddressablesManager::AddressablesManager()
{
    objectPools.reserve(InitialPoolCapacity);
}

AddressablesManager::~AddressablesManager()
{
    // Loads still in flight hold only weak links to the pools; mark them so nothing is served into them.
    for (auto& pool : objectPools)
        pool->removed = true;
    if (instance == this)
        instance = nullptr;
}

AddressablesManager* AddressablesManager::Instance()
{
    if (!instance)
    {
        engine::GameObject* host = engine::GameObject::Create("Addressables Manager");
        engine::DontDestroyOnLoad(host);
        instance = host->AddComponent<AddressablesManager>();
    }
    return instance;
}

void AddressablesManager::OnDestroy()
{
    // Another manager being destroyed must not unregister the current one.
    if (instance == this)
        instance = nullptr;
}

std::shared_ptr<AddressablesManager::ManagedObjectPool>
AddressablesManager::FindOrAddPool(const engine::AssetReference& _reference)
{
    int index = 0;
    if (ContainsAssetReference(_reference, index))
        return objectPools[static_cast<std::size_t>(index)];
    auto pool = std::make_shared<ManagedObjectPool>();
    pool->reference = _reference;
    objectPools.push_back(pool);
    return pool;
}

// Leaves -1 in _index when nothing matches. The index is valid only until the pool list next
// changes, so callers turn it into a shared pointer straight away.
bool AddressablesManager::ContainsAssetReference(const engine::AssetReference& _reference, int& _index) const
{
    for (std::size_t i = 0; i < objectPools.size(); ++i)
        if (SameIdentifier(objectPools[i]->reference, _reference))
        {
            _index = static_cast<int>(i);
            return true;
        }
    _index = -1;
    return false;
}

void AddressablesManager::CreateAsset(const engine::AssetReference& _reference, AssetCallback _callback)
{
    std::shared_ptr<ManagedObjectPool> pool = FindOrAddPool(_reference);
    switch (pool->loadingStage)
    {
    // The request joins the queue before the load starts, so a completion arriving during
    // StartLoad would already find it. Requests left over from a failed load are still ahead of it
    // and are served by the same attempt.
    case Stage::NotLoaded:
        pool->onLoadList.push_back(std::move(_callback));
        StartLoad(pool, false);
        break;
    case Stage::Loading:
        pool->onLoadList.push_back(std::move(_callback));
        break;
    case Stage::Loaded:
        // Here the callback runs before CreateAsset returns. The local shared pointer keeps the
        // pool alive even if that callback destroys the last instance or wipes the manager.
        MakeInstance(*pool, _callback);
        break;
    }
}

void AddressablesManager::CreateMaterial(const engine::AssetReference& _reference, MaterialCallback _callback)
{
    std::shared_ptr<ManagedObjectPool> pool = FindOrAddPool(_reference);
    switch (pool->loadingStage)
    {
    case Stage::NotLoaded:
        pool->onLoadMatList.push_back(std::move(_callback));
        StartLoad(pool, true);
        break;
    case Stage::Loading:
        pool->onLoadMatList.push_back(std::move(_callback));
        break;
    case Stage::Loaded:
    {
        // Once loading is over each request gets a clone of its own; sharing happens only among
        // the requests queued during a load. The callback is called even when there is no material
        // to clone, and then receives null.
        engine::Material* material = MakeMaterial(*pool);
        if (_callback)
            _callback(material);
        break;
    }
    }
}

void AddressablesManager::StartLoad(const std::shared_ptr<ManagedObjectPool>& _pool, bool _material)
{
    // Set before the loader is called: further requests then queue up and do not start a second
    // load, and a completion inside the call would not have its Loaded stage overwritten.
    _pool->loadingStage = Stage::Loading;
    // The completion holds the pool only weakly: a wipe meanwhile frees it, and the completion then just
    // gives the asset back under the reference it kept.
    std::weak_ptr<ManagedObjectPool> weakPool = _pool;
    engine::AssetReference reference = _pool->reference;
    if (_material)
        engine::AssetLoader::LoadMaterialAsync(
            reference,
            [weakPool, reference](engine::AsyncStatus _status, engine::Material* _asset)
            {
                bool succeeded = _status == engine::AsyncStatus::Succeeded && _asset;
                if (!TakeCompletion(weakPool, reference, succeeded))
                    return;
                OnMaterialLoaded(weakPool.lock(), _asset);
            });
    else
        engine::AssetLoader::LoadPrefabAsync(
            reference,
            [weakPool, reference](engine::AsyncStatus _status, engine::Prefab* _asset)
            {
                bool succeeded = _status == engine::AsyncStatus::Succeeded && _asset;
                if (!TakeCompletion(weakPool, reference, succeeded))
                    return;
                OnObjectLoaded(weakPool.lock(), _asset);
            });
}

// Gatekeeper for both kinds of completion. True means the pool is alive and still listed, so the
// lock that follows in the completion yields it.
bool AddressablesManager::TakeCompletion(const std::weak_ptr<ManagedObjectPool>& _weakPool,
                                         const engine::AssetReference& _reference, bool _succeeded)
{
    std::shared_ptr<ManagedObjectPool> pool = _weakPool.lock();
    // Both tests are needed: a wiped pool may still be held by a serving loop or a destroy call
    // further up the stack, in which case the lock succeeds although the pool has left the list.
    if (!pool || pool->removed)
    {
        // Nobody waits for this asset any more.
        if (_succeeded)
            engine::AssetLoader::Release(_reference);
        return false;
    }
    if (!_succeeded)
    {
        // The queued requests stay queued for the next attempt.
        pool->loadingStage = Stage::NotLoaded;
        engine::Debug::LogError("Something went wrong loading addressable asset \"" + _reference.runtimeKey +
                                "\"");
        return false;
    }
    return true;
}

// The stage becomes Loaded before the queue is served, so a callback asking for the same reference
// gets its instance immediately, ahead of those still queued, and triggers no new load.
void AddressablesManager::OnObjectLoaded(const std::shared_ptr<ManagedObjectPool>& _pool,
                                         engine::Prefab* _prefab)
{
    const std::shared_ptr<ManagedObjectPool>& pool = _pool;
    pool->prefab = _prefab;
    pool->loadingStage = Stage::Loaded;
    ++pool->serving;
    // Each queued request is served once, in order; a callback may queue or destroy more meanwhile.
    while (!pool->removed && !pool->onLoadList.empty())
    {
        // Moved out and erased before the call, because the callback may wipe the manager and
        // clear this very list.
        AssetCallback callback = std::move(pool->onLoadList.front());
        pool->onLoadList.erase(pool->onLoadList.begin());
        MakeInstance(*pool, callback);
    }
    --pool->serving;
    // Suppose the one queued callback hands its instance straight back with release: serving is 1,
    // so ReleaseIfUnused only sets releaseWhenServed. Here serving is 0 again, the asset goes back
    // and the pool is removed. A pool already marked removed is skipped, as the wipe has given its
    // asset back.
    if (!pool->removed && pool->releaseWhenServed && ReleaseIfUnused(*pool))
        RemovePool(pool.get());
}

void AddressablesManager::OnMaterialLoaded(const std::shared_ptr<ManagedObjectPool>& _pool,
                                           engine::Material* _material)
{
    const std::shared_ptr<ManagedObjectPool>& pool = _pool;
    pool->material = _material;
    pool->loadingStage = Stage::Loaded;
    ++pool->serving;
    // Everyone who asked during this load shares one instance, unless a callback already destroyed it.
    engine::Material* shared = nullptr;
    while (!pool->removed && !pool->onLoadMatList.empty())
    {
        MaterialCallback callback = std::move(pool->onLoadMatList.front());
        pool->onLoadMatList.erase(pool->onLoadMatList.begin());
        // With three requests queued, if the first callback hands the material back, the second
        // gets a new clone and the third shares that one with it.
        if (!shared || !pool->HoldsMaterial(shared))
            shared = MakeMaterial(*pool);
        if (callback)
            callback(shared);
    }
    --pool->serving;
    if (!pool->removed && pool->releaseWhenServed && ReleaseIfUnused(*pool))
        RemovePool(pool.get());
}

// The copy is recorded before the callback runs, so a callback that hands it back at once finds it
// in the pool. When no copy can be made, the error is logged and the callback is not called.
void AddressablesManager::MakeInstance(ManagedObjectPool& _pool, const AssetCallback& _callback)
{
    engine::GameObject* copy = _pool.prefab ? _pool.prefab->Instantiate() : nullptr;
    if (!copy)
    {
        engine::Debug::LogError("Something went wrong loading addressable asset \"" +
                                _pool.reference.runtimeKey + "\"");
        return;
    }
    _pool.loadedAssets.emplace_back(copy);
    if (_callback)
        _callback(copy);
}

// The pool owns the clone and callers get a plain pointer. That pointer stays valid when the
// vector grows, since only the owning pointers move.
engine::Material* AddressablesManager::MakeMaterial(ManagedObjectPool& _pool)
{
    if (!_pool.material)
        return nullptr;
    _pool.loadedMaterials.push_back(_pool.material->Clone());
    return _pool.loadedMaterials.back().get();
}

void AddressablesManager::DestroyAsset(const engine::AssetReference& _reference,
                                       engine::GameObject* _instance, bool _release)
{
    int index = 0;
    // References with neither GUID nor key would all compare equal, so an empty identifier counts
    // as having no pool.
    if (Identifier(_reference).empty() || !ContainsAssetReference(_reference, index))
    {
        if (_instance)
            engine::Destroy(_instance);
        return;
    }
    std::shared_ptr<ManagedObjectPool> pool = objectPools[static_cast<std::size_t>(index)];
    if (PoolDestroyObject(*pool, _instance, _release))
        RemovePool(pool.get());
}

void AddressablesManager::DestroyAsset(engine::GameObject* _instance, bool _release)
{
    if (!_instance)
        return;
    for (const auto& held : objectPools)
        if (held->HoldsObject(_instance))
        {
            // Copied out of the list because held refers to an element that RemovePool, or a
            // callback during destruction, may erase. For the same reason the loop is left right
            // afterwards and does not continue.
            std::shared_ptr<ManagedObjectPool> pool = held;
            if (PoolDestroyObject(*pool, _instance, _release))
                RemovePool(pool.get());
            return;
        }
    engine::Destroy(_instance);
}

void AddressablesManager::DestroyMaterial(engine::Material* _material, bool _release)
{
    if (!_material)
        return;
    for (const auto& held : objectPools)
        if (held->HoldsMaterial(_material))
        {
            std::shared_ptr<ManagedObjectPool> pool = held;
            if (PoolDestroyMaterial(*pool, _material, _release))
                RemovePool(pool.get());
            return;
        }
    // A material the loader did not make belongs to someone else; it is not freed here.
    engine::Debug::LogWarning("AddressablesManager:: a material it did not make was handed back");
}

bool AddressablesManager::PoolDestroyObject(ManagedObjectPool& _pool, engine::GameObject* _instance,
                                            bool _release)
{
    auto& list = _pool.loadedAssets;
    // Sweeps out dead handles together with the one handed in, and does so before Destroy so that
    // HasLiveObjects below does not count the object on its way out. Of three handles, one dead
    // and one matching, one remains and the asset stays.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::Handle<engine::GameObject>& _h)
                              { return !_h || _h.Get() == _instance; }),
               list.end());
    if (_instance && !_instance->IsDestroyed())
        engine::Destroy(_instance);
    // Without release the pool stays listed with its asset loaded even when no instance is left,
    // so the next request is served at once.
    if (!_release || _pool.HasLiveObjects())
        return false;
    return ReleaseIfUnused(_pool);
}

bool AddressablesManager::PoolDestroyMaterial(ManagedObjectPool& _pool, engine::Material* _material,
                                              bool _release)
{
    auto& list = _pool.loadedMaterials;
    auto found =
        std::find_if(list.begin(), list.end(),
                     [&](const std::unique_ptr<engine::Material>& _m) { return _m.get() == _material; });
    if (found != list.end())
    {
        // Ownership moves to the retired list first; erasing the entry directly would free the
        // material.
        Retire(std::move(*found));
        list.erase(found);
    }
    if (!_release || !list.empty())
        return false;
    return ReleaseIfUnused(_pool);
}

bool AddressablesManager::ReleaseIfUnused(ManagedObjectPool& _pool)
{
    // Before Loaded there is no asset to give back, and a load under way has to finish for the
    // requests waiting on it.
    if (_pool.loadingStage != Stage::Loaded)
        return false;
    // Requests still queued need the asset; a release asked for while serving them waits until they are.
    if (_pool.serving > 0)
    {
        _pool.releaseWhenServed = true;
        return false;
    }
    if (!_pool.onLoadList.empty() || !_pool.onLoadMatList.empty() || _pool.HasLiveObjects() ||
        !_pool.loadedMaterials.empty())
        return false;
    ReleaseAsset(_pool);
    return true;
}

void AddressablesManager::ReleaseAsset(ManagedObjectPool& _pool)
{
    // A pool wiped while still Loading has nothing to release yet; TakeCompletion releases that
    // asset when it arrives. This way one successful load is matched by one release.
    if (_pool.loadingStage == Stage::Loaded)
        engine::AssetLoader::Release(_pool.reference);
    _pool.prefab = nullptr;
    _pool.material = nullptr;
    _pool.loadingStage = Stage::NotLoaded;
}

// The pointer serves only to find the list entry, and a pool already taken out by a wipe is
// quietly ignored. Callers keep their own shared pointer, so the erase does not free the pool
// under them.
void AddressablesManager::RemovePool(const ManagedObjectPool* _pool)
{
    if (!instance)
        return;
    auto& pools = instance->objectPools;
    auto it = std::find_if(pools.begin(), pools.end(),
                           [&](const std::shared_ptr<ManagedObjectPool>& _p) { return _p.get() == _pool; });
    if (it == pools.end())
        return;
    (*it)->removed = true;
    pools.erase(it);
}

void AddressablesManager::Retire(std::unique_ptr<engine::Material> _material)
{
    // With no manager registered, the material is freed when the parameter goes out of scope.
    if (instance)
        instance->retiredMaterials.push_back(std::move(_material));
}

void AddressablesManager::NuclearAnnihilation()
{
    // Taken out first, so a destroy callback reaching the loader meanwhile finds an empty list.
    std::vector<std::shared_ptr<ManagedObjectPool>> pools = std::move(objectPools);
    // A moved-from vector has unspecified contents, so it is cleared explicitly, and the capacity
    // that left with the move is reserved again.
    objectPools.clear();
    objectPools.reserve(InitialPoolCapacity);
    for (const auto& pool : pools)
    {
        // Marked before anything is destroyed, so a serving loop further up the stack stops at its
        // next check and does not release the asset again.
        pool->removed = true;
        for (const auto& handle : pool->loadedAssets)
            if (engine::GameObject* live = handle.Get())
                engine::Destroy(live);
        pool->loadedAssets.clear();
        for (auto& material : pool->loadedMaterials)
            Retire(std::move(material));
        pool->loadedMaterials.clear();
        pool->onLoadList.clear();
        pool->onLoadMatList.clear();
        ReleaseAsset(*pool);
    }
}
