#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/device/device_vibration.h"
#include "engine/device/system_info.h"
#include "engine/device/system_properties.h"
#include "engine/jni/android_device_vibration.h"
#include "engine/jni/java_class.h"
#include "engine/jni/java_string.h"
#include "host_fixture.h"
#include "platform/internal_sdk.h"
#include "platform/java/android_vibrator.h"
#include "platform/java/java_ad_host.h"

namespace {

using engine::PlatformKind;
using engine::SystemInfo;
using engine::jni::JavaObject;
using jni_testing::HostFixture;
using Supports::InternalSDK;
using Supports::VibrateType;

// What a phone's kernel says of itself: text with dashes and digits but no API level in it.
constexpr const char* kPhoneKernel = "Linux 4.14.186-22440240 (aarch64)";

// The game's activity with a recording vibrator as its "vibrator" service, on a phone that
// reports its API level as Android does, with the engine's standard vibration on that vibrator.
class NativeServicesTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    if (IsSkipped()) return;
    vibrator = engine::jni::JavaClass::Find("android.os.Vibrator").New();
    activity.Call<void>("putSystemService", std::string("vibrator"), engine::jni::As(vibrator, "java.lang.Object"));
    engine::DeviceVibration::UseMotor(engine::jni::AndroidDeviceVibration::MakeMotor(&JavaAdHost::ReadCurrentActivity));
    OnPhone("33");
  }

  void OnPhone(const std::string& apiLevel) {
    SystemInfo::OverridePlatform(PlatformKind::Android);
    SystemInfo::OverrideOperatingSystem(kPhoneKernel);
    engine::SystemProperties::Override(SystemInfo::kApiLevelProperty, apiLevel);
    AndroidVibrator::Reset();
  }
  std::string VibratorCalls() const { return vibrator.Call<std::string>("calls"); }

  JavaObject vibrator;
};

TEST_F(NativeServicesTest, TheActivityIsReadFromThePlayerClassAndKept) {
  JavaObject first = InternalSDK::mActivity();
  EXPECT_TRUE(first.Call<bool>("equals", activity));
  Publish(engine::jni::JavaClass::Find("android.app.Activity").New());
  EXPECT_TRUE(InternalSDK::mActivity().Call<bool>("equals", activity));
  EXPECT_FALSE(InternalSDK::IsNativeDebug());
}

TEST_F(NativeServicesTest, DicToMapCopiesEveryPair) {
  EXPECT_FALSE(InternalSDK::DicToMap(nullptr));
  const std::map<std::string, std::string> empty;
  JavaObject none = InternalSDK::DicToMap(&empty);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none.IsInstanceOf("java.util.HashMap"));
  EXPECT_EQ(none.Call<int32_t>("size"), 0);

  const std::map<std::string, std::string> pairs = {{"level", "7"}, {"placement", "AdRevive"}, {"name", "Grüße"}};
  JavaObject map = InternalSDK::DicToMap(&pairs);
  EXPECT_EQ(map.Call<int32_t>("size"), 3);
  for (const auto& [key, value] : pairs)
    EXPECT_EQ(
        map.CallObject("get", "java.lang.Object", engine::jni::JavaString::Object(key)).Call<std::string>("toString"),
        value);
}

TEST_F(NativeServicesTest, PulsesFollowTheStrengthAndTheApiLevel) {
  struct Case {
    const char* apiLevel;  // as the system property holds it
    VibrateType type;
    bool consecutive;
    const char* expected;
  };
  const Case cases[] = {
      {"33", VibrateType::Light, false, "vibrate effect oneShot 25 30"},
      {"33", VibrateType::Light, true, "vibrate effect oneShot 15 20"},
      {"33", VibrateType::Medium, false, "vibrate effect oneShot 40 100"},
      {"33", VibrateType::Medium, true, "vibrate effect oneShot 40 100"},
      {"33", VibrateType::Heavy, false, "vibrate effect oneShot 300 -1"},
      {"34", VibrateType::Heavy, true, "vibrate effect oneShot 300 -1"},
      {"26", VibrateType::Light, false, "vibrate effect oneShot 25 30"},
      {"25", VibrateType::Light, false, "vibrate 25"},
      {"25", VibrateType::Light, true, "vibrate 15"},
      {"25", VibrateType::Medium, false, "vibrate 40"},
      {"25", VibrateType::Heavy, false, "vibrate 300"},
      {"", VibrateType::Medium, false, "vibrate 40"},
  };
  for (const Case& c : cases) {
    vibrator = engine::jni::JavaClass::Find("android.os.Vibrator").New();
    activity.Call<void>("putSystemService", std::string("vibrator"), engine::jni::As(vibrator, "java.lang.Object"));
    OnPhone(c.apiLevel);
    InternalSDK::Vibrate(c.type, c.consecutive);
    EXPECT_EQ(VibratorCalls(), c.expected) << "API level \"" << c.apiLevel << "\" type " << static_cast<int>(c.type);
  }
}

TEST_F(NativeServicesTest, OffAndroidNothingVibrates) {
  SystemInfo::OverridePlatform(PlatformKind::Desktop);
  InternalSDK::Vibrate(VibrateType::Heavy, false);
  InternalSDK::Vibrate(VibrateType::Light, true);
  EXPECT_EQ(VibratorCalls(), "");
}

TEST_F(NativeServicesTest, PatternsDropTheirAmplitudesBeforeApiLevel26) {
  const std::vector<int64_t> pattern = {0, 30, 60, 30};
  const std::vector<int32_t> amplitudes = {0, 120, 0, 255};
  AndroidVibrator::Vibrate(pattern, -1);
  AndroidVibrator::Vibrate(pattern, amplitudes, 2);
  AndroidVibrator::AndroidCancelVibrations();
  EXPECT_EQ(VibratorCalls(),
            "vibrate effect waveform [0, 30, 60, 30] -1\n"
            "vibrate effect waveform [0, 30, 60, 30] [0, 120, 0, 255] 2\n"
            "cancel");

  vibrator = engine::jni::JavaClass::Find("android.os.Vibrator").New();
  activity.Call<void>("putSystemService", std::string("vibrator"), engine::jni::As(vibrator, "java.lang.Object"));
  OnPhone("25");
  AndroidVibrator::Vibrate(pattern, amplitudes, 2);
  AndroidVibrator::Vibrate(int64_t{50}, int32_t{200});
  EXPECT_EQ(VibratorCalls(), "vibrate [0, 30, 60, 30] 2\nvibrate 50");
  EXPECT_FALSE(AndroidVibrator::VibrationEffectClass.Get()) << "the effect class is looked up only when used";
}

TEST_F(NativeServicesTest, TheApiLevelIsReadOnce) {
  EXPECT_EQ(AndroidVibrator::AndroidSDKVersion(), 33);
  engine::SystemProperties::Override(SystemInfo::kApiLevelProperty, "25");
  EXPECT_EQ(AndroidVibrator::AndroidSDKVersion(), 33);
}

}  // namespace
