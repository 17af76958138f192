#include "engine/render/sprite_style.h"

namespace engine {

const SpriteStyle& SpriteStyle::For(SpriteKind kind) {
  static const SpriteStyle flat{};
  static const SpriteStyle piece{true, 0.09f, 0.38f};
  static const SpriteStyle raised{true, 0.07f, 0.30f};
  static const SpriteStyle widget{true, 0.035f, 0.28f};
  static const SpriteStyle backdrop{false, 0.06f, 0.35f, true, true};
  static const SpriteStyle board{false, 0.06f, 0.35f, false, true};
  switch (kind) {
    case SpriteKind::Backdrop: return backdrop;
    case SpriteKind::Board: return board;
    case SpriteKind::Plank:
    case SpriteKind::Bolt:
    case SpriteKind::BoltShank: return piece;
    case SpriteKind::Key:
    case SpriteKind::Coin:
    case SpriteKind::LockMarker:
    case SpriteKind::RewardMarker:
    case SpriteKind::Hand:
    case SpriteKind::ScrewIcon:
    case SpriteKind::BombIcon:
    case SpriteKind::Star: return raised;
    case SpriteKind::Panel:
    case SpriteKind::Button:
    case SpriteKind::SwitchKnob: return widget;
    default: return flat;
  }
}

}  // namespace engine
