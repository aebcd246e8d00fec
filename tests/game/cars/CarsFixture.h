#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

// A clean engine and record, and the roster built from the game's own data as the menu scene builds it.
class CarsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Debug::SetEchoToStderr(false);
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    }
    void TearDown() override { TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart; }

    // The roster's component from its prefab, with its catalogue assets bound; OnAwake not yet run.
    static CarsManager* SpawnRoster()
    {
        std::unique_ptr<engine::Prefab> prefab = engine::Prefab::Load("Prefabs/Cars/CarsManager.prefab.json");
        if (!prefab)
            return nullptr;
        engine::GameObject* object = prefab->Instantiate();
        return object ? object->GetComponent<CarsManager>() : nullptr;
    }

    static CarsManager* StartRoster(TutorialStep _step)
    {
        TutorialManager::CurrentTutorialStep = _step;
        CarsManager* roster = SpawnRoster();
        if (roster)
            roster->OnAwake();
        return roster;
    }

    engine::TestHost host;
};
