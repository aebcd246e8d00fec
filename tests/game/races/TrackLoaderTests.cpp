/*
 * Tests the steps that lead to a track: path to scene name, track type to scene, month to random
 * type, and device profile to environment prefab. Scene lookups use static TrackLoader calls once
 * SpawnLoader has run, while an environment is loaded on the loader itself and reports through a
 * callback some frames later. The clock and the forced numbers are set before a draw, so the month
 * rule for snow has a fixed result.
 */
#include <string>

#include "RacesFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Races/SceneReference.h"
#include "game/Scripts/Races/TrackLoader.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
// Noon in the middle of the month, so no time zone moves the local date into another month.
engine::DateTime MidMonth(int _month)
{
    return engine::DateTime(2026, _month, 15, 12, 0, 0, engine::DateTimeKind::Utc);
}
} // namespace

using TrackLoaderTest = RacesFixture;

// The name starts after the last slash or backslash and ends before the first dot, so both parts
// of .scene.json go and a bare name stays whole.
TEST(SceneReferenceTest, NameIsTheBareFileNameAndEmptyPathsAreEmpty)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    for (const Case& c :
         {Case{"Scenes/Track1Day.scene.json", "Track1Day"},
          Case{"Assets/Scenes/Tracks/Track1Snow.unity", "Track1Snow"}, Case{"Track1Night", "Track1Night"},
          Case{"a\\b\\Garage.scene", "Garage"}, Case{"", ""}})
        EXPECT_EQ(SceneReference(c.path).SceneName(), c.name) << c.path;
    EXPECT_TRUE(SceneReference().IsEmpty());
    EXPECT_TRUE(SceneReference("").IsEmpty());
    SceneReference original("Scenes/Track1Day.scene.json");
    // The clone holds its own path, so changing the original afterwards must not reach it.
    SceneReference copy = original.Clone();
    original.SetScenePath("Scenes/Other.scene.json");
    EXPECT_EQ(copy.ToString(), "Scenes/Track1Day.scene.json");
}

TEST_F(TrackLoaderTest, MissingTrackTypeFallsBackToTheFirstEntry)
{
    // Night stands first, so a fallback to the first entry cannot be mistaken for a fixed default
    // of day.
    SpawnLoader({TrackType::Track1Night, TrackType::Track1Day});
    EXPECT_EQ(TrackLoader::GetTrackScene(TrackType::Track1Day).SceneName(), "Track1Day");
    EXPECT_EQ(TrackLoader::GetTrackScene(TrackType::Track1Snow).SceneName(), "Track1Night");
    // The message carries the type that was asked for, although the scene handed back is the night
    // one.
    EXPECT_TRUE(engine::Debug::HistoryContains("LOADING TRACK: Track1Snow"));
}

TEST_F(TrackLoaderTest, EmptyTableOrNoLoaderGivesAnEmptySceneWithAnError)
{
    // No loader exists yet at this point; the second lookup has a loader without entries. Both
    // must give an empty reference that the caller can test for.
    EXPECT_TRUE(TrackLoader::GetTrackScene(TrackType::Track1Day).IsEmpty());
    SpawnLoader({});
    EXPECT_TRUE(TrackLoader::GetTrackScene(TrackType::Track1Day).IsEmpty());
    EXPECT_TRUE(engine::Debug::HistoryContains("track table is empty"));
}

TEST_F(TrackLoaderTest, SnowIsDrawnOnlyInDecember)
{
    const int snow = static_cast<int>(TrackType::Track1Snow);
    host.SetClock(MidMonth(12));
    engine::Random::ForceNextInts({snow});
    EXPECT_EQ(TrackLoader::GetRandomTrackType(), TrackType::Track1Snow);

    host.SetClock(MidMonth(11));
    // Outside December a snow draw is thrown away and another is made, so the third number is the
    // first one accepted.
    engine::Random::ForceNextInts({snow, snow, static_cast<int>(TrackType::Track1Night)});
    EXPECT_EQ(TrackLoader::GetRandomTrackType(), TrackType::Track1Night);

    // Ten rejected draws in a row end on the day track, even when the next draw would give night.
    host.SetClock(MidMonth(1));
    engine::Random::ForceNextInts({snow, snow, snow, snow, snow, snow, snow, snow, snow, snow, 1});
    EXPECT_EQ(TrackLoader::GetRandomTrackType(), TrackType::Track1Day);

    // The clock still stands in January, and the fixed seed makes these draws the same on every
    // run.
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(TrackLoader::GetRandomTrackType(), TrackType::Track1Snow);
}

TEST_F(TrackLoaderTest, EnvironmentFollowsTheDeviceProfileWithTheFirstEntryAsFallback)
{
    TrackLoader* loader = SpawnLoader({TrackType::Track1Day});
    auto quality = [](GraphicalQuality _quality, const char* _key)
    {
        TrackLoader::Track::Qualities entry;
        entry.graphicalQuality = _quality;
        entry.trackAsset.runtimeKey = _key;
        return entry;
    };
    loader->tracks[0].qualities = {
        quality(GraphicalQuality::Low, "Prefabs/Tracks/Track1DayLQ.prefab.json"),
        quality(GraphicalQuality::Flapship, "Prefabs/Tracks/Track1DayHQ.prefab.json")};

    struct Case
    {
        GraphicalQuality profile;
        const char* expected;
    };
    for (const Case& c :
         {Case{GraphicalQuality::Flapship, "Track1DayHQ"}, Case{GraphicalQuality::Unknown, "Track1DayLQ"}})
    {
        // The profile picks the prefab, so it has to be set before the load is requested. Flapship
        // has its own entry and gives HQ; Unknown has none and takes the first, LQ.
        QualityManager::SetDeviceQuality(c.profile);
        bool loaded = false;
        // A type the table lacks uses the first track entry as well.
        loader->InstantiateEnvironment(TrackType::Track1Night, [&loaded] { loaded = true; });
        host.Frames(3);
        ASSERT_TRUE(loaded);
        ASSERT_NE(loader->currentLoadedTrack, nullptr);
        EXPECT_EQ(loader->currentLoadedTrack->name, c.expected);
        // Unloading clears the pointer at once, before another frame runs, so the next profile
        // starts with no loaded track.
        loader->UnloadEnvironment();
        EXPECT_EQ(loader->currentLoadedTrack, nullptr);
        host.Frames(1);
    }
}
