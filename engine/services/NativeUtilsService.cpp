/*
 * Tracks a thermal state, taken from the hottest kernel thermal zone or set by hand, and tells
 * registered callbacks when it changes. Update limits how often the zones are read,
 * PollThermalZones turns the reading into a state, and Change drops repeats and sends the notice
 * through the reply channel. A state set by hand blocks polling until UseThermalZones or Reset. No
 * method here takes a lock.
 */
#include "engine/services/NativeUtilsService.h"

#include <fstream>
#include <system_error>

#include "engine/core/Debug.h"

#ifndef DRAGRACE_VERSION_TEXT
#define DRAGRACE_VERSION_TEXT "0.0.0"
#endif

namespace engine
{
namespace
{
constexpr std::chrono::seconds PollInterval{5};
const std::filesystem::path KernelZones = "/sys/class/thermal";
} // namespace

NativeUtilsService& NativeUtilsService::Instance()
{
    static NativeUtilsService instance;
    return instance;
}

int NativeUtilsService::AddThermalCallback(std::function<void(ThermalState)> _callback)
{
    calls.Record("AddThermalCallback");
    return thermalChanged.Add(std::move(_callback));
}

void NativeUtilsService::RemoveThermalCallback(int _id)
{
    calls.Record("RemoveThermalCallback");
    thermalChanged.Remove(_id);
}

void NativeUtilsService::Update()
{
    auto now = std::chrono::steady_clock::now();
    // A default time point means no poll has happened yet, so the first call polls at once. After
    // a poll at 10 s, calls before 15 s return early.
    if (lastPoll != std::chrono::steady_clock::time_point{} && now - lastPoll < PollInterval)
        return;
    // Set even if the poll then finds no reading, so a failed read also waits out the interval.
    lastPoll = now;
    PollThermalZones();
}

void NativeUtilsService::PollThermalZones()
{
    if (stateSet)
        return;
    // With no readable zone the last state stays and nothing is reported.
    if (std::optional<double> celsius = HottestZone(zoneFolder))
        Change(StateFor(*celsius));
}

std::string NativeUtilsService::VersionText() const
{
    return versionText.value_or(DRAGRACE_VERSION_TEXT);
}

void NativeUtilsService::SetThermalState(ThermalState _state)
{
    calls.Record(std::string("Control thermal ") + StateName(_state));
    stateSet = true;
    Change(_state);
}

void NativeUtilsService::UseThermalZones()
{
    calls.Record("Control thermal zones");
    // Polls right away instead of waiting for Update. If no zone can be read, the state set by
    // hand remains current.
    stateSet = false;
    PollThermalZones();
}

void NativeUtilsService::SetThermalZoneFolder(std::filesystem::path _folder)
{
    calls.Record("Control zones " + _folder.string());
    zoneFolder = std::move(_folder);
}

void NativeUtilsService::SetVersionText(std::string _version)
{
    calls.Record("Control version " + _version);
    versionText = std::move(_version);
}

void NativeUtilsService::Reset()
{
    replies.Close();
    thermalChanged.Clear();
    // Assigned directly, not through Change, so the return to normal sends no notice.
    current = ThermalState::Normal;
    stateSet = false;
    zoneFolder = KernelZones;
    // Makes the next Update poll without waiting.
    lastPoll = {};
    versionText.reset();
    calls.Clear();
}

const char* NativeUtilsService::StateName(ThermalState _state)
{
    switch (_state)
    {
    case ThermalState::Normal:
        return "normal";
    case ThermalState::Elevated:
        return "elevated";
    case ThermalState::Serious:
        return "serious";
    case ThermalState::Critical:
        return "critical";
    }
    return "normal";
}

std::optional<ThermalState> NativeUtilsService::ParseState(std::string_view _text)
{
    for (ThermalState state :
         {ThermalState::Normal, ThermalState::Elevated, ThermalState::Serious, ThermalState::Critical})
        if (_text == StateName(state))
            return state;
    return std::nullopt;
}

std::optional<double> NativeUtilsService::HottestZone(const std::filesystem::path& _folder)
{
    std::error_code ec;
    // The error-code form turns a missing folder into nullopt instead of an exception.
    std::filesystem::directory_iterator it(_folder, ec);
    if (ec)
        return std::nullopt;
    std::optional<double> hottest;
    for (const auto& entry : it)
    {
        // The kernel folder also holds other entries, such as cooling devices, which have no
        // temperature to read.
        if (!entry.path().filename().string().starts_with("thermal_zone"))
            continue;
        std::ifstream in(entry.path() / "temp");
        long milliCelsius = 0;
        // Zones that cannot be read (no permission, sensor asleep) are left out.
        if (!(in >> milliCelsius))
            continue;
        double celsius = static_cast<double>(milliCelsius) / 1000.0;
        // Starting from no value rather than zero lets a reading below freezing count. A raw 47500
        // is compared as 47.5.
        if (!hottest || celsius > *hottest)
            hottest = celsius;
    }
    return hottest;
}

ThermalState NativeUtilsService::StateFor(double _celsius)
{
    // Tested from the highest limit down, each limit included: 85.0 is Serious, 84.9 is Elevated.
    if (_celsius >= 95.0)
        return ThermalState::Critical;
    if (_celsius >= 85.0)
        return ThermalState::Serious;
    if (_celsius >= 75.0)
        return ThermalState::Elevated;
    return ThermalState::Normal;
}

void NativeUtilsService::Change(ThermalState _state)
{
    if (_state == current)
        return;
    current = _state;
    calls.Record(std::string("Report thermal ") + StateName(_state));
    // The state is captured by value, so two changes before delivery carry their own states rather
    // than the latest one twice.
    replies.Send([this, _state] { thermalChanged.Invoke(_state); });
}

} // namespace engine
