/*
 * Moves the car's position along z and checks which scenery objects the culling boxes switch on or
 * off. Tests build their boxes with Track, move the car with DriveTo, which writes
 * TempData::playerPosition and runs three frames, and then read activeSelf. The manager tests the
 * position on every third frame, so loose Step calls must add up to three before the next DriveTo
 * to stay in phase.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Rendering/CullingManager.h"
#include "game/Scripts/Rendering/CullingTrigger.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
class CullingManagerTest : public DeviceFixture
{
protected:
    // A box's position on z, with the objects it switches on and off when the car is inside it.
    // List order matters: the first box is applied on waking, and overlapping boxes fire in this
    // order.
    struct Box
    {
        float z;
        std::vector<engine::GameObject*> on;
        std::vector<engine::GameObject*> off;
    };

    // A track whose manager wakes with every box in place, as a loaded scene would.
    CullingManager* Track(const std::vector<Box>& _boxes)
    {
        // The batch holds back waking until it leaves scope at the return. Without it the manager
        // would wake before its trigger list was filled.
        engine::ActivationBatch batch;
        auto* manager = engine::GameObject::Create("Culling")->AddComponent<CullingManager>();
        for (const Box& box : _boxes)
        {
            engine::GameObject* go = engine::GameObject::Create("Trigger");
            go->transform()->SetPosition({0.0f, 0.0f, box.z});
            auto* trigger = go->AddComponent<CullingTrigger>();
            trigger->toEnable = box.on;
            trigger->toDisable = box.off;
            manager->triggers.push_back(trigger);
        }
        return manager;
    }
    static engine::GameObject* Scenery(const char* _name, bool _active)
    {
        engine::GameObject* go = engine::GameObject::Create(_name);
        go->SetActive(_active);
        return go;
    }
    // Three frames: exactly one test of the car's position.
    static void DriveTo(float _z)
    {
        TempData::playerPosition = {0.0f, 0.0f, _z};
        Step(3);
    }
};

TEST_F(CullingManagerTest, TheFirstBoxSetsTheStartingSceneAndBoxEdgesCount)
{
    engine::GameObject* start = Scenery("Start", false);
    engine::GameObject* far = Scenery("Far", false);
    auto* manager = Track({{0.0f, {start}, {}}, {50.0f, {far}, {start}}});
    EXPECT_EQ(CullingManager::Instance, manager);
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(manager->triggers[0]->hasTriggered);

    // A box reaches one unit to either side of its centre, edge included: the box at 50 starts at
    // 49.0, so 48.99 is still outside.
    DriveTo(48.99f);
    EXPECT_FALSE(far->activeSelf());
    DriveTo(49.0f);
    EXPECT_TRUE(far->activeSelf());
    EXPECT_FALSE(start->activeSelf());
}

TEST_F(CullingManagerTest, OnlyEveryThirdFrameIsTested)
{
    engine::GameObject* far = Scenery("Far", false);
    auto* manager = Track({{0.0f, {}, {}}, {50.0f, {far}, {}}});
    TempData::playerPosition = {0.0f, 0.0f, 50.0f};
    Step(2);
    EXPECT_FALSE(far->activeSelf());
    Step(1);
    EXPECT_TRUE(far->activeSelf());
    EXPECT_EQ(manager->frameCount, 3);

    // A box passed between two tested frames is missed.
    engine::GameObject* missed = Scenery("Missed", false);
    manager->triggers[1]->toEnable = {missed};
    // Clearing the flag rearms the box, which has already fired in this test.
    manager->triggers[1]->hasTriggered = false;
    DriveTo(47.0f);
    TempData::playerPosition = {0.0f, 0.0f, 50.0f};
    // The car is inside the box, at 50, for the two untested frames. The tested frames see it at
    // 47 and 53, both outside the range 49 to 51.
    Step(2);
    TempData::playerPosition = {0.0f, 0.0f, 53.0f};
    Step(1);
    EXPECT_FALSE(missed->activeSelf());
}

TEST_F(CullingManagerTest, OverlappingBoxesFireInOrderAndEachFiresOnce)
{
    engine::GameObject* shared = Scenery("Shared", false);
    Track({{0.0f, {}, {}}, {20.0f, {shared}, {}}, {21.0f, {}, {shared}}});
    // 20.5 lies in both boxes, 19 to 21 and 20 to 22, so the object is switched on and then off
    // within one tested frame.
    DriveTo(20.5f);
    EXPECT_FALSE(shared->activeSelf()) << "the later box's switch wins";

    shared->SetActive(true);
    DriveTo(20.5f);
    EXPECT_TRUE(shared->activeSelf()) << "a fired box does nothing again";
}

TEST_F(CullingManagerTest, NothingFiresOnceThePlayerHasFinished)
{
    engine::GameObject* raceObject = engine::GameObject::Create("Race");
    raceObject->SetActive(false);
    auto* race = raceObject->AddComponent<RaceGameplayManager>();
    // Instance is set by hand on an inactive object, so the finished flag is the one thing this
    // test varies.
    RaceGameplayManager::Instance = race;
    race->hasPlayerFinished = true;

    engine::GameObject* far = Scenery("Far", false);
    Track({{0.0f, {}, {}}, {50.0f, {far}, {}}});
    DriveTo(50.0f);
    EXPECT_FALSE(far->activeSelf());
    race->hasPlayerFinished = false;
    // The box was held back rather than used up, so it still fires once the flag is cleared.
    DriveTo(50.0f);
    EXPECT_TRUE(far->activeSelf());
    // The pointer is static and would otherwise carry over into the next test.
    RaceGameplayManager::Instance = nullptr;
}

TEST_F(CullingManagerTest, ATrackWithoutBoxesIsLoggedNotACrash)
{
    Track({});
    DriveTo(10.0f);
    EXPECT_TRUE(engine::Debug::HistoryContains("no first culling trigger"));
}
} // namespace
