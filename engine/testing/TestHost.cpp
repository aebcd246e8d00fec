/*
 * Sets up a clean engine for a test and gives it hands: frames and seconds to run, a clock to
 * move, and taps, presses, keys and service settings to send. The constructor resets the engine
 * and points saving at the host's folder, and the destructor undoes this and deletes the folder if
 * the host made it. The input methods check their target before they inject anything and report a
 * refusal through an optional string. AddCommands offers the same methods to scripts.
 */
#include "engine/testing/TestHost.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SaveFolder.h"
#include "engine/core/TimeSpan.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ServiceControls.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
std::filesystem::path FreshFolder()
{
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i)
    {
        auto candidate = base / ("dragrace-test-" + std::to_string(rd()));
        std::error_code ec;
        // create_directories returns true only when it made the folder, so a name already taken is
        // passed over. With the error code given, a failure does not throw and just moves on to
        // the next number.
        if (std::filesystem::create_directories(candidate, ec))
            return candidate;
    }
    return base / "dragrace-test";
}

// Fingers held by Press, by the path they were put down on.
struct HeldFinger
{
    int fingerId;
    Vector2 position;
};

// Far from the mouse's finger and from the ids tests pick by hand.
constexpr int FirstHeldFinger = 1000;

// Shared by the whole process, as Press and Release work without a particular host. std::less<>
// lets a string_view be looked up without building a string.
std::map<std::string, HeldFinger, std::less<>>& HeldFingers()
{
    static std::map<std::string, HeldFinger, std::less<>> held;
    return held;
}

// The comma expression adds the hook while static objects are being set up, and the bool exists
// only to make that happen. The hook drops held fingers, so one test's press does not block the
// same path in the next.
[[maybe_unused]] const bool registeredReset = (Engine::AddResetHook([] { HeldFingers().clear(); }), true);

std::string Quoted(std::string_view _path)
{
    return "'" + std::string(_path) + "'";
}
} // namespace

TestHost::TestHost() : TestHost(Options{}) {}

TestHost::TestHost(Options _options)
{
    Engine::ResetAll();
    Debug::SetEchoToStderr(_options.echoLog);
    // Cleared after the reset, so messages logged by the teardown of earlier state do not show up
    // in this host's history.
    Debug::ClearHistory();
    if (_options.saveDir.empty())
    {
        saveDir = FreshFolder();
        // Marks the folder for deletion by the destructor. A folder the caller named stays, so a
        // later host can be opened on the same saves.
        ownsSaveDir = true;
    }
    else
    {
        saveDir = _options.saveDir;
        std::filesystem::create_directories(saveDir);
    }
    SaveFolder::SetPath(saveDir);
    PreferenceStore::Reset();
    // Seeded last, so random numbers drawn during the steps above do not shift the sequence the
    // test gets.
    Random::InitState(_options.seed);
}

TestHost::~TestHost()
{
    // The engine goes first, while the save folder is still set and present, so a write made
    // during the reset lands there. The folder itself is removed at the very end.
    Engine::ResetAll();
    Clock::Reset();
    PreferenceStore::Reset();
    SaveFolder::Reset();
    if (ownsSaveDir)
    {
        std::error_code ec;
        // The error code form does not throw; an exception leaving a destructor would end the
        // program.
        std::filesystem::remove_all(saveDir, ec);
    }
}

bool TestHost::Boot()
{
    // Scene 0 of the build list: the first scene the application shows.
    return SceneManager::LoadScene(0, LoadSceneMode::Single).IsValid();
}

void TestHost::Frames(int _frames)
{
    HeadlessBackend::RunFrames(_frames);
}
int TestHost::Seconds(double _seconds)
{
    return static_cast<int>(HeadlessBackend::RunSeconds(_seconds));
}
void TestHost::SetClock(const DateTime& _utc)
{
    Clock::Set(_utc);
}

void TestHost::AdvanceClock(const TimeSpan& _by)
{
    // Fixes the clock at its present time before the first step, so that the advance counts from
    // now.
    if (!Clock::IsManual())
        Clock::Set(Clock::UtcNow());
    Clock::Advance(_by);
}

GameObject* TestHost::Find(std::string_view _path)
{
    return GameObject::Find(_path);
}

bool TestHost::Tap(std::string_view _path, std::string* _error)
{
    GameObject* target = Find(_path);
    if (!target)
    {
        if (_error)
            *_error = "no active object at '" + std::string(_path) + "'";
        return false;
    }
    // Through the real hit test, so a covered or disabled button does not fire.
    std::string why;
    if (EventSystem::Tap(target, &why))
        return true;
    if (_error)
        *_error = why;
    return false;
}

// Puts a finger down at the centre of the object and leaves it there until Release is called with
// the same path. Every check comes before the finger is recorded, so a refused press leaves
// nothing held.
bool TestHost::Press(std::string_view _path, std::string* _error)
{
    // Returns false itself, so a check can report and leave in one statement, and it copes with a
    // caller that passed no string.
    auto fail = [&](std::string _reason)
    {
        if (_error)
            *_error = std::move(_reason);
        return false;
    };
    if (HeldFingers().contains(_path))
        return fail(Quoted(_path) + " is already pressed");
    GameObject* target = Find(_path);
    if (!target)
        return fail("no active object at " + Quoted(_path));
    auto* rect = dynamic_cast<RectTransform*>(target->transform());
    if (!rect)
        return fail(Quoted(_path) + " has no rectangle to press");
    CanvasUpdater::Run();
    Vector3 c = rect->worldCenter();
    Vector2 point{c.x, c.y};
    // The same hit test the finger will meet, so a covered object is refused now rather than missed.
    GameObject* hit = EventSystem::RaycastTop(point);
    if (!hit)
        return fail("nothing takes pointers at the centre of " + Quoted(_path));
    // A hit on something inside the target counts, such as a label on a button. A hit elsewhere
    // means another object lies on top, and its path goes into the message.
    if (!hit->transform()->IsChildOf(target->transform()))
        return fail(Quoted(_path) + " is covered by '" + hit->Path() + "'");
    int finger = FirstHeldFinger;
    auto taken = [&finger]
    {
        for (const auto& [path, held] : HeldFingers())
            if (held.fingerId == finger)
                return true;
        return false;
    };
    // Finds the lowest free id: with 1000 and 1002 held, 1000 is taken and 1001 is used. Two held
    // fingers therefore never share an id.
    while (taken())
        ++finger;
    // The key is a string of its own, since the text behind _path may be gone by the time of the
    // release.
    HeldFingers().emplace(std::string(_path), HeldFinger{finger, point});
    Input::InjectTouch(finger, point, TouchPhase::Began);
    return true;
}

bool TestHost::Release(std::string_view _path, std::string* _error)
{
    auto it = HeldFingers().find(_path);
    if (it == HeldFingers().end())
    {
        if (_error)
            *_error = Quoted(_path) + " is not pressed";
        return false;
    }
    // The finger lifts where it went down: the press handler gets its release even when the object
    // has moved or gone meanwhile.
    HeldFinger held = it->second;
    // The finger was copied out first because erasing ends the iterator's life. Once erased, the
    // path can be pressed again.
    HeldFingers().erase(it);
    Input::InjectTouch(held.fingerId, held.position, TouchPhase::Ended);
    return true;
}

bool TestHost::Key(std::string_view _keyName, std::string* _error)
{
    std::optional<KeyCode> key = KeyCodeFromName(_keyName);
    if (!key)
    {
        if (_error)
            *_error = "unknown key '" + std::string(_keyName) + "'";
        return false;
    }
    // Both halves are sent here with no frame run between them, so the key is not left held the
    // way a press is.
    Input::InjectKey(*key, true);
    Input::InjectKey(*key, false);
    return true;
}

bool TestHost::Service(std::string_view _name, std::string_view _key, std::string_view _value,
                       std::string* _error)
{
    // Apply needs a string to write to, but the caller may pass null, so the reason is gathered
    // here and copied only on failure.
    std::string error;
    bool ok = ServiceControls::Apply(_name, _key, _value, error);
    if (!ok && _error)
        *_error = error;
    return ok;
}

// The handlers hand &_err to the methods above, so the script prints the same reasons a test would
// get. With the wrong number of words they return false and leave _err empty, which makes the
// runner print the usage.
void TestHost::AddCommands(ScriptRunner& _runner)
{
    // Commands act on the engine state; the host only lends its tap, key and service paths.
    _runner.Add("tap", "tap PATH",
                [](const std::vector<std::string>& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1)
                        return false;
                    if (!Tap(_a[0], &_err))
                        return false;
                    _out << "tapped " << _a[0] << "\n";
                    return true;
                });
    _runner.Add("press", "press PATH",
                [](const std::vector<std::string>& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1)
                        return false;
                    if (!Press(_a[0], &_err))
                        return false;
                    _out << "pressed " << _a[0] << "\n";
                    return true;
                });
    _runner.Add("release", "release PATH",
                [](const std::vector<std::string>& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1)
                        return false;
                    // Fingers are held under the path as it was typed, so release must spell it
                    // just as press did.
                    if (!Release(_a[0], &_err))
                        return false;
                    _out << "released " << _a[0] << "\n";
                    return true;
                });
    _runner.Add("key", "key NAME",
                [](const std::vector<std::string>& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1)
                        return false;
                    if (!Key(_a[0], &_err))
                        return false;
                    _out << "key " << _a[0] << "\n";
                    return true;
                });
    _runner.Add("service", "service NAME KEY VALUE",
                [](const std::vector<std::string>& _a, std::ostream& _out, std::string& _err)
                {
                    // Exactly three words: a value with spaces must stand in double quotes, which
                    // ScriptRunner::Split keeps together as one.
                    if (_a.size() != 3)
                        return false;
                    if (!Service(_a[0], _a[1], _a[2], &_err))
                        return false;
                    _out << "service " << _a[0] << " " << _a[1] << " = " << _a[2] << "\n";
                    return true;
                });
}

} // namespace engine
