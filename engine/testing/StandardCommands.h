#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine
{

class GameObject;
class ScriptRunner;

// The runner's commands over the engine: frames, seconds, clock, focus, pause, resume, tree, print,
// log, prefs, shot, tap, key and service.
class StandardCommands
{
public:
    static void AddTo(ScriptRunner& _runner);

    // "print PATH" asks these in order; the first that knows the object describes it.
    using Printer = std::function<std::optional<std::string>(GameObject*)>;
    static void AddPrinter(Printer _printer);

    // "shot FILE" draws the current frame into a PNG through this, which the executable installs when
    // it has a window's drawing (the testing layer draws nothing itself). False, with _error, on failure.
    using Shooter = std::function<bool(const std::string& _path, std::string& _error)>;
    static void SetShooter(Shooter _shooter);

    // The tree line of one object: name, then its component types.
    static std::string Describe(GameObject* _object);
    static std::string TypeName(const void* _object, const std::type_info& _type);
};

} // namespace engine
