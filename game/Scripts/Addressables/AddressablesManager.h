#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetReference.h"

namespace engine
{
class GameObject;
class Material;
class Prefab;
} // namespace engine

// Loads each referenced asset once, hands every caller an instance of its own and releases the asset
// with its last instance. Callers never destroy pooled instances themselves; they hand them back.
class AddressablesManager : public engine::Behaviour
{
public:
    using AssetCallback = std::function<void(engine::GameObject* _instance)>;
    using MaterialCallback = std::function<void(engine::Material* _material)>;

    // One referenced asset: its live instances and the requests waiting for it to load.
    struct ManagedObjectPool
    {
        enum class AssetLoadingStage
        {
            NotLoaded = 0,
            Loading = 1,
            Loaded = 2
        };

        engine::AssetReference reference;
        std::vector<engine::Handle<engine::GameObject>> loadedAssets;
        std::vector<AssetCallback> onLoadList;
        std::vector<std::unique_ptr<engine::Material>> loadedMaterials;
        std::vector<MaterialCallback> onLoadMatList;
        AssetLoadingStage loadingStage = AssetLoadingStage::NotLoaded;

        // The loaded asset while Loaded; owned by the engine's loader.
        engine::Prefab* prefab = nullptr;
        engine::Material* material = nullptr;
        // Set once the pool has left the list: a load finishing later only gives its asset back.
        bool removed = false;
        // While queued requests are being served the asset is kept, whatever the callbacks destroy;
        // a release asked for meanwhile is done once they are served.
        int serving = 0;
        bool releaseWhenServed = false;

        bool HoldsObject(const engine::GameObject* _instance) const;
        bool HoldsMaterial(const engine::Material* _material) const;
        bool HasLiveObjects() const;
    };

    // The loader, made on first use on an object that survives scene loads.
    static AddressablesManager* Instance();

    // Delivers a new instance to the callback, at once when the asset is loaded, else once it has loaded.
    void CreateAsset(const engine::AssetReference& _reference, AssetCallback _callback);
    // The same for a material; requests made during one load share the one instance that load makes.
    void CreateMaterial(const engine::AssetReference& _reference, MaterialCallback _callback);

    bool ContainsAssetReference(const engine::AssetReference& _reference, int& _index) const;

    // Destroys an instance through the pool of the reference (plainly when there is none). With _release,
    // the last instance gives the loaded asset back and the pool goes.
    void DestroyAsset(const engine::AssetReference& _reference, engine::GameObject* _instance, bool _release);
    // The same through whichever pool holds the instance.
    void DestroyAsset(engine::GameObject* _instance, bool _release);
    void DestroyMaterial(engine::Material* _material, bool _release);

    // Destroys every instance, gives every asset back and empties the loader (the delete-save flow).
    void NuclearAnnihilation();

    // The pools in request order. Two references whose identifiers differ only in letter case share one.
    std::vector<std::shared_ptr<ManagedObjectPool>> objectPools;

    AddressablesManager();
    ~AddressablesManager() override;

protected:
    void OnDestroy() override;

private:
    static constexpr std::size_t InitialPoolCapacity = 15;

    std::shared_ptr<ManagedObjectPool> FindOrAddPool(const engine::AssetReference& _reference);
    static void StartLoad(const std::shared_ptr<ManagedObjectPool>& _pool, bool _material);
    // False when the completion is not to be served: the pool is gone, or the load failed.
    static bool TakeCompletion(const std::weak_ptr<ManagedObjectPool>& _weakPool,
                               const engine::AssetReference& _reference, bool _succeeded);
    static void OnObjectLoaded(const std::shared_ptr<ManagedObjectPool>& _pool, engine::Prefab* _prefab);
    static void OnMaterialLoaded(const std::shared_ptr<ManagedObjectPool>& _pool,
                                 engine::Material* _material);
    static void MakeInstance(ManagedObjectPool& _pool, const AssetCallback& _callback);
    static engine::Material* MakeMaterial(ManagedObjectPool& _pool);
    // Destroys one instance; true when the pool gave its asset back.
    static bool PoolDestroyObject(ManagedObjectPool& _pool, engine::GameObject* _instance, bool _release);
    static bool PoolDestroyMaterial(ManagedObjectPool& _pool, engine::Material* _material, bool _release);
    // Gives the asset back when nothing uses or waits for it; true when it did.
    static bool ReleaseIfUnused(ManagedObjectPool& _pool);
    static void ReleaseAsset(ManagedObjectPool& _pool);
    static void RemovePool(const ManagedObjectPool* _pool);
    // Renderers keep plain pointers to the materials they were given, so a material handed back is kept
    // until the loader goes rather than freed under them.
    static void Retire(std::unique_ptr<engine::Material> _material);

    std::vector<std::unique_ptr<engine::Material>> retiredMaterials;
};
