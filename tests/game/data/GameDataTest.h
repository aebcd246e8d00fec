#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

// Every test of the player record starts from a clean engine, a fresh save folder with its own
// preference file, a cloud folder of its own, a fixed wall clock and the invariant culture.
class GameDataTest : public ::testing::Test
{
protected:
    // 2024-03-05 06:04:09 UTC.
    static engine::DateTime StartTime();

    void SetUp() override;
    void TearDown() override;

    // Switches to the record of one "device": its own save folder, the shared cloud folder. The engine is
    // reset first, as a new run would be.
    void UseDevice(const std::string& _name);
    // A new run on the same device: the engine is reset and the preference file read again.
    void Restart();

    // Runs engine frames until the condition holds (at most 30 frames); true when it held.
    static bool RunFramesUntil(const std::function<bool()>& _condition);
    static void RunFrames(int _frames);

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path PrefsFile() const;
    static std::string ReadText(const std::filesystem::path& _file);
    static void WriteText(const std::filesystem::path& _file, const std::string& _text);

private:
    void PrepareEngine();

    std::filesystem::path folder;
    std::string device = "device";
};

// Sets the TZ variable for one scope and puts the old value back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* _zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool hadZone = false;
    std::string previous;
};
