#include "engine/device/system_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/utsname.h>

#include "engine/core/engine.h"

namespace {

using engine::PlatformKind;
using engine::SystemInfo;

// Overrides belong to an engine: each test has its own.
class SystemInfoTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
};

// The kernel's own count, read independently of how SystemInfo asks for it.
int MemTotalMegabytesFromProc() {
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  long long kilobytes = 0;
  while (meminfo >> label) {
    if (label == "MemTotal:") {
      meminfo >> kilobytes;
      // Integer division drops the partial megabyte: 4198399 kB gives 4099. The exact comparison
      // in the memory test relies on SystemInfo rounding the same way.
      return static_cast<int>(kilobytes / 1024);
    }
    // Skips the rest of the line so that the next word read is again a label, not a value or unit.
    meminfo.ignore(1 << 12, '\n');
  }
  return -1;
}

TEST_F(SystemInfoTest, MemorySizeIsTheKernelsTotalInMegabytes) {
  const int expected = MemTotalMegabytesFromProc();
  // The helper answers -1 both when the file cannot be opened and when it has no such label.
  if (expected < 0) GTEST_SKIP() << "no /proc/meminfo here";
  EXPECT_EQ(SystemInfo::SystemMemorySize(), expected);
}

TEST_F(SystemInfoTest, OperatingSystemNamesKernelAndRelease) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  const std::string os = SystemInfo::OperatingSystem();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(os.rfind(names.sysname, 0), 0u) << os;
  EXPECT_NE(os.find(names.release), std::string::npos) << os;
}

TEST_F(SystemInfoTest, DesktopBuildReportsDesktop) { EXPECT_EQ(SystemInfo::Platform(), PlatformKind::Desktop); }

TEST_F(SystemInfoTest, OverridesReplaceTheReportForTheEnginesLife) {
  const int realMemory = SystemInfo::SystemMemorySize();
  const std::string realOs = SystemInfo::OperatingSystem();
  {
    engine::Engine phone;
    SystemInfo::OverrideSystemMemorySize(4198);
    SystemInfo::OverrideOperatingSystem("Android OS 13 / API-33 (TQ3A.230805.001)");
    SystemInfo::OverridePlatform(PlatformKind::Android);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 4198);
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Android OS 13 / API-33 (TQ3A.230805.001)");
    EXPECT_EQ(SystemInfo::Platform(), PlatformKind::Android);
  }
  {
    // Overriding one value leaves the others as the device reports them.
    engine::Engine small;
    SystemInfo::OverrideSystemMemorySize(0);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 0);
    EXPECT_EQ(SystemInfo::OperatingSystem(), realOs);
    EXPECT_EQ(SystemInfo::Platform(), PlatformKind::Desktop);
  }
  EXPECT_EQ(SystemInfo::SystemMemorySize(), realMemory) << "the overrides ended with their engine";
}

}  // namespace
