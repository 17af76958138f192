/*
 * Holds one process-wide quality level and derives each effect's setting from it on request, so a
 * change shows the next time a caller asks.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace engine {
namespace {
// Starts at the highest level, 2, until SetQualityLevel is called.
int g_level = QualitySettings::kLevelCount - 1;
}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Low", "Medium", "High"};
  return names;
}

int QualitySettings::GetQualityLevel() { return g_level; }

void QualitySettings::SetQualityLevel(int level) { g_level = std::clamp(level, 0, kLevelCount - 1); }

bool QualitySettings::WoodGrain() { return g_level > 0; }

float QualitySettings::ParticleFraction() { return g_level == 0 ? 0.5f : 1.0f; }

float QualitySettings::ShadowSoftness() { return g_level >= 2 ? 0.12f : 0.08f; }

}  // namespace engine
