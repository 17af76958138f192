#pragma once

namespace Supports {

// The three strengths of a vibration pulse.
enum class VibrateType { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace Supports
