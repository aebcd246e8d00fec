/*
 * Checks the scene and prefab data that races depend on, not the code that reads it. One test
 * loads each track scene and measures its spawn points, markers, flag and audio clips. The other
 * instantiates the track loader prefab and compares its table with the track types, the scene
 * files on disk and the quality profiles. A failure here usually means that an asset has to
 * change.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "RacesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "game/Scripts/Races/RaceAudioController.h"
#include "game/Scripts/Races/TrackLoader.h"

namespace
{
// The generated opponent run covers 259.1 units by its target time and then stops within at least
// another 41, so every finish marker must stand before 300 or the opponent can never finish.
constexpr float QuarterMile = 257.4f;
// 259.1 + 41 is 300.1, taken down to 300. It is a distance from the opponent's start, not a
// position on z.
constexpr float OpponentReach = 300.0f;

// Gives null for an unknown name, so the test can check all six objects together. It does not
// check that the object is at the root; the test does that through parent().
engine::Transform* Root(const char* _name)
{
    engine::GameObject* object = engine::GameObject::Find(_name);
    return object ? object->transform() : nullptr;
}
} // namespace

using TrackSceneTest = RacesFixture;

// The race compares local positions along local z, so everything it compares sits at the scene root.
TEST_F(TrackSceneTest, TrackScenesPlaceSpawnsFlagAndMarkersAsTheRaceReadsThem)
{
    for (const char* scene : {"Track1Day", "Track1Night", "Track1Snow"})
    {
        SCOPED_TRACE(scene);
        engine::SceneManager::LoadScene(scene);
        engine::Transform* player = Root("PlayerSpawnPoint");
        engine::Transform* opponent = Root("OpponentSpawnPoint");
        engine::Transform* flag = Root("FinishFlag");
        engine::Transform* quarter = Root("QuarterMileMarker");
        engine::Transform* half = Root("HalfMileMarker");
        engine::Transform* mile = Root("MileMarker");
        // A missing object ends the whole test, later scenes included, because everything below
        // reads through these pointers.
        ASSERT_TRUE(player && opponent && flag && quarter && half && mile);
        for (engine::Transform* t : {player, opponent, flag, quarter, half, mile})
            EXPECT_EQ(t->parent(), nullptr) << t->gameObject()->name;
        const engine::Vector3 forward = opponent->forward();
        EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
        EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
        EXPECT_NEAR(player->forward().z, 1.0f, 1e-4f);
        // With equal z both cars have the same distance to each marker, so start can stand for
        // either of them.
        EXPECT_FLOAT_EQ(player->localPosition().z, opponent->localPosition().z);
        const float start = opponent->localPosition().z;
        EXPECT_NEAR(quarter->localPosition().z - start, QuarterMile, 0.01f);
        EXPECT_GT(half->localPosition().z, quarter->localPosition().z);
        EXPECT_GT(mile->localPosition().z, half->localPosition().z);
        // The two checks above make this the farthest marker, so one limit covers all three. The
        // names are race lengths and not distances in the scene: even the mile marker stands less
        // than 300 units from the start.
        EXPECT_LT(mile->localPosition().z - start, OpponentReach);
        EXPECT_NEAR(flag->localPosition().y, opponent->localPosition().y, 0.5f);

        engine::GameObject* audio = engine::GameObject::Find("RaceAudio");
        ASSERT_NE(audio, nullptr);
        auto* clips = audio->GetComponent<RaceAudioController>();
        ASSERT_NE(clips, nullptr);
        // A clip the scene leaves unset is null here. EXPECT lets the loop go on, so one run
        // reports each gap.
        for (auto* clip : {clips->switchGearAudioClip, clips->nitroAudioClip, clips->wheelSpinAudioClip,
                           clips->dumpValveAudioClip, clips->speedUpAudioClip, clips->engineHumClip,
                           clips->engineRevClip, clips->engineStartClip})
            EXPECT_NE(clip, nullptr);
    }
}

TEST_F(TrackSceneTest, TrackTableNamesEverySceneWithAnEnvironmentPerProfile)
{
    std::unique_ptr<engine::Prefab> prefab = engine::Prefab::Load("Prefabs/Races/TrackLoader.prefab.json");
    ASSERT_TRUE(prefab);
    engine::GameObject* object = prefab->Instantiate();
    ASSERT_NE(object, nullptr);
    auto* loader = object->GetComponent<TrackLoader>();
    ASSERT_NE(loader, nullptr);
    loader->OnAwake();
    // Running over the enum means a newly added track type fails here until the table has its
    // scene. A type the table lacks would get the first entry's scene, which the name check
    // catches.
    for (const auto& [type, name] : engine::EnumNames<TrackType>::entries)
    {
        SceneReference scene = TrackLoader::GetTrackScene(type);
        EXPECT_EQ(scene.SceneName(), name);
        // The name comes from the path text alone, so a matching name does not show that the file
        // exists.
        EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Root() / scene.ScenePath()))
            << scene.ScenePath();
    }
    for (const TrackLoader::Track& track : loader->tracks)
        for (GraphicalQuality profile :
             {GraphicalQuality::Low, GraphicalQuality::Medium, GraphicalQuality::Flapship})
        {
            // Each profile needs an entry of its own, since the loader would otherwise use the
            // first one and give the wrong quality. Unknown is left out because it relies on that
            // fallback.
            bool found = false;
            for (const TrackLoader::Track::Qualities& quality : track.qualities)
                found = found || quality.graphicalQuality == profile;
            EXPECT_TRUE(found) << engine::EnumToString(track.trackType) << " "
                               << engine::EnumToString(profile);
        }
}
