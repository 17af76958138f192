#pragma once
#include <string>
#include <vector>

namespace engine {

// Graphics quality levels. Level 0 is the low level for weak devices: plain wood without grain
// and half the particles. Levels 1 and 2 draw everything; 2 also softens shadows more.
class QualitySettings {
 public:
  static constexpr int kLevelCount = 3;

  // "Low", "Medium", "High": index = level.
  static const std::vector<std::string>& Names();
  static int GetQualityLevel();
  // Clamped to the levels that exist.
  static void SetQualityLevel(int level);

  static bool WoodGrain();
  // Share of each effect's particles that are emitted.
  static float ParticleFraction();
  // Blur of soft shadows, as a share of the sprite's shorter side.
  static float ShadowSoftness();
};

}  // namespace engine
