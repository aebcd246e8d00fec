/*
 * Gives a service test a temporary folder of its own and resets the shared engine state on both
 * sides of it, so one test's leftovers do not reach the next. The frame helpers drain the
 * main-thread queue on the calling thread, so the test decides when queued work runs. The file
 * helpers copy bytes unchanged.
 */
#include "ServiceTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SaveFolder.h"
#include "engine/services/ServiceControls.h"

void ServiceTest::SetUp()
{
    // mkdtemp replaces the six X characters in place, so the path needs a writable string and
    // holds the folder's real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "dragrace-services-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    engine::Debug::SetEchoToStderr(false);
    engine::Debug::ClearHistory();
    engine::SaveFolder::SetPath(folder / "save");
    engine::Clock::Reset();
    engine::ServiceControls::ResetAll();
    engine::MainThreadQueue::Clear();
}

void ServiceTest::TearDown()
{
    engine::ServiceControls::ResetAll();
    engine::MainThreadQueue::Clear();
    engine::Clock::Reset();
    engine::SaveFolder::Reset();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void ServiceTest::RunFrames(int _frames)
{
    for (int i = 0; i < _frames; ++i)
        engine::MainThreadQueue::RunPending();
}

bool ServiceTest::RunFramesUntil(const std::function<bool()>& _condition, std::chrono::milliseconds _limit)
{
    auto end = std::chrono::steady_clock::now() + _limit;
    // The condition is tested before the clock, so one that already holds returns true without
    // running a frame.
    while (!_condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        engine::MainThreadQueue::RunPending();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

std::string ServiceTest::ReadText(const std::filesystem::path& _file)
{
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ServiceTest::WriteText(const std::filesystem::path& _file, const std::string& _text)
{
    std::filesystem::create_directories(_file.parent_path());
    std::ofstream out(_file, std::ios::binary | std::ios::trunc);
    out << _text;
}
