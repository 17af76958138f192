#include "engine/backend/sdl/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void SetDrawColor(SDL_Renderer* r, Color c) { SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)); }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SetArea(0, 0, w, h);
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
}

void SdlRenderDevice::SetArea(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  stale_ = true;
}

TextureId SdlRenderDevice::CreateTexture(const PixelImage& image) {
  if (image.Empty()) return 0;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) return 0;
  SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  textures_[++lastId_] = texture;
  return lastId_;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
  if (auto it = textures_.find(texture); it != textures_.end()) {
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
  }
}

void SdlRenderDevice::BeginFrame(Color clear) {
  pendingClear_ = clear;
  pending_.clear();
}

void SdlRenderDevice::Draw(const TextureDraw& draw) { pending_.push_back(draw); }

void SdlRenderDevice::EndFrame() {
  changed_ = stale_ || pendingClear_ != shownClear_ || pending_ != shown_;
  if (!changed_) return;
  Paint();
  std::swap(shown_, pending_);
  shownClear_ = pendingClear_;
  stale_ = false;
}

void SdlRenderDevice::Paint() {
  SDL_RenderSetViewport(renderer_, nullptr);
  SetDrawColor(renderer_, barColor);
  SDL_RenderClear(renderer_);
  const SDL_Rect area{x_, y_, width_, height_};
  SDL_RenderSetViewport(renderer_, &area);
  SetDrawColor(renderer_, Color{pendingClear_.r, pendingClear_.g, pendingClear_.b, 1});
  SDL_RenderFillRect(renderer_, nullptr);
  for (const TextureDraw& d : pending_) PaintOne(d);
}

void SdlRenderDevice::PaintOne(const TextureDraw& d) {
  const auto it = textures_.find(d.texture);
  if (it == textures_.end() || d.tint.a <= 0.0f) return;
  SDL_Texture* texture = it->second;
  SDL_SetTextureColorMod(texture, Byte(d.tint.r), Byte(d.tint.g), Byte(d.tint.b));
  SDL_SetTextureAlphaMod(texture, Byte(d.tint.a));
  SDL_SetTextureBlendMode(texture, d.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  const SDL_FRect dst{d.centre.x - d.size.x * 0.5f, d.centre.y - d.size.y * 0.5f, d.size.x, d.size.y};
  SDL_Rect src{static_cast<int>(std::lround(d.sourceX)), static_cast<int>(std::lround(d.sourceY)),
               static_cast<int>(std::lround(d.sourceWidth)), static_cast<int>(std::lround(d.sourceHeight))};
  const bool part = d.sourceWidth > 0 || d.sourceHeight > 0;
  if (part) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (src.w <= 0) src.w = w;
    if (src.h <= 0) src.h = h;
  }
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, part ? &src : nullptr, &dst, d.angleDegrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

PixelImage SdlRenderDevice::RenderText(const std::string& utf8, const TextStyle& style) {
  return fonts_.Render(utf8, style);
}

}  // namespace engine
