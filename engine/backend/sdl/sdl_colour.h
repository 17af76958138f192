#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math_types.h"

namespace engine {

// A colour channel of 0..1 as SDL's 8 bits.
inline Uint8 ColourByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

inline void SetOpaqueDrawColour(SDL_Renderer* r, Color c) {
  SDL_SetRenderDrawColor(r, ColourByte(c.r), ColourByte(c.g), ColourByte(c.b), 255);
}

}  // namespace engine
