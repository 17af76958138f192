#include "engine/jni/android_device_vibration.h"

#include <string>
#include <utility>

#include "engine/device/system_info.h"
#include "engine/jni/java_class.h"

namespace engine::jni {

DeviceVibration::Motor AndroidDeviceVibration::MakeMotor(ActivitySource activity) {
  return [activity = std::move(activity)](int64_t milliseconds) { Pulse(activity(), milliseconds); };
}

void AndroidDeviceVibration::Pulse(const JavaObject& activity, int64_t milliseconds) {
  const JavaObject vibrator = activity.CallObject("getSystemService", "java.lang.Object", std::string("vibrator"));
  if (SystemInfo::AndroidApiLevel() <= 25) return vibrator.Call<void>("vibrate", milliseconds);
  const JavaObject effect =
      JavaClass::Find(kEffectClass).CallStaticObject("createOneShot", kEffectClass, milliseconds, kDefaultAmplitude);
  vibrator.Call<void>("vibrate", As(effect, kEffectClass));
}

}  // namespace engine::jni
