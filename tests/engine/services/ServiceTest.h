#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// Every service test starts from reset stand-ins, a fresh save folder and the host's clock, and cleans up
// after itself.
class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Folder() const { return folder; }
    // Runs the main-thread queue once per frame, as the frame loop would.
    static void RunFrames(int _frames);
    // Runs frames until the condition holds or the time is up; true when it held.
    static bool RunFramesUntil(const std::function<bool()>& _condition,
                               std::chrono::milliseconds _limit = std::chrono::milliseconds(5000));
    static std::string ReadText(const std::filesystem::path& _file);
    static void WriteText(const std::filesystem::path& _file, const std::string& _text);

private:
    std::filesystem::path folder;
};
