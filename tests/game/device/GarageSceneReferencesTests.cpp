/*
 * Builds a small garage scene and checks its camera switching, its post-processing volume and its
 * seasonal decoration. Garage sets the date and the device quality before the holder wakes,
 * because both decide what the scene switches on or loads. The decoration is a prefab written to a
 * temporary data folder and loaded over several frames, so tests step the engine before looking
 * for it. Ownership is checked too: the scene must give the decoration back when it is switched
 * off, even if the load finishes afterwards.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/world/VirtualCamera.h"
#include "game/Scripts/Rendering/QualityManager.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"
#include "tests/engine/reflect/TempDataFolder.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
const engine::AssetReference Decoration{"5e1f0c33", "Prefabs/Test/Xmas.prefab.json"};

class GarageSceneReferencesTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The prefab is written under the same key that the holder's reference uses, so the load
        // finds it in the temporary folder.
        data.Write(Decoration.runtimeKey, R"({"objects": [{"name": "Xmas"}]})");
    }
    void TearDown() override
    {
        DeviceFixture::TearDown();
        // The set date is global, so it is put back to keep one test's month out of the next.
        engine::Clock::Reset();
    }

    // Makes a complete garage for the given month and quality. The 15th at noon UTC keeps the
    // month the same in any time zone.
    GarageSceneReferences* Garage(int _month, GraphicalQuality _profile = GraphicalQuality::Medium)
    {
        engine::Clock::Set(engine::DateTime(2024, _month, 15, 12, 0, 0, engine::DateTimeKind::Utc));
        QualityManager::SetDeviceQuality(_profile);
        // Waking waits until the function returns, when the references below have been filled in.
        engine::ActivationBatch batch;
        engine::GameObject* root = engine::GameObject::Create("Garage");
        auto* holder = root->AddComponent<GarageSceneReferences>();
        engine::GameObject* floor = engine::GameObject::Create("Floor", root->transform());
        // The floor is moved off the origin so that a decoration placed at the origin can be told
        // from one that inherits its parent's offset.
        floor->transform()->SetPosition({4.0f, 0.0f, 4.0f});
        holder->carSpawnPoint = engine::GameObject::Create("Spawn", floor->transform())->transform();
        holder->mainCamera = Camera("Main");
        holder->wheelCamera = Camera("Wheel");
        holder->upgradeCamera = Camera("Upgrade");
        holder->idleCamera = Camera("Idle");
        holder->idleAnims = engine::GameObject::Create("IdleMove")->AddComponent<engine::Animator>();
        holder->postProcessingVolume = engine::GameObject::Create("Volume");
        // It starts switched off, so finding it active proves that the holder turned it on.
        holder->postProcessingVolume->SetActive(false);
        holder->meshParent = engine::GameObject::Create("Meshes");
        holder->xmasReference = Decoration;
        return holder;
    }
    static engine::VirtualCamera* Camera(const char* _name)
    {
        return engine::GameObject::Create(_name)->AddComponent<engine::VirtualCamera>();
    }
    // Lists the priorities in the order main, wheel, upgrade, idle. The chosen camera has 1 and
    // the rest 0, so {0, 1, 0, 0} means the wheel camera.
    static std::vector<int> Priorities(const GarageSceneReferences* _g)
    {
        return {_g->mainCamera->priority, _g->wheelCamera->priority, _g->upgradeCamera->priority,
                _g->idleCamera->priority};
    }

    TempDataFolder data;
};

TEST_F(GarageSceneReferencesTest, OneCameraAtATimeAndTheIdleMoveRunsOnlyOnTheIdleCamera)
{
    GarageSceneReferences* garage = Garage(6);
    EXPECT_EQ(GarageSceneReferences::Instance, garage);
    garage->ActivateWheelsCamera();
    EXPECT_EQ(Priorities(garage), (std::vector<int>{0, 1, 0, 0}));
    garage->ActivateIdleCamera();
    EXPECT_EQ(Priorities(garage), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(garage->idleAnims->enabled());
    // The animator is turned off by hand so that a repeated activation would show itself by
    // turning it on again.
    garage->idleAnims->SetEnabled(false);
    garage->ActivateIdleCamera();
    EXPECT_FALSE(garage->idleAnims->enabled()) << "a second call changes nothing";
    garage->ActivateUpgradesCamera();
    EXPECT_EQ(Priorities(garage), (std::vector<int>{0, 0, 1, 0}));
    garage->ActivateDefaultCamera();
    EXPECT_EQ(Priorities(garage), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_FALSE(garage->idleAnims->enabled());

    engine::Transform* car = engine::GameObject::Create("Car")->transform();
    engine::Transform* wheel = engine::GameObject::Create("Wheel")->transform();
    garage->SetCameraFollowAndLook(car, wheel);
    EXPECT_EQ(garage->upgradeCamera->lookAt, car);
    EXPECT_EQ(garage->wheelCamera->follow, wheel);
    garage->ToggleMeshes(false);
    EXPECT_FALSE(garage->meshParent->activeSelf());
}

TEST_F(GarageSceneReferencesTest, ThePostProcessingVolumeIsSwitchedOnOnlyOnTheBestDevices)
{
    EXPECT_FALSE(Garage(6, GraphicalQuality::Medium)->postProcessingVolume->activeSelf());
    EXPECT_TRUE(Garage(6, GraphicalQuality::Flapship)->postProcessingVolume->activeSelf());
}

TEST_F(GarageSceneReferencesTest, TheDecorationComesInDecemberAndGoesWithTheScene)
{
    GarageSceneReferences* garage = Garage(12);
    Step(3);
    ASSERT_NE(garage->xmasObject, nullptr);
    // The handle tests false once its object is destroyed, so it can be checked after the scene
    // has let go of the decoration, where a raw pointer could not.
    engine::Handle<engine::GameObject> decoration(garage->xmasObject);
    // The decoration becomes a sibling of the spawn point, under the floor, yet its position stays
    // at the origin and not at the floor's {4, 0, 4}.
    EXPECT_EQ(decoration->transform()->parent(), garage->carSpawnPoint->parent());
    EXPECT_EQ(decoration->transform()->position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    garage->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(decoration);

    GarageSceneReferences* june = Garage(6);
    Step(3);
    EXPECT_EQ(june->xmasObject, nullptr);
    EXPECT_EQ(engine::GameObject::Find("Xmas"), nullptr);
}

TEST_F(GarageSceneReferencesTest, ADecorationArrivingAfterTheSceneWentIsGivenBack)
{
    GarageSceneReferences* garage = Garage(12);
    // The scene is switched off before a single frame has run, so the load is still pending and
    // finishes with nobody to receive it.
    garage->gameObject()->SetActive(false);
    Step(3);
    EXPECT_EQ(garage->xmasObject, nullptr);
    // A null xmasObject alone would not rule out a stray copy, so the object list is searched as
    // well.
    for (engine::GameObject* go : engine::GameObject::AllObjects())
        EXPECT_NE(go->name, "Xmas");
}
} // namespace
