#include "platform/internal_sdk.h"

#include "engine/device/device_vibration.h"
#include "engine/device/system_info.h"
#ifdef BOLTFALL_JNI
#include "engine/jni/java_class.h"
#include "engine/jni/java_string.h"
#include "platform/java/android_vibrator.h"
#include "platform/java/java_ad_host.h"
#endif

namespace Supports {
namespace {

bool OnAndroid() { return engine::SystemInfo::Platform() == engine::PlatformKind::Android; }

}  // namespace

// Each entry point only asks which platform it runs on: none of them has a native side here.
void InternalSDK::NativeRateus() { (void)OnAndroid(); }
void InternalSDK::RequetIDFA() { (void)OnAndroid(); }
void InternalSDK::InitWithNodeName(const std::string&) { (void)OnAndroid(); }
void InternalSDK::ShareToAll(const std::string&, const std::string&, const std::string&) { (void)OnAndroid(); }

void InternalSDK::Vibrate(VibrateType type, bool isConsecutive) {
  if (!OnAndroid()) return;
#ifdef BOLTFALL_JNI
  switch (type) {
    case VibrateType::Heavy:
      // The strongest pulse is the device's own standard one, not a strength of ours.
      engine::DeviceVibration::Vibrate();
      break;
    case VibrateType::Medium:
      AndroidVibrator::Vibrate(AndroidVibrator::mediumDuration, AndroidVibrator::mediumAmplitude);
      break;
    case VibrateType::Light: {
      const int soften = isConsecutive ? 10 : 0;
      AndroidVibrator::Vibrate(AndroidVibrator::lightDuration - soften, AndroidVibrator::lightAmplitude - soften);
      break;
    }
  }
#else
  (void)type;
  (void)isConsecutive;
#endif
}

#ifdef BOLTFALL_JNI
engine::jni::JavaObject InternalSDK::mActivity() {
  if (!_mActivity) _mActivity = JavaAdHost::ReadCurrentActivity();
  return _mActivity;
}

void InternalSDK::ResetActivity() { _mActivity = {}; }

engine::jni::JavaObject InternalSDK::DicToMap(const std::map<std::string, std::string>* dictionary) {
  if (!dictionary) return {};
  engine::jni::JavaObject map = engine::jni::JavaClass::Find("java.util.HashMap").New();
  for (const auto& [key, value] : *dictionary)
    map.CallObject("put", "java.lang.Object", engine::jni::JavaString::Object(key),
                   engine::jni::JavaString::Object(value));
  return map;
}
#endif

}  // namespace Supports
