#pragma once
#include <cstdint>
#include <functional>

#include "engine/device/device_vibration.h"
#include "engine/jni/java_object.h"

namespace engine::jni {

// The device's standard vibration on a phone: the system vibrator's pulse at the device's own
// default strength. From API level 26 on it is a one-shot effect with Android's default amplitude;
// before it, the legacy call, which has no strength and always uses the default.
class AndroidDeviceVibration {
 public:
  static constexpr const char* kEffectClass = "android.os.VibrationEffect";
  // VibrationEffect.DEFAULT_AMPLITUDE: "whatever this device uses by default".
  static constexpr int32_t kDefaultAmplitude = -1;

  // Reads the activity whose "vibrator" service is used, at each pulse: the activity may be
  // replaced while the game runs.
  using ActivitySource = std::function<JavaObject()>;
  static DeviceVibration::Motor MakeMotor(ActivitySource activity);

 private:
  static void Pulse(const JavaObject& activity, int64_t milliseconds);
};

}  // namespace engine::jni
