/*
 * Reads facts about the machine from system files and uname and keeps the answers in one state
 * object. The optional slots work alike: the first getter call fills one, a setter can fill it
 * beforehand, and a filled slot is returned without reading. Sources that cannot be read give a
 * fallback such as "Unknown" or 0. The processor count is asked afresh on each call, and the
 * graphics name comes from its setter.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine
{
namespace
{
struct SystemInfoState
{
    std::filesystem::path root = "/";
    std::optional<int> memory;
    std::optional<std::string> model;
    std::optional<std::string> os;
    std::optional<std::string> cpu;
    std::string gpu = "None";
};

SystemInfoState& State()
{
    static SystemInfoState state;
    return state;
}

const bool registered = []
{
    Engine::AddResetHook([] { SystemInfo::Reset(); });
    return true;
}();

std::optional<std::string> ReadText(const std::filesystem::path& _path)
{
    std::ifstream in(_path);
    if (!in)
        return std::nullopt;
    // Copied to the end of the stream instead of sized first, because files under /proc report a
    // size of 0.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trim(std::string _s)
{
    // Quotes count as blanks because os-release may write values as KEY="value".
    auto notSpace = [](unsigned char c)
    { return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '"'; };
    std::size_t b = 0, e = _s.size();
    while (b < e && !notSpace(static_cast<unsigned char>(_s[b])))
        ++b;
    while (e > b && !notSpace(static_cast<unsigned char>(_s[e - 1])))
        --e;
    return _s.substr(b, e - b);
}

// "key<sep>value" lines, as /proc/cpuinfo and /etc/os-release have them.
std::optional<std::string> FindValue(const std::string& _text, std::string_view _key, char _sep)
{
    std::istringstream lines(_text);
    std::string line;
    while (std::getline(lines, line))
    {
        // Splits at the first separator, so the value may contain more of them. The first matching
        // line wins, which for cpuinfo is the first processor listed.
        auto sep = line.find(_sep);
        if (sep != std::string::npos && Trim(line.substr(0, sep)) == _key)
            return Trim(line.substr(sep + 1));
    }
    return std::nullopt;
}
} // namespace

int SystemInfo::ParseMemTotalMegabytes(const std::string& _meminfo)
{
    auto value = FindValue(_meminfo, "MemTotal", ':');
    if (!value)
        return 0;
    try
    {
        // stoll stops at the unit: "16384000 kB" gives 16384000, and / 1024 makes it 16000 MB.
        // Text with no number throws and ends as 0.
        long long kb = std::stoll(*value);
        return kb > 0 ? static_cast<int>(kb / 1024) : 0;
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

int SystemInfo::systemMemorySize()
{
    auto& s = State();
    if (!s.memory)
    {
        // The joined path has to be relative: joining "/proc/meminfo" would discard the root.
        auto text = ReadText(s.root / "proc/meminfo");
        // A failed read is stored as 0 as well, so the warning is logged once and not on each
        // call.
        s.memory = text ? ParseMemTotalMegabytes(*text) : 0;
        if (*s.memory == 0)
            Debug::LogWarning("SystemInfo: the machine's memory size could not be read; reporting 0 MB");
    }
    return *s.memory;
}

std::string SystemInfo::deviceModel()
{
    auto& s = State();
    if (!s.model)
    {
        auto vendor = ReadText(s.root / "sys/devices/virtual/dmi/id/sys_vendor");
        auto product = ReadText(s.root / "sys/devices/virtual/dmi/id/product_name");
        std::string model = Trim(vendor.value_or("")) + " " + Trim(product.value_or(""));
        // With only one of the two names present, the joining space is left at an end; this
        // removes it.
        model = Trim(model);
        s.model = model.empty() ? "Desktop PC" : model;
    }
    return *s.model;
}

std::string SystemInfo::operatingSystem()
{
    auto& s = State();
    if (!s.os)
    {
        std::string text;
        utsname name{};
        bool named = uname(&name) == 0;
        if (named)
            text = std::string(name.sysname) + " " + name.release;
        if (auto release = ReadText(s.root / "etc/os-release"))
            if (auto pretty = FindValue(*release, "PRETTY_NAME", '='))
                text += " " + *pretty;
        if (named)
            text += std::string(" ") + name.machine;
        s.os = text.empty() ? "Unknown" : Trim(text);
    }
    return *s.os;
}

std::string SystemInfo::processorType()
{
    auto& s = State();
    if (!s.cpu)
    {
        auto info = ReadText(s.root / "proc/cpuinfo");
        std::optional<std::string> model = info ? FindValue(*info, "model name", ':') : std::nullopt;
        s.cpu = model && !model->empty() ? *model : "Unknown";
    }
    return *s.cpu;
}

int SystemInfo::processorCount()
{
    // The standard lets this return 0 when the count is unknown; callers get at least 1.
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::string SystemInfo::graphicsDeviceName()
{
    return State().gpu;
}

void SystemInfo::SetSystemMemorySize(int _megabytes)
{
    State().memory = _megabytes;
}
void SystemInfo::SetDeviceModel(std::string _model)
{
    State().model = std::move(_model);
}
void SystemInfo::SetOperatingSystem(std::string _text)
{
    State().os = std::move(_text);
}
void SystemInfo::SetProcessorType(std::string _text)
{
    State().cpu = std::move(_text);
}
void SystemInfo::SetGraphicsDeviceName(std::string _name)
{
    State().gpu = std::move(_name);
}

void SystemInfo::SetMachineRoot(std::filesystem::path _root)
{
    // Answers read or set earlier are dropped, so they are read again under the new root; the
    // graphics name does not come from the root and is carried over.
    std::string gpu = State().gpu;
    State() = SystemInfoState{};
    State().root = std::move(_root);
    State().gpu = std::move(gpu);
}

void SystemInfo::Reset()
{
    State() = SystemInfoState{};
}

} // namespace engine
