#include "platform/java/android_vibrator.h"

#include <string>

#include "engine/core/log.h"
#include "engine/device/system_info.h"
#include "platform/java/java_ad_host.h"

namespace {

bool g_setUp = false;

}  // namespace

void AndroidVibrator::EnsureSetUp() {
  if (g_setUp) return;
  PlayerClass = engine::jni::JavaClass::Find(JavaAdHost::kPlayerClass);
  CurrentActivity = PlayerClass.GetStaticObject(JavaAdHost::kActivityField, JavaAdHost::kActivityClass);
  VibratorImpl = CurrentActivity.CallObject("getSystemService", "java.lang.Object", std::string("vibrator"));
  g_setUp = true;
}

void AndroidVibrator::Reset() {
  g_setUp = false;
  sdkVersion = -1;
  PlayerClass = {};
  CurrentActivity = {};
  VibratorImpl = {};
  VibrationEffectClass = {};
  VibrationEffect = {};
}

int32_t AndroidVibrator::AndroidSDKVersion() {
  if (sdkVersion != -1) return sdkVersion;
  sdkVersion = engine::SystemInfo::AndroidApiLevel();
  if (sdkVersion == 0)
    engine::Log::Warning(std::string("No API level in the system property ") + engine::SystemInfo::kApiLevelProperty +
                         ": vibration uses the legacy calls");
  return sdkVersion;
}

void AndroidVibrator::VibrationEffectClassInitialization() {
  // Looked up only after UsesEffects has said yes, because android.os.VibrationEffect does not
  // exist before API level 26.
  if (!VibrationEffectClass.Get()) VibrationEffectClass = engine::jni::JavaClass::Find(kEffectClass);
}

void AndroidVibrator::VibrateWithEffect() {
  VibratorImpl.Call<void>("vibrate", engine::jni::As(VibrationEffect, kEffectClass));
}

void AndroidVibrator::Vibrate(int64_t milliseconds, int32_t amplitude) {
  EnsureSetUp();
  if (!UsesEffects()) return Vibrate(milliseconds);
  VibrationEffectClassInitialization();
  VibrationEffect = VibrationEffectClass.CallStaticObject("createOneShot", kEffectClass, milliseconds, amplitude);
  VibrateWithEffect();
}

void AndroidVibrator::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
  EnsureSetUp();
  if (!UsesEffects()) return VibratorImpl.Call<void>("vibrate", pattern, repeat);
  VibrationEffectClassInitialization();
  VibrationEffect = VibrationEffectClass.CallStaticObject("createWaveform", kEffectClass, pattern, repeat);
  VibrateWithEffect();
}

void AndroidVibrator::Vibrate(const std::vector<int64_t>& pattern, const std::vector<int32_t>& amplitudes,
                              int32_t repeat) {
  EnsureSetUp();
  if (!UsesEffects()) return VibratorImpl.Call<void>("vibrate", pattern, repeat);
  VibrationEffectClassInitialization();
  VibrationEffect = VibrationEffectClass.CallStaticObject("createWaveform", kEffectClass, pattern, amplitudes, repeat);
  VibrateWithEffect();
}

void AndroidVibrator::AndroidCancelVibrations() {
  EnsureSetUp();
  VibratorImpl.Call<void>("cancel");
}

// Does no set-up of its own: VibratorImpl must already be filled, as it is when the two-argument
// overload falls back to this one.
void AndroidVibrator::Vibrate(int64_t milliseconds) { VibratorImpl.Call<void>("vibrate", milliseconds); }
