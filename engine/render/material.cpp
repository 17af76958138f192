/*
 * Supplies the shared sprite material and separate highlights, and derives the highlight's pulse
 * from the global time.
 */
#include "engine/render/material.h"

#include <cmath>

#include "engine/render/shader.h"

namespace engine {
namespace {
constexpr const char* kTimeValue = "_UnscaledTime";

// Position within the current period, from 0 up to 1; period must not be zero.
float Phase(float period) {
  const float t = Shader::GetGlobalFloat(kTimeValue);
  return std::fmod(t, period) / period;
}
}  // namespace

Material::Material(MaterialKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

std::shared_ptr<Material> Material::DefaultSprite() {
  static const auto shared = std::make_shared<Material>(MaterialKind::Sprite, "Sprite");
  return shared;
}

std::shared_ptr<Material> Material::CreateHighlight() {
  return std::make_shared<Material>(MaterialKind::Highlight, "Highlight");
}

// With a period of 1.2, time 1.5 is phase 0.25 and gives 0.5; the peak comes at half a period.
float Material::Pulse() const { return 0.5f - 0.5f * std::cos(Phase(period) * 2.0f * kPi); }

}  // namespace engine
