/*
 * Builds and removes the isolated surroundings of the record tests: one temporary folder with a
 * subfolder for each device and a shared cloud folder. UseDevice and Restart both reset the engine
 * through PrepareEngine and only then open the preference file, so values come back from disk and
 * not from memory.
 */
#include "GameDataTest.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SaveFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/CloudSaveService.h"

engine::DateTime GameDataTest::StartTime()
{
    return engine::DateTime(2024, 3, 5, 6, 4, 9, engine::DateTimeKind::Utc);
}

void GameDataTest::SetUp()
{
    // mkdtemp replaces the six X characters in place, so afterwards this string holds the real
    // path.
    std::string pattern = (std::filesystem::temp_directory_path() / "dragrace-gamedata-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    engine::Debug::SetEchoToStderr(false);
    UseDevice("device");
}

void GameDataTest::TearDown()
{
    engine::Engine::ResetAll();
    engine::Clock::Reset();
    engine::CultureInfo::Reset();
    engine::SaveFolder::Reset();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of the teardown.
    std::filesystem::remove_all(folder, ec);
}

void GameDataTest::UseDevice(const std::string& _name)
{
    device = _name;
    PrepareEngine();
    engine::PreferenceStore::Open(PrefsFile());
}

void GameDataTest::Restart()
{
    PrepareEngine();
    engine::PreferenceStore::Open(PrefsFile());
}

void GameDataTest::PrepareEngine()
{
    // The reset comes first, so that everything set below belongs to the new run.
    engine::Engine::ResetAll();
    engine::Debug::ClearHistory();
    engine::CultureInfo::Reset();
    engine::SaveFolder::SetPath(folder / device);
    engine::Clock::Set(StartTime());
    engine::CloudSaveService::Instance().SetFolder(folder / "cloud");
}

std::filesystem::path GameDataTest::PrefsFile() const
{
    return folder / device / "prefs.json";
}

bool GameDataTest::RunFramesUntil(const std::function<bool()>& _condition)
{
    // The condition is tested before each frame, so one that already holds costs no frame. Thirty
    // frames are half a second of engine time.
    for (int frame = 0; frame < 30 && !_condition(); ++frame)
        engine::Engine::Frame(1.0 / 60.0);
    return _condition();
}

void GameDataTest::RunFrames(int _frames)
{
    for (int frame = 0; frame < _frames; ++frame)
        engine::Engine::Frame(1.0 / 60.0);
}

std::string GameDataTest::ReadText(const std::filesystem::path& _file)
{
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void GameDataTest::WriteText(const std::filesystem::path& _file, const std::string& _text)
{
    std::filesystem::create_directories(_file.parent_path());
    std::ofstream out(_file, std::ios::binary | std::ios::trunc);
    out << _text;
}

ScopedTimeZone::ScopedTimeZone(const char* _zone)
{
    if (const char* old = std::getenv("TZ"))
    {
        hadZone = true;
        // Copied because a later setenv may overwrite the storage that getenv points to.
        previous = old;
    }
    ::setenv("TZ", _zone, 1);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (hadZone)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
