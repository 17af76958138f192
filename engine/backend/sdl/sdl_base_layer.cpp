/*
 * Keeps the first draws of a frame painted in a target texture, along with the list of draws and
 * the clear colour it was made from. Compose paints through the caller's callback, Covers compares
 * a new frame with the stored list, and Draw copies the texture out. An empty list means there is
 * no usable layer even if a texture exists, so Compose empties it first and fills it again only
 * after painting.
 */
#include "engine/backend/sdl/sdl_base_layer.h"

#include "engine/backend/sdl/sdl_colour.h"
#include "engine/render/draw_comparison.h"

namespace engine {

SdlBaseLayer::~SdlBaseLayer() { Discard(); }

size_t SdlBaseLayer::Covers(const std::vector<TextureDraw>& frame, Color clear) const {
  if (!texture_ || draws_.empty() || draws_.size() > frame.size() || !DrawComparison::LooksSame(clear, clear_)) return 0;
  for (size_t i = 0; i < draws_.size(); ++i)
    if (!DrawComparison::LooksSame(draws_[i], frame[i])) return 0;
  return draws_.size();
}

bool SdlBaseLayer::Resize(int width, int height) {
  if (texture_ && width == width_ && height == height_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  width_ = width;
  height_ = height;
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return true;
}

void SdlBaseLayer::Compose(const std::vector<TextureDraw>& frame, size_t count, Color clear, int width, int height,
                           const PaintDraw& paint) {
  draws_.clear();
  if (count == 0 || !Resize(width, height)) return Discard();
  // Remembered and put back after painting, so that the caller's next draws do not land in the
  // layer.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) return Discard();
  SetOpaqueDrawColour(renderer_, clear);
  SDL_RenderClear(renderer_);
  for (size_t i = 0; i < count; ++i) paint(frame[i]);
  SDL_SetRenderTarget(renderer_, previous);
  draws_.assign(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(count));
  clear_ = clear;
  ++composeCount_;
}

bool SdlBaseLayer::Draw() const {
  if (!texture_ || draws_.empty()) return false;
  const SDL_Rect all{0, 0, width_, height_};
  SDL_RenderCopy(renderer_, texture_, nullptr, &all);
  return true;
}

void SdlBaseLayer::Discard() {
  draws_.clear();
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  width_ = height_ = 0;
}

}  // namespace engine
