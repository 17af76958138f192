#include "engine/backend/sdl/sdl_base_layer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/sdl_colour.h"
#include "engine/render/draw_comparison.h"

namespace engine {

SdlBaseLayer::~SdlBaseLayer() { Discard(); }

size_t SdlBaseLayer::Covers(const std::vector<TextureDraw>& frame, Color clear) const {
  if (!texture_ || draws_.empty() || draws_.size() > frame.size() || !DrawComparison::LooksSame(clear, clear_))
    return 0;
  for (size_t i = 0; i < draws_.size(); ++i)
    if (!DrawComparison::LooksSame(draws_[i], frame[i])) return 0;
  return draws_.size();
}

bool SdlBaseLayer::Resize(int width, int height, bool inMemory) {
  if (texture_ && width == width_ && height == height_ && inMemory == inMemory_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                               inMemory ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, width, height);
  width_ = width;
  height_ = height;
  inMemory_ = inMemory;
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return true;
}

void SdlBaseLayer::Compose(const std::vector<TextureDraw>& frame, size_t count, Color clear, int width, int height,
                           const PaintDraw& paint) {
  draws_.clear();
  if (count == 0 || !Resize(width, height, false)) return Discard();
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

bool SdlBaseLayer::ComposeInMemory(const std::vector<TextureDraw>& frame, size_t count, Color clear, int width,
                                   int height, const PaintInto& paint) {
  // A layer in memory that the frame still begins with only has the draws settled since added.
  const size_t covers = inMemory_ && width == width_ && height == height_ ? Covers(frame, clear) : 0;
  const size_t kept = covers <= count ? covers : 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (count == 0 || !Resize(width, height, true) || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    Discard();
    return false;
  }
  const PixelSpan layer{static_cast<uint32_t*>(pixels), pitch / 4, width, height};
  size_t from = kept;
  const bool restored = kept == 0 && RestoreCheckpoint(frame, count, clear, layer);
  if (restored) from = checkpointDraws_.size();
  if (kept == 0 && !restored) {
    const uint32_t opaque = 0xff000000u | (static_cast<uint32_t>(ColourByte(clear.r)) << 16) |
                            (static_cast<uint32_t>(ColourByte(clear.g)) << 8) | ColourByte(clear.b);
    for (int y = 0; y < height; ++y) std::fill_n(layer.pixels + static_cast<ptrdiff_t>(y) * layer.pitch, width, opaque);
  }
  draws_.clear();
  bool drawn = true;
  for (size_t i = from; i < count && drawn; ++i) drawn = paint(frame[i], layer);
  if (drawn && kept == 0 && !restored) SaveCheckpoint(frame, count, clear, layer);
  SDL_UnlockTexture(texture_);
  if (!drawn) {
    Discard();
    return false;
  }
  draws_.assign(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(count));
  clear_ = clear;
  ++composeCount_;
  return true;
}

bool SdlBaseLayer::RestoreCheckpoint(const std::vector<TextureDraw>& frame, size_t count, Color clear,
                                     const PixelSpan& layer) const {
  const size_t n = checkpointDraws_.size();
  if (n == 0 || n > count || layer.width * layer.height != static_cast<int>(checkpoint_.size()) ||
      !DrawComparison::LooksSame(clear, checkpointClear_))
    return false;
  for (size_t i = 0; i < n; ++i)
    if (!DrawComparison::LooksSame(checkpointDraws_[i], frame[i])) return false;
  for (int y = 0; y < layer.height; ++y)
    std::copy_n(&checkpoint_[static_cast<size_t>(y) * layer.width], layer.width,
                layer.pixels + static_cast<ptrdiff_t>(y) * layer.pitch);
  return true;
}

void SdlBaseLayer::SaveCheckpoint(const std::vector<TextureDraw>& frame, size_t count, Color clear,
                                  const PixelSpan& layer) {
  checkpoint_.resize(static_cast<size_t>(layer.width) * layer.height);
  for (int y = 0; y < layer.height; ++y)
    std::copy_n(layer.pixels + static_cast<ptrdiff_t>(y) * layer.pitch, layer.width,
                &checkpoint_[static_cast<size_t>(y) * layer.width]);
  checkpointDraws_.assign(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(count));
  checkpointClear_ = clear;
}

bool SdlBaseLayer::Draw() const {
  if (!texture_ || draws_.empty()) return false;
  const SDL_Rect all{0, 0, width_, height_};
  SDL_RenderCopy(renderer_, texture_, nullptr, &all);
  return true;
}

void SdlBaseLayer::Discard() {
  draws_.clear();
  checkpoint_ = {};
  checkpointDraws_.clear();
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  width_ = height_ = 0;
}

}  // namespace engine
