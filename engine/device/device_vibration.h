#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The device's standard vibration: one pulse of the engine's own fixed length at the device's
// default strength, for a game that wants "a vibration" without choosing one. The engine itself
// drives no motor: the platform's bridge installs the one it has (on a phone, the system's
// vibrator), for as long as the engine lives. Without one, a request does nothing, as on a
// desktop that has no motor.
class DeviceVibration {
 public:
  static constexpr int64_t kStandardMilliseconds = 300;

  using Motor = std::function<void(int64_t milliseconds)>;

  static void Vibrate();
  static void UseMotor(Motor motor);
  static bool HasMotor();

 private:
  struct State {
    Motor motor;
  };
  static State& Current();
};

}  // namespace engine
