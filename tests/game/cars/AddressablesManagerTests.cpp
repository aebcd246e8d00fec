/*
 * Checks AddressablesManager, which loads assets on request, groups them in pools and hands out
 * instances through callbacks. The tests queue requests, run frames so that the loads complete,
 * and then look at the callbacks, the pools and AssetLoader's read counts. Their main concern is
 * lifetime: when requests share a load, when an asset is released, and what happens if a load
 * fails or the manager is wiped while requests wait. The fixture writes small data files first, so
 * real loads run without game content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/Material.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/AssetReference.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "tests/engine/reflect/TempDataFolder.h"

using engine::AssetLoader;
using engine::AssetReference;
using engine::GameObject;

namespace
{
// The first value identifies the asset and the second is its runtimeKey, the path under which
// SetUp writes the file and AssetLoader counts reads.
const AssetReference Layout{"9f1c2a7e", "Prefabs/Test/Layout.prefab.json"};
const AssetReference Wheel{"44aa0b31", "Prefabs/Test/Wheel.prefab.json"};
const AssetReference Tyre{"7d0e5c12", "Materials/Test/Tyre.material.json"};

class AddressablesManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Debug::SetEchoToStderr(false);
        data.Write(Layout.runtimeKey,
                   R"({"objects": [{"name": "Layout", "children": [{"name": "Panel"}]}]})");
        data.Write(Wheel.runtimeKey, R"({"objects": [{"name": "Wheel"}]})");
        data.Write(Tyre.runtimeKey, R"({"type": "Material", "fields": {"color": "#202020FF"}})");
        // Taken after the files are in place, though nothing is loaded until a test asks for it.
        loader = AddressablesManager::Instance();
    }

    void Frames(int _count = 1) { host.Frames(_count); }

    // The callback keeps a reference to the vector, which must therefore outlive the requests it
    // is passed to.
    AddressablesManager::AssetCallback Keep(std::vector<GameObject*>& _into)
    {
        return [&_into](GameObject* _instance) { _into.push_back(_instance); };
    }

    engine::TestHost host;
    TempDataFolder data;
    AddressablesManager* loader = nullptr;
};

TEST_F(AddressablesManagerTest, RequestsDuringOneLoadShareTheLoadAndGetTheirOwnInstancesInOrder)
{
    std::vector<std::string> order;
    std::vector<GameObject*> instances;
    loader->CreateAsset(Layout,
                        [&](GameObject* _i)
                        {
                            order.push_back("first");
                            instances.push_back(_i);
                        });
    loader->CreateAsset(Layout,
                        [&](GameObject* _i)
                        {
                            order.push_back("second");
                            instances.push_back(_i);
                        });
    // An asset that still has to be loaded is never delivered inside the call itself; the
    // callbacks wait for a later frame.
    EXPECT_TRUE(order.empty());

    Frames(2);
    // An ASSERT, because the instances are indexed next.
    ASSERT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_NE(instances[0], instances[1]);
    // Two instances from one read show that the second request joined the running load.
    EXPECT_EQ(AssetLoader::ReadCount(Layout.runtimeKey), 1);
    ASSERT_EQ(loader->objectPools.size(), 1u);
    // The pool lists the instances it has handed out, not the loaded file.
    EXPECT_EQ(loader->objectPools[0]->loadedAssets.size(), 2u);
    EXPECT_EQ(instances[0]->name, "Layout");
}

TEST_F(AddressablesManagerTest, IdentifiersThatDifferOnlyInLetterCaseShareOnePool)
{
    // The same path with the identifier in capitals, so only the letter case can tell the two
    // apart.
    AssetReference shouting{"9F1C2A7E", Layout.runtimeKey};
    std::vector<GameObject*> instances;
    loader->CreateAsset(Layout, Keep(instances));
    loader->CreateAsset(shouting, Keep(instances));
    int index = -1;
    EXPECT_TRUE(loader->ContainsAssetReference(shouting, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(loader->ContainsAssetReference(Wheel, index));
    // A miss also resets the index, which still held 0 from the hit before.
    EXPECT_EQ(index, -1);

    Frames(2);
    EXPECT_EQ(loader->objectPools.size(), 1u);
    EXPECT_EQ(instances.size(), 2u);
}

TEST_F(AddressablesManagerTest, MaterialsOfOneLoadAreOneInstanceAndLaterRequestsGetTheirOwn)
{
    std::vector<engine::Material*> got;
    auto keep = [&](engine::Material* _m) { got.push_back(_m); };
    loader->CreateMaterial(Tyre, keep);
    loader->CreateMaterial(Tyre, keep);
    Frames(2);
    ASSERT_EQ(got.size(), 2u);
    // Unlike objects, materials requested during one load are shared by the waiting callbacks.
    EXPECT_EQ(got[0], got[1]);

    loader->CreateMaterial(Tyre, keep); // loaded: served at once
    ASSERT_EQ(got.size(), 3u);
    // A request after the load gets its own copy with the same colour, and the file is not read
    // again.
    EXPECT_NE(got[2], got[0]);
    EXPECT_EQ(got[2]->color, got[0]->color);
    EXPECT_EQ(AssetLoader::ReadCount(Tyre.runtimeKey), 1);

    // got[0] and got[1] are one instance, so a single call gives back both; only got[2] then keeps
    // the asset loaded.
    loader->DestroyMaterial(got[0], true);
    EXPECT_TRUE(AssetLoader::IsLoaded(Tyre.runtimeKey)); // the third is still out
    loader->DestroyMaterial(got[2], true);
    EXPECT_FALSE(AssetLoader::IsLoaded(Tyre.runtimeKey));
    EXPECT_TRUE(loader->objectPools.empty());
}

TEST_F(AddressablesManagerTest, TheLastInstanceReleasesOnlyWhenAskedTo)
{
    std::vector<GameObject*> instances;
    loader->CreateAsset(Wheel, Keep(instances));
    Frames(2);
    ASSERT_EQ(instances.size(), 1u);

    // Kept: the next request is served at once, without another load.
    loader->DestroyAsset(Wheel, instances[0], false);
    EXPECT_TRUE(instances[0]->IsDestroyed());
    EXPECT_TRUE(AssetLoader::IsLoaded(Wheel.runtimeKey));
    loader->CreateAsset(Wheel, Keep(instances));
    // No frame ran since the request, so the callback was called inside CreateAsset.
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(AssetLoader::ReadCount(Wheel.runtimeKey), 1);

    // Released: the pool goes, and a later request loads again.
    loader->DestroyAsset(instances[1], true);
    EXPECT_FALSE(AssetLoader::IsLoaded(Wheel.runtimeKey));
    EXPECT_TRUE(loader->objectPools.empty());
    loader->CreateAsset(Wheel, Keep(instances));
    // Still 2: after a release the request has to wait for a load again, and the read count below
    // goes up to 2.
    EXPECT_EQ(instances.size(), 2u);
    Frames(2);
    EXPECT_EQ(instances.size(), 3u);
    EXPECT_EQ(AssetLoader::ReadCount(Wheel.runtimeKey), 2);
}

TEST_F(AddressablesManagerTest, ObjectsTheLoaderDoesNotKnowAreDestroyedPlainly)
{
    GameObject* stray = GameObject::Create("Stray");
    // The object belongs to no pool, so the release flag has nothing to act on and the object is
    // simply destroyed.
    loader->DestroyAsset(stray, true);
    EXPECT_TRUE(stray->IsDestroyed());
    GameObject* other = GameObject::Create("Other");
    // The same holds when a default reference is passed along.
    loader->DestroyAsset(AssetReference{}, other, true);
    EXPECT_TRUE(other->IsDestroyed());
}

TEST_F(AddressablesManagerTest, AFailedLoadKeepsItsRequestsForTheNextAttempt)
{
    // Only the next load fails; the second attempt below goes through.
    AssetLoader::FailNext(Layout.runtimeKey);
    std::vector<std::string> order;
    // This callback is not dropped by the failure. It stays queued in the pool, which goes back to
    // NotLoaded.
    loader->CreateAsset(Layout, [&](GameObject*) { order.push_back("old"); });
    Frames(2);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(engine::Debug::HistoryContains(
        "Something went wrong loading addressable asset \"Prefabs/Test/Layout.prefab.json\""));
    EXPECT_EQ(loader->objectPools[0]->loadingStage,
              AddressablesManager::ManagedObjectPool::AssetLoadingStage::NotLoaded);

    // The new request starts another load, and its completion serves both callbacks, the older one
    // first.
    loader->CreateAsset(Layout, [&](GameObject*) { order.push_back("new"); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"old", "new"}));
}

TEST_F(AddressablesManagerTest, AWipeDuringALoadLeavesTheLateCompletionHarmless)
{
    // One asset is loaded with a living instance and two more are still loading, so the wipe meets
    // both states.
    std::vector<GameObject*> early;
    loader->CreateAsset(Wheel, Keep(early));
    Frames(2);
    ASSERT_EQ(early.size(), 1u);

    int served = 0;
    loader->CreateAsset(Layout, [&](GameObject*) { ++served; });
    loader->CreateMaterial(Tyre, [&](engine::Material*) { ++served; });
    loader->NuclearAnnihilation();
    EXPECT_TRUE(loader->objectPools.empty());
    EXPECT_TRUE(early[0]->IsDestroyed());
    EXPECT_FALSE(AssetLoader::IsLoaded(Wheel.runtimeKey));

    Frames(3); // the two loads complete into pools that are gone
    // The late completions must neither call back, nor keep their assets loaded, nor bring back a
    // pool.
    EXPECT_EQ(served, 0);
    EXPECT_FALSE(AssetLoader::IsLoaded(Layout.runtimeKey));
    EXPECT_FALSE(AssetLoader::IsLoaded(Tyre.runtimeKey));
    EXPECT_TRUE(loader->objectPools.empty());

    // The loader works as new afterwards.
    loader->CreateAsset(Layout, [&](GameObject*) { ++served; });
    Frames(2);
    EXPECT_EQ(served, 1);
}

TEST_F(AddressablesManagerTest, CallbacksThatDestroyOrWipeWhileRequestsAreServedAreSafe)
{
    // The first callback hands its instance back with release while a second request still waits.
    std::vector<GameObject*> second;
    // When this callback runs, its instance is the only one out, so a release that looked just at
    // instances would unload the asset under the waiting request.
    loader->CreateAsset(Layout, [&](GameObject* _i) { loader->DestroyAsset(_i, true); });
    loader->CreateAsset(Layout, Keep(second));
    Frames(2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(second[0]->IsDestroyed());
    // The second instance still holds the asset.
    EXPECT_TRUE(AssetLoader::IsLoaded(Layout.runtimeKey));

    // A callback that wipes the loader drops the requests still queued behind it.
    int after = 0;
    // The wipe happens while the pool's own queue is being worked through, so serving must not go
    // on with that pool afterwards.
    loader->CreateAsset(Wheel, [&](GameObject*) { loader->NuclearAnnihilation(); });
    loader->CreateAsset(Wheel, [&](GameObject*) { ++after; });
    Frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(loader->objectPools.empty());
    EXPECT_FALSE(AssetLoader::IsLoaded(Wheel.runtimeKey));
    // Layout still had an instance out, and the wipe released that asset as well.
    EXPECT_FALSE(AssetLoader::IsLoaded(Layout.runtimeKey));
}

TEST_F(AddressablesManagerTest, TheLoaderIsOnePersistentObjectMadeOnFirstUse)
{
    // SetUp made the first call, so this one must return the same object.
    EXPECT_EQ(AddressablesManager::Instance(), loader);
    EXPECT_EQ(loader->gameObject()->name, "Addressables Manager");
    EXPECT_TRUE(loader->gameObject()->persistent());
    // Room for 15 pools is reserved up front; the check allows more.
    EXPECT_GE(loader->objectPools.capacity(), 15u);
}
} // namespace
