#pragma once
#include <filesystem>
#include <string>

namespace engine
{

// Facts about the machine, read from it on first use (/proc, /sys, uname); tests set their own.
class SystemInfo
{
public:
    // Physical memory in MB.
    static int systemMemorySize();
    static std::string deviceModel();
    static std::string operatingSystem();
    static std::string processorType();
    static int processorCount();
    // The drawing device; the desktop window names its renderer, headless runs have none.
    static std::string graphicsDeviceName();

    static void SetSystemMemorySize(int _megabytes);
    static void SetDeviceModel(std::string _model);
    static void SetOperatingSystem(std::string _text);
    static void SetProcessorType(std::string _text);
    static void SetGraphicsDeviceName(std::string _name);
    // Where the machine's facts are read from (the root of /proc and /sys); tests point it at a fixture.
    static void SetMachineRoot(std::filesystem::path _root);
    static void Reset();

    // MemTotal of a meminfo text in MB, or 0 when it has none.
    static int ParseMemTotalMegabytes(const std::string& _meminfo);
};

} // namespace engine
