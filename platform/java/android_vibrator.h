#pragma once
#include <cstdint>
#include <vector>

#include "engine/jni/java_class.h"
#include "engine/jni/java_object.h"

// Device vibration through the Android vibrator service. From API level 26 on, pulses and
// patterns are effects with a strength; before it, the legacy calls take durations only, so
// the strengths are dropped. Set up on first use: the activity's "vibrator" service is kept.
class AndroidVibrator {
 public:
  static inline int64_t lightDuration = 25;
  static inline int64_t mediumDuration = 40;
  // The heavy pulse is the engine's standard device vibration; these two stay unused.
  static inline int64_t heavyDuration = 80;
  static inline int32_t lightAmplitude = 30;
  static inline int32_t mediumAmplitude = 100;
  static inline int32_t heavyAmplitude = 255;
  static inline int32_t sdkVersion = -1;
  static inline engine::jni::JavaClass PlayerClass;
  static inline engine::jni::JavaObject CurrentActivity;
  static inline engine::jni::JavaObject VibratorImpl;
  static inline engine::jni::JavaClass VibrationEffectClass;
  static inline engine::jni::JavaObject VibrationEffect;
  static inline int32_t DefaultAmplitude = 0;

  static constexpr const char* kEffectClass = "android.os.VibrationEffect";

  static void Vibrate(int64_t milliseconds, int32_t amplitude);
  static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
  static void Vibrate(const std::vector<int64_t>& pattern, const std::vector<int32_t>& amplitudes, int32_t repeat);
  static void AndroidCancelVibrations();
  // The API level as the system reports it, read once; 0 when it cannot be read, which picks the
  // legacy calls.
  static int32_t AndroidSDKVersion();
  static void VibrationEffectClassInitialization();

  // Back to the state before first use, for a new VM or activity in tests.
  static void Reset();

 private:
  static void Vibrate(int64_t milliseconds);
  static void EnsureSetUp();
  static bool UsesEffects() { return AndroidSDKVersion() > 25; }
  static void VibrateWithEffect();
};
