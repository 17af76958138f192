#pragma once
#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite stretched over its node's rect, tinted by its colour; a filled image shows only the
// fillAmount fraction of it (progress bars).
class Image : public CloneableComponent<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal };
  enum class FillOrigin { Left, Right };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
