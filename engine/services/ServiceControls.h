#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One entry point to every service stand-in's controls, for the headless runner's "service NAME KEY
// VALUE" command and for tests. Services: cloud, analytics, remoteconfig, adverts, consent, native, http.
class ServiceControls
{
public:
    // False, with a one-line reason in _error, for an unknown service or key or a value that does not fit.
    static bool Apply(std::string_view _service, std::string_view _key, std::string_view _value,
                      std::string& _error);
    // One line per control: service, key, the values it takes, what it does.
    static std::vector<std::string> Describe();
    // Every stand-in back to its defaults, its threads stopped and its queued answers dropped. Runs with
    // the engine's reset.
    static void ResetAll();
    // The stand-ins that report from their own threads stop them (and forget what they were doing), at
    // the engine's shutdown, before any object goes.
    static void StopWorkers();
};

} // namespace engine
