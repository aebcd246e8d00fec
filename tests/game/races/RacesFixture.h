/*
 * Gives race tests a fresh engine host and a helper that builds a track loader by hand, without a
 * prefab. Random state is reset after each test, so leftover forced numbers cannot reach the next
 * one.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Races/TrackLoader.h"

// A clean engine and record with a track loader whose table names one scene per track type.
class RacesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Debug::SetEchoToStderr(false);
        engine::Debug::ClearHistory();
    }
    void TearDown() override { engine::Random::Reset(); }

    TrackLoader* SpawnLoader(std::initializer_list<TrackType> _types)
    {
        engine::GameObject* object = engine::GameObject::Create("TrackLoader");
        auto* loader = object->AddComponent<TrackLoader>();
        for (TrackType type : _types)
        {
            TrackLoader::Track track;
            track.trackType = type;
            track.trackScene =
                SceneReference("Scenes/" + std::string(engine::EnumToString(type)) + ".scene.json");
            loader->tracks.push_back(track);
        }
        // Called by hand once the table is full; later lookups can go through TrackLoader's static
        // functions instead of this pointer.
        loader->OnAwake();
        return loader;
    }

    engine::TestHost host;
};
