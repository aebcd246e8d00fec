#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/CallLog.h"
#include "engine/services/ReplyChannel.h"

namespace engine
{

enum class ThermalState
{
    Normal,
    Elevated,
    Serious,
    Critical
};

// Device facts the platform layer gives: the thermal state, from the machine's thermal zones where they
// can be read (else as set), and the application's version text. Thermal changes reach the registered
// callbacks at the start of a frame, on the main thread.
class NativeUtilsService
{
public:
    static NativeUtilsService& Instance();

    int AddThermalCallback(std::function<void(ThermalState)> _callback);
    void RemoveThermalCallback(int _id);
    ThermalState CurrentThermalState() const { return current; }
    // Reads the thermal zones every few seconds of real time; the frame loop calls it.
    void Update();
    // Reads the thermal zones now and reports a change, unless a state was set.
    void PollThermalZones();

    // From the build unless set.
    std::string VersionText() const;

    // Controls. A set state holds until UseThermalZones.
    void SetThermalState(ThermalState _state);
    void UseThermalZones();
    // The folder holding thermal_zone*/temp (by default the kernel's).
    void SetThermalZoneFolder(std::filesystem::path _folder);
    void SetVersionText(std::string _version);

    std::vector<std::string> Calls() const { return calls.Entries(); }
    void Reset();

    static const char* StateName(ThermalState _state);
    static std::optional<ThermalState> ParseState(std::string_view _text);
    // The hottest readable zone in degrees Celsius, if any zone can be read.
    static std::optional<double> HottestZone(const std::filesystem::path& _folder);
    static ThermalState StateFor(double _celsius);

private:
    void Change(ThermalState _state);

    Event<ThermalState> thermalChanged;
    ThermalState current = ThermalState::Normal;
    bool stateSet = false;
    std::filesystem::path zoneFolder = "/sys/class/thermal";
    std::chrono::steady_clock::time_point lastPoll{};
    std::optional<std::string> versionText;
    CallLog calls;
    ReplyChannel replies;
};

} // namespace engine
