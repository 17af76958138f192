#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/device/system_info.h"
#include "engine/jni/java_class.h"
#include "engine/jni/java_string.h"
#include "host_fixture.h"
#include "platform/internal_sdk.h"
#include "platform/java/android_vibrator.h"

namespace {

using engine::PlatformKind;
using engine::SystemInfo;
using engine::jni::JavaObject;
using jni_testing::HostFixture;
using Supports::InternalSDK;
using Supports::VibrateType;

// The game's activity with a recording vibrator as its "vibrator" service, on a phone whose
// description carries the API level.
class NativeServicesTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    if (IsSkipped()) return;
    vibrator = engine::jni::JavaClass::Find("android.os.Vibrator").New();
    activity.Call<void>("putSystemService", std::string("vibrator"), engine::jni::As(vibrator, "java.lang.Object"));
    OnPhone("Android OS 13 / API-33 (TQ3A.230805.001)");
  }

  void OnPhone(const std::string& description) {
    SystemInfo::OverridePlatform(PlatformKind::Android);
    SystemInfo::OverrideOperatingSystem(description);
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
    EXPECT_EQ(map.CallObject("get", "java.lang.Object", engine::jni::JavaString::Object(key)).Call<std::string>("toString"),
              value);
}

TEST_F(NativeServicesTest, PulsesFollowTheStrengthAndTheApiLevel) {
  struct Case {
    const char* description;
    VibrateType type;
    bool consecutive;
    const char* expected;
  };
  const Case cases[] = {
      {"Android OS 13 / API-33", VibrateType::Light, false, "vibrate effect oneShot 25 30"},
      {"Android OS 13 / API-33", VibrateType::Light, true, "vibrate effect oneShot 15 20"},
      {"Android OS 13 / API-33", VibrateType::Medium, false, "vibrate effect oneShot 40 100"},
      {"Android OS 13 / API-33", VibrateType::Medium, true, "vibrate effect oneShot 40 100"},
      {"Android OS 13 / API-33", VibrateType::Heavy, false, "vibrate effect oneShot 80 255"},
      {"Android OS 8.0 / API-26", VibrateType::Light, false, "vibrate effect oneShot 25 30"},
      {"Android OS 7.1 / API-25", VibrateType::Light, false, "vibrate 25"},
      {"Android OS 7.1 / API-25", VibrateType::Light, true, "vibrate 15"},
      {"Android OS 7.1 / API-25", VibrateType::Medium, false, "vibrate 40"},
      {"Android OS, no level", VibrateType::Medium, false, "vibrate 40"},
  };
  for (const Case& c : cases) {
    vibrator = engine::jni::JavaClass::Find("android.os.Vibrator").New();
    activity.Call<void>("putSystemService", std::string("vibrator"), engine::jni::As(vibrator, "java.lang.Object"));
    OnPhone(c.description);
    InternalSDK::Vibrate(c.type, c.consecutive);
    EXPECT_EQ(VibratorCalls(), c.expected) << c.description << " type " << static_cast<int>(c.type);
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
  OnPhone("Android OS 7.1 / API-25");
  AndroidVibrator::Vibrate(pattern, amplitudes, 2);
  AndroidVibrator::Vibrate(int64_t{50}, int32_t{200});
  EXPECT_EQ(VibratorCalls(), "vibrate [0, 30, 60, 30] 2\nvibrate 50");
  EXPECT_FALSE(AndroidVibrator::VibrationEffectClass.Get()) << "the effect class is looked up only when used";
}

TEST_F(NativeServicesTest, TheApiLevelIsReadOnce) {
  EXPECT_EQ(AndroidVibrator::AndroidSDKVersion(), 33);
  SystemInfo::OverrideOperatingSystem("Android OS 7.1 / API-25");
  EXPECT_EQ(AndroidVibrator::AndroidSDKVersion(), 33);
}

TEST(AndroidVibratorApiLevel, ComesFromTheThreeCharactersAfterTheFirstDash) {
  const std::pair<const char*, int> cases[] = {
      {"Android OS 13 / API-33 (TQ3A)", 33}, {"API-25", 25}, {"Android OS 14 / API-34", 34}, {"x- 29 y", 29},
      {"API-1000", 100}, {"no dash", 0},   {"API-", 0},       {"API-3x", 0},   {"Linux 6.1.0-13-amd64", 0}};
  for (const auto& [description, level] : cases) EXPECT_EQ(AndroidVibrator::ParseApiLevel(description), level) << description;
}

}  // namespace
