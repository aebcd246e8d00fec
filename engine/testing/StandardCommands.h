#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine
{

class GameObject;
class ScriptRunner;

// The runner's commands over the engine: frames, seconds, clock, focus, pause, resume, tree, print,
// log, prefs, tap, key and service.
class StandardCommands
{
public:
    static void AddTo(ScriptRunner& _runner);

    // "print PATH" asks these in order; the first that knows the object describes it.
    using Printer = std::function<std::optional<std::string>(GameObject*)>;
    static void AddPrinter(Printer _printer);

    // The tree line of one object: name, then its component types.
    static std::string Describe(GameObject* _object);
    static std::string TypeName(const void* _object, const std::type_info& _type);
};

} // namespace engine
