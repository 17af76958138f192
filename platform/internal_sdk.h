#pragma once
#include <string>

// The native services the ad facade asks for when it is created. Until the native layer is
// built these are its desktop answers: no debug mode, nothing to register.
class InternalSDK {
 public:
  static bool IsNativeDebug() { return false; }
  static void InitWithNodeName(const std::string&) {}
};
