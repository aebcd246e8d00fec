/*
 * Checks how machine facts are read from Linux-style proc, sys and etc files. The fixture builds
 * an empty copy of that folder tree under the temporary directory; a test writes the files it
 * needs and then points SystemInfo at the tree with SetMachineRoot. Other tests cover values set
 * by hand, which win until Engine::ResetAll, and the memory parser on its own with plain strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/SystemInfo.h"

namespace
{
using namespace engine;
namespace fs = std::filesystem;

class SystemInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        // The test's name is part of the path, so tests running side by side do not share a
        // folder.
        root = fs::temp_directory_path() /
               ("sysinfo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, since a stray file would defeat
        // the missing-file test.
        fs::remove_all(root);
        fs::create_directories(root / "proc");
        fs::create_directories(root / "sys/devices/virtual/dmi/id");
        fs::create_directories(root / "etc");
    }
    void TearDown() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(true);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on file before
    // SystemInfo reads it. The parent folder must exist already, because ofstream does not create
    // it.
    void Write(const fs::path& _rel, const std::string& _text) { std::ofstream(root / _rel) << _text; }

    fs::path root;
};

TEST_F(SystemInfoTest, ReadsTheMachineFactsFromItsFiles)
{
    Write("proc/meminfo", "MemTotal:       32768000 kB\nMemFree:         1000 kB\n");
    Write("proc/cpuinfo", "processor\t: 0\nmodel name\t: Example CPU 3000\n");
    Write("sys/devices/virtual/dmi/id/sys_vendor", "Acme\n");
    Write("sys/devices/virtual/dmi/id/product_name", "Box 5\n");
    Write("etc/os-release", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    SystemInfo::SetMachineRoot(root);
    // 32768000 kB / 1024 = 32000 MB.
    EXPECT_EQ(SystemInfo::systemMemorySize(), 32000);
    EXPECT_EQ(SystemInfo::processorType(), "Example CPU 3000");
    // Vendor and product are joined by one space, without the newline that ends each file.
    EXPECT_EQ(SystemInfo::deviceModel(), "Acme Box 5");
    // Searches for the name as a part, leaving room for other text around it. It comes from
    // PRETTY_NAME, as NAME holds just "Debian".
    EXPECT_NE(SystemInfo::operatingSystem().find("Debian GNU/Linux 12 (bookworm)"), std::string::npos);
}

TEST_F(SystemInfoTest, MissingOrBrokenFilesGiveSafeDefaults)
{
    // The label is present but its value is no number, which gives 0 and a logged message. The
    // other files are left out altogether to reach their fallbacks.
    Write("proc/meminfo", "MemTotal: lots\n");
    SystemInfo::SetMachineRoot(root);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 0);
    EXPECT_TRUE(Debug::HistoryContains("memory size could not be read"));
    EXPECT_EQ(SystemInfo::processorType(), "Unknown");
    EXPECT_EQ(SystemInfo::deviceModel(), "Desktop PC");
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
}

TEST_F(SystemInfoTest, TestValuesWinUntilReset)
{
    // No machine root is set here, so the values set by hand must take precedence over this
    // machine's real ones.
    SystemInfo::SetSystemMemorySize(3000);
    SystemInfo::SetDeviceModel("Phone 1");
    SystemInfo::SetGraphicsDeviceName("Test GPU");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3000);
    EXPECT_EQ(SystemInfo::deviceModel(), "Phone 1");
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Test GPU");
    Engine::ResetAll();
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "None");
    // This machine's own memory, as the kernel reports it.
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
}

TEST(SystemInfoParse, MemTotalIsTakenInWholeMegabytes)
{
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("MemTotal: 3072000 kB\n"), 3000);
    // 3073023 kB is 3000 * 1024 + 1023, one short of the next megabyte, so the remainder is
    // dropped. A missing label or a negative amount gives 0.
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("MemTotal: 3073023 kB\n"), 3000);
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("MemFree: 100 kB\n"), 0);
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("MemTotal: -5 kB\n"), 0);
}

} // namespace
