#pragma once
#include "engine/core/math_types.h"

// The colours the game's dialogs share, so that the screens read as one family: a cream card,
// brown ink, a wood-brown for outlines and row shades, and one green, blue and red for buttons.
namespace dialog_palette {

inline const engine::Color kCard = engine::Color::FromRgb(0xF6E3C1);
inline const engine::Color kInk = engine::Color::FromRgb(0x5A3A1E);
inline const engine::Color kWood = engine::Color::FromRgb(0x8A5A2B);
inline const engine::Color kRowShade = engine::Color::FromRgb(0x8A5A2B, 0.12f);
inline const engine::Color kWhite = engine::Color::FromRgb(0xFFFFFF);
inline const engine::Color kGreen = engine::Color::FromRgb(0x5CC45A);
inline const engine::Color kBlue = engine::Color::FromRgb(0x3E9BE0);
inline const engine::Color kRed = engine::Color::FromRgb(0xE5534B);

}  // namespace dialog_palette
