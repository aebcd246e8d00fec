#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{

class DateTime;
class GameObject;
class ScriptRunner;
class TimeSpan;

// Drives the whole program headless for tests and scripted runs: a clean engine, a private save
// folder, a fixed seed, frames and wall-clock time on demand, and taps through the real event system.
class TestHost
{
public:
    struct Options
    {
        std::filesystem::path saveDir; // empty: a fresh temporary folder, removed afterwards
        std::uint32_t seed = 1;
        bool echoLog = false;
    };

    TestHost();
    explicit TestHost(Options _options);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Loads the first scene of the build list, as the application does at launch.
    bool Boot();

    void Frames(int _frames);
    int Seconds(double _seconds);
    void SetClock(const DateTime& _utc);
    void AdvanceClock(const TimeSpan& _by);

    static GameObject* Find(std::string_view _path);
    // Taps the object's centre through the event system; false (with the reason) when nothing of the
    // object received the tap.
    static bool Tap(std::string_view _path, std::string* _error = nullptr);
    // A finger put down on the object's centre and held there until Release: the touch reaches the
    // event system at the next frame's input step, as a real finger's would. False (with the reason)
    // when the object is inactive, has no rectangle, is covered at its centre or is already held.
    static bool Press(std::string_view _path, std::string* _error = nullptr);
    // Lifts the finger Press put down on that path, where it went down.
    static bool Release(std::string_view _path, std::string* _error = nullptr);
    // A key press as the device gives it: down this frame, up the next.
    static bool Key(std::string_view _keyName, std::string* _error = nullptr);
    static bool Service(std::string_view _name, std::string_view _key, std::string_view _value,
                        std::string* _error = nullptr);
    const std::filesystem::path& SaveDir() const { return saveDir; }

    // Adds tap, press, release, key and service to a script runner.
    static void AddCommands(ScriptRunner& _runner);

private:
    std::filesystem::path saveDir;
    bool ownsSaveDir = false;
};

} // namespace engine
