#pragma once
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/Scripts/Data/TempData.h"

// A clean engine for every test; Step runs one frame of the engine with the scene root's frame-time copy.
class DeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Engine::ResetAll();
        engine::Debug::SetEchoToStderr(false);
        engine::Debug::ClearHistory();
    }
    void TearDown() override { engine::Engine::ResetAll(); }

    static void Step(int _frames = 1, double _dt = 1.0 / 60.0)
    {
        for (int i = 0; i < _frames; ++i)
        {
            TempData::deltaTime = static_cast<float>(_dt);
            engine::Engine::Frame(_dt);
        }
    }
};
