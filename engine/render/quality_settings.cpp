#include "engine/render/quality_settings.h"

#include <algorithm>

#include "engine/core/engine_state.h"

namespace engine {
namespace {
struct Quality {
  int level = QualitySettings::kLevelCount - 1;
};
int& Level() { return EngineState::Current<Quality>().level; }
}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Low", "Medium", "High"};
  return names;
}

int QualitySettings::GetQualityLevel() { return Level(); }

void QualitySettings::SetQualityLevel(int level) { Level() = std::clamp(level, 0, kLevelCount - 1); }

bool QualitySettings::WoodGrain() { return Level() > 0; }

float QualitySettings::ParticleFraction() { return Level() == 0 ? 0.5f : 1.0f; }

float QualitySettings::ShadowSoftness() { return Level() >= 2 ? 0.12f : 0.08f; }

}  // namespace engine
