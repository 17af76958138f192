/*
 * Drives the Android vibrator through JNI, choosing between two call styles by API level. Each
 * public vibration call first makes sure the service object is held, then either builds a
 * VibrationEffect and plays it or falls back to the duration-only call. The Java handles and the
 * API level live in static fields shared by all calls, and Reset clears them together so that none
 * outlives the VM it came from.
 */
#include "platform/java/android_vibrator.h"

#include <cctype>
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

// For "Android OS 13 / API-33 (X)" the three characters are "33 ", which trim to "33" and give 33.
// A non-digit left after trimming, as in "33/", gives 0 rather than a partial number.
int32_t AndroidVibrator::ParseApiLevel(const std::string& description) {
  const size_t dash = description.find('-');
  if (dash == std::string::npos) return 0;
  // A dash at the very end is fine: substr accepts a start equal to the length and returns an
  // empty string, which ends as 0 below.
  const std::string digits = description.substr(dash + 1, 3);
  size_t begin = 0, end = digits.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(digits[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(digits[end - 1]))) --end;
  if (begin == end) return 0;
  int32_t level = 0;
  for (size_t i = begin; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return 0;
    level = level * 10 + (digits[i] - '0');
  }
  return level;
}

int32_t AndroidVibrator::AndroidSDKVersion() {
  // -1 means not read yet, while 0 is a kept answer, so an unreadable description is parsed and
  // warned about once, not on each pulse.
  if (sdkVersion != -1) return sdkVersion;
  const std::string description = engine::SystemInfo::OperatingSystem();
  sdkVersion = ParseApiLevel(description);
  if (sdkVersion == 0) engine::Log::Warning("No API level in \"" + description + "\": vibration uses the legacy calls");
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
  // The legacy call has no place for amplitudes, so only the timings and the repeat index go
  // through.
  if (!UsesEffects()) return VibratorImpl.Call<void>("vibrate", pattern, repeat);
  VibrationEffectClassInitialization();
  VibrationEffect =
      VibrationEffectClass.CallStaticObject("createWaveform", kEffectClass, pattern, amplitudes, repeat);
  VibrateWithEffect();
}

void AndroidVibrator::AndroidCancelVibrations() {
  EnsureSetUp();
  VibratorImpl.Call<void>("cancel");
}

// Does no set-up of its own: VibratorImpl must already be filled, as it is when the two-argument
// overload falls back to this one.
void AndroidVibrator::Vibrate(int64_t milliseconds) { VibratorImpl.Call<void>("vibrate", milliseconds); }
