#pragma once
#include <string>

namespace engine {

// Global values that every material can read while drawing ("_UnscaledTime" drives the
// highlight's shimmer so that it keeps moving while the game is paused).
class Shader {
 public:
  static void SetGlobalFloat(const std::string& name, float value);
  // 0 for a value never set.
  static float GetGlobalFloat(const std::string& name);
};

}  // namespace engine
