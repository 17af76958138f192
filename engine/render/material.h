#pragma once
#include <memory>
#include <string>

#include "engine/core/math_types.h"

namespace engine {

enum class MaterialKind {
  Sprite,     // the sprite as painted, times the renderer's tint
  Highlight,  // the sprite with a warm halo and a glow that breathe with the global time
};

// How a renderer's sprite is drawn. Renderers share materials through shared_ptr, so swapping a
// plank's material for the highlight and back is a pointer assignment.
class Material {
 public:
  explicit Material(MaterialKind kind, std::string name = "");

  // The shared normal material (what a renderer without a material uses) and a fresh highlight.
  static std::shared_ptr<Material> DefaultSprite();
  static std::shared_ptr<Material> CreateHighlight();

  MaterialKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }

  // Highlight only: colour of the halo and the glow, and the period of their breathing in seconds
  // of the global "_UnscaledTime".
  Color glowColor = Color::FromRgb(0xffe46b);
  float period = 1.2f;

  // 0..1 pulse of the highlight at the current global time.
  float Pulse() const;

 private:
  MaterialKind kind_;
  std::string name_;
};

}  // namespace engine
