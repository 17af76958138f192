#include "engine/device/system_properties.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device_vibration.h"
#include "engine/device/system_info.h"

namespace {

using engine::SystemInfo;
using engine::SystemProperties;

// Overrides and the motor belong to an engine: each test has its own.
class DeviceLayerTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
};

// Android reports its API level as the plain number in "ro.build.version.sdk"; the kernel's own
// text, whatever digits and dashes it has, says nothing about it.
TEST_F(DeviceLayerTest, TheApiLevelIsTheSystemsOwnNumber) {
  SystemInfo::OverrideOperatingSystem("Linux 4.14.186-22440240 (aarch64)");
  const std::pair<const char*, int> cases[] = {
      {"21", 21}, {"25", 25}, {"26", 26}, {"29", 29}, {"33", 33}, {"34", 34},   {"35", 35},
      {"", 0},    {"REL", 0}, {"33a", 0}, {"-1", 0},  {" 33", 0}, {"12345", 0},
  };
  for (const auto& [property, level] : cases) {
    SystemProperties::Override(SystemInfo::kApiLevelProperty, property);
    EXPECT_EQ(SystemInfo::AndroidApiLevel(), level) << "\"" << property << "\"";
  }
}

TEST_F(DeviceLayerTest, TheDesktopHasNoSystemPropertiesUntilOneIsSet) {
  EXPECT_EQ(SystemProperties::Get(SystemInfo::kApiLevelProperty), "");
  EXPECT_EQ(SystemInfo::AndroidApiLevel(), 0);
  SystemProperties::Override("ro.product.model", "Pixel 8");
  EXPECT_EQ(SystemProperties::Get("ro.product.model"), "Pixel 8");
  EXPECT_EQ(SystemProperties::Get(SystemInfo::kApiLevelProperty), "") << "only the property set";
}

TEST_F(DeviceLayerTest, TheStandardVibrationIsOneFixedPulseOnTheInstalledMotor) {
  EXPECT_FALSE(engine::DeviceVibration::HasMotor());
  engine::DeviceVibration::Vibrate();  // no motor: nothing happens, nothing fails
  std::vector<int64_t> pulses;
  engine::DeviceVibration::UseMotor([&](int64_t milliseconds) { pulses.push_back(milliseconds); });
  engine::DeviceVibration::Vibrate();
  engine::DeviceVibration::Vibrate();
  EXPECT_EQ(pulses, (std::vector<int64_t>(2, engine::DeviceVibration::kStandardMilliseconds)));
}

TEST(DeviceLayerLifetime, AMotorAndAPropertyEndWithTheirEngine) {
  {
    engine::Engine first;
    engine::DeviceVibration::UseMotor([](int64_t) {});
    SystemProperties::Override(SystemInfo::kApiLevelProperty, "33");
  }
  engine::Engine second;
  EXPECT_FALSE(engine::DeviceVibration::HasMotor());
  EXPECT_EQ(SystemInfo::AndroidApiLevel(), 0);
}

}  // namespace
