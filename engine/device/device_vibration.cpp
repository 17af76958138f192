#include "engine/device/device_vibration.h"

#include <utility>

#include "engine/core/engine_state.h"

namespace engine {

DeviceVibration::State& DeviceVibration::Current() { return EngineState::Current<State>(); }

void DeviceVibration::Vibrate() {
  if (const Motor& motor = Current().motor) motor(kStandardMilliseconds);
}

void DeviceVibration::UseMotor(Motor motor) { Current().motor = std::move(motor); }

bool DeviceVibration::HasMotor() { return static_cast<bool>(Current().motor); }

}  // namespace engine
