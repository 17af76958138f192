#pragma once
#include <map>
#include <string>

#include "platform/vibrate_type.h"
#ifdef BOLTFALL_JNI
#include "engine/jni/java_object.h"
#endif

namespace Supports {

// Native services other than ads. On this game's platforms the rating prompt, sharing, the
// advertising identifier and the node-name registration have nothing behind them; vibration
// reaches the Android vibrator, and does nothing elsewhere.
class InternalSDK {
 public:
  static bool IsNativeDebug() { return false; }
  static void NativeRateus();
  static void RequetIDFA();
  static void InitWithNodeName(const std::string& nodeName);
  static void ShareToAll(const std::string& content, const std::string& url, const std::string& imgPath);

  // A pulse of the given strength; a run of light pulses (`isConsecutive`) ticks softer.
  static void Vibrate(VibrateType type, bool isConsecutive);

#ifdef BOLTFALL_JNI
  // The host activity, read from the player class once and kept.
  static engine::jni::JavaObject mActivity();
  // A new java.util.HashMap holding the pairs of `dictionary`; none for an absent one.
  static engine::jni::JavaObject DicToMap(const std::map<std::string, std::string>* dictionary);
  // Forgets the cached activity, for a new VM or a new activity in tests.
  static void ResetActivity();

 private:
  static inline engine::jni::JavaObject _mActivity;
#endif
};

}  // namespace Supports
