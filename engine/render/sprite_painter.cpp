#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/cairo_canvas.h"
#include "engine/render/effect_painter.h"
#include "engine/render/icon_painter.h"
#include "engine/render/metal_painter.h"
#include "engine/render/quality_settings.h"
#include "engine/render/widget_painter.h"
#include "engine/render/wood_painter.h"

namespace engine {
namespace {

// Antialiased edges spill half a pixel; a little room keeps them from being cut.
constexpr int kBodyPadding = 2;

// `detail` off paints just the shapes: a shadow needs only the silhouette.
void PaintKind(cairo_t* cr, const Sprite& sprite, double w, double h, bool detail) {
  // Just the wood painters take `detail`; the others draw the same for a shadow as for a body and
  // leave the rest to the silhouette step. There is no default, so None, or a kind added without a
  // case, leaves the canvas as it was.
  switch (sprite.kind) {
    case SpriteKind::None: return;
    case SpriteKind::Rect:
    case SpriteKind::RoundedRect:
    case SpriteKind::Circle: return WidgetPainter::Shape(cr, sprite, w, h);
    case SpriteKind::Plank: return WoodPainter::Plank(cr, sprite, w, h, detail);
    case SpriteKind::Board: return WoodPainter::Board(cr, sprite, w, h, detail);
    case SpriteKind::Bolt: return MetalPainter::Bolt(cr, sprite, w, h);
    case SpriteKind::BoltShank: return MetalPainter::Shank(cr, w, h);
    case SpriteKind::BoardHole: return MetalPainter::BoardHole(cr, w, h);
    case SpriteKind::Coin: return MetalPainter::Coin(cr, w, h);
    case SpriteKind::ScrewIcon: return MetalPainter::ScrewIcon(cr, w, h);
    case SpriteKind::LockMarker: return IconPainter::Lock(cr, w, h);
    case SpriteKind::RewardMarker: return IconPainter::Reward(cr, w, h);
    case SpriteKind::Key: return IconPainter::Key(cr, w, h);
    case SpriteKind::BombIcon: return IconPainter::Bomb(cr, w, h);
    case SpriteKind::Hand: return IconPainter::Hand(cr, w, h);
    case SpriteKind::Star: return IconPainter::Star(cr, w, h);
    case SpriteKind::Gear: return IconPainter::Gear(cr, w, h);
    case SpriteKind::RestartIcon: return IconPainter::Restart(cr, w, h);
    case SpriteKind::Glow: return EffectPainter::Glow(cr, w, h);
    case SpriteKind::Halo: return EffectPainter::Halo(cr, w, h);
    case SpriteKind::Puff: return EffectPainter::Puff(cr, w, h);
    case SpriteKind::Spark: return EffectPainter::Spark(cr, w, h);
    case SpriteKind::Confetti: return EffectPainter::Confetti(cr, w, h);
    case SpriteKind::Backdrop: return WidgetPainter::Backdrop(cr, w, h);
    case SpriteKind::Panel: return WidgetPainter::Panel(cr, sprite, w, h);
    case SpriteKind::Button: return WidgetPainter::Button(cr, sprite, w, h);
    case SpriteKind::SwitchTrack: return WidgetPainter::SwitchTrack(cr, w, h);
    case SpriteKind::SwitchKnob: return WidgetPainter::SwitchKnob(cr, w, h);
    case SpriteKind::BarTrack: return WidgetPainter::BarTrack(cr, sprite, w, h);
    case SpriteKind::BarFill: return WidgetPainter::BarFill(cr, sprite, w, h);
  }
}

}  // namespace

PaintedSprite SpritePainter::Paint(const Sprite& sprite, int width, int height, SpriteVariant variant,
                                   const PaintWindow& window) {
  const int blur =
      variant == SpriteVariant::Shadow
          ? std::max(1, static_cast<int>(std::lround(QualitySettings::ShadowSoftness() * std::min(width, height))))
          : 0;
  PaintedSprite out;
  out.padding = kBodyPadding + blur * 2;
  const bool whole = window.IsWhole();
  CairoCanvas canvas(whole ? width : window.width, whole ? height : window.height, out.padding);
  if (!whole) cairo_translate(canvas.Context(), -window.x, -window.y);
  PaintKind(canvas.Context(), sprite, width, height, variant == SpriteVariant::Body);
  if (variant == SpriteVariant::Shadow) canvas.ToBlurredSilhouette(blur);
  out.image = canvas.ToImage();
  return out;
}

}  // namespace engine
