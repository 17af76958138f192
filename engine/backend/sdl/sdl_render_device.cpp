#include "engine/backend/sdl/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/affine_blitter.h"
#include "engine/backend/sdl/sdl_colour.h"
#include "engine/render/draw_comparison.h"

namespace engine {
namespace {

// Fewer draws than this are not worth a layer of their own.
constexpr size_t kMinLayerDraws = 2;
// Painted frames for which more draws must have held still before they join the layer.
constexpr int kGrowAfterFrames = 6;

// How many draws begin both lists looking the same.
size_t CommonPrefix(const std::vector<TextureDraw>& a, const std::vector<TextureDraw>& b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && DrawComparison::LooksSame(a[n], b[n])) ++n;
  return n;
}

// Upright, unmirrored, on whole pixels at the texture's own size.
bool IsPlainCopy(const TextureDraw& d, SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // A texture 64 wide centred on x = 100 starts at 68, a whole pixel; centred on 100.5 it starts
  // at 68.5 and takes the slower, filtered path.
  const float left = d.centre.x - d.size.x * 0.5f, top = d.centre.y - d.size.y * 0.5f;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.01f; };
  return d.angleDegrees == 0.0f && !d.flipX && !d.flipY && whole(left) && whole(top) &&
         std::fabs(d.size.x - static_cast<float>(w)) < 0.01f && std::fabs(d.size.y - static_cast<float>(h)) < 0.01f;
}

// Upright and unmirrored at the texture's own size, anywhere.
bool IsUnscaledUpright(const TextureDraw& d, SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return d.angleDegrees == 0.0f && !d.flipX && !d.flipY && std::trunc(d.size.x) == static_cast<float>(w) &&
         std::trunc(d.size.y) == static_cast<float>(h);
}

// Blended onto clear pixels, a draw leaves its colour multiplied by its coverage.
void Unpremultiply(PixelImage& image) {
  for (uint32_t& p : image.pixels) {
    const uint32_t a = p >> 24;
    // Alpha 0 has no colour to recover and would divide by zero; at 255 the colour is already
    // right.
    if (a == 0 || a == 255) continue;
    // Divides with rounding: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The cap matters
    // when blending rounded a channel up past its alpha: 129 at alpha 128 would give 257 and spill
    // into the next channel.
    auto un = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
    p = (a << 24) | (un(16) << 16) | (un(8) << 8) | un(0);
  }
}

// Straight-alpha `top` laid over `bottom`, as two blends in a row would leave anything beneath.
void Over(PixelImage& bottom, const PixelImage& top) {
  for (size_t i = 0; i < bottom.pixels.size(); ++i) {
    const uint32_t t = top.pixels[i], b = bottom.pixels[i];
    const uint32_t ta = t >> 24, ba = (b >> 24) * (255 - ta) / 255;
    const uint32_t a = ta + ba;
    if (a == 0) {
      bottom.pixels[i] = 0;
      continue;
    }
    auto mix = [&](int shift) { return ((((t >> shift) & 0xff) * ta + ((b >> shift) & 0xff) * ba) + a / 2) / a; };
    bottom.pixels[i] = (a << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
  }
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer), base_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SetArea(0, 0, w, h);
}

SdlRenderDevice::~SdlRenderDevice() {
  // All textures are freed here while the renderer still exists, so the owner must destroy the
  // device before the renderer.
  base_.Discard();
  DropScratch();
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture.texture);
}

void SdlRenderDevice::SetArea(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  // At least one pixel, since SDL cannot create a layer or scratch texture of zero size.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  stale_ = true;
  base_.Discard();
  DropScratch();
}

void SdlRenderDevice::SetFrameSurface(SDL_Surface* surface) {
  frameSurface_ = software_ && surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

void SdlRenderDevice::DiscardLayers() {
  stale_ = true;
  base_.Discard();
  DropScratch();
}

TextureId SdlRenderDevice::CreateTexture(const PixelImage& image) {
  if (image.Empty()) return 0;
  // A software renderer's streaming texture is a surface in memory whose pixels a lock hands out
  // as they are, with no copy: the blitter reads them there, at no cost in memory.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) return 0;
  Texture made{texture, static_cast<size_t>(image.width) * image.height * 4};
  void* pixels = nullptr;
  int pitch = 0;
  if (software_ && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < image.height; ++y)
      std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                  &image.pixels[static_cast<size_t>(y) * image.width], static_cast<size_t>(image.width) * 4);
    SDL_UnlockTexture(texture);
    made.pixels = static_cast<const uint32_t*>(pixels);
    made.pitch = pitch / 4;
    made.width = image.width;
    made.opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    made.height = image.height;
  } else {
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const size_t bytes = made.bytes;
  textures_[++lastId_] = made;
  textureBytes_ += bytes;
  createdTextureBytes_ += bytes;
  peakTextureBytes_ = std::max(peakTextureBytes_, textureBytes_);
  return lastId_;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
  if (auto it = textures_.find(texture); it != textures_.end()) {
    if (it->second.pixels) stretched_.Forget(texture);
    SDL_DestroyTexture(it->second.texture);
    textureBytes_ -= it->second.bytes;
    textures_.erase(it);
  }
}

void SdlRenderDevice::BeginFrame(Color clear) {
  pendingClear_ = clear;
  pending_.clear();
}

void SdlRenderDevice::Draw(const TextureDraw& draw) { pending_.push_back(draw); }

void SdlRenderDevice::EndFrame() {
  changed_ =
      stale_ || !DrawComparison::LooksSame(pendingClear_, shownClear_) || !DrawComparison::LooksSame(pending_, shown_);
  if (!changed_) return;
  Paint();
  stretched_.EndFrame();
  ++paintCount_;
  std::swap(shown_, pending_);
  shownClear_ = pendingClear_;
  stale_ = false;
}

void SdlRenderDevice::Paint() {
  const size_t layered = PrepareLayer();
  SDL_RenderSetViewport(renderer_, nullptr);
  // The bars around the game area; a full-area layer leaves nothing else to clear.
  if (x_ != 0 || y_ != 0 || layered == 0) {
    SetOpaqueDrawColour(renderer_, barColor);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect area{x_, y_, width_, height_};
  SDL_RenderSetViewport(renderer_, &area);
  if (layered == 0 || !base_.Draw()) {
    SetOpaqueDrawColour(renderer_, pendingClear_);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  blendedPixels_ = 0;
  for (size_t i = layered; i < pending_.size(); ++i) {
    blendedPixels_ += CoveredPixels(pending_[i]);
    PaintOne(pending_[i]);
  }
}

double SdlRenderDevice::CoveredPixels(const TextureDraw& d) const {
  if (d.tint.a <= 0.0f || (!d.fill && textures_.find(d.texture) == textures_.end())) return 0;
  const float r = d.angleDegrees * kDegToRad;
  const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  const float halfW = 0.5f * (d.size.x * c + d.size.y * s), halfH = 0.5f * (d.size.x * s + d.size.y * c);
  const float w = std::min(d.centre.x + halfW, static_cast<float>(width_)) - std::max(d.centre.x - halfW, 0.0f);
  const float h = std::min(d.centre.y + halfH, static_cast<float>(height_)) - std::max(d.centre.y - halfH, 0.0f);
  return w > 0 && h > 0 ? static_cast<double>(w) * h : 0.0;
}

size_t SdlRenderDevice::PrepareLayer() {
  const size_t covered = base_.Covers(pending_, pendingClear_);
  // What began the last frame and still begins this one has held still for a frame at least.
  const bool sameClear = !stale_ && DrawComparison::LooksSame(pendingClear_, shownClear_);
  const size_t steady = sameClear ? CommonPrefix(pending_, shown_) : 0;
  // A layer that still fits is kept until more has settled on it (a board coming to rest) for
  // a few painted frames: a piece that stirs every few frames (a plank rocking to rest) would
  // otherwise join the layer and leave it again, each time composing the whole of it anew.
  growingFrames_ = covered > 0 && steady >= covered + kMinLayerDraws ? growingFrames_ + 1 : 0;
  if (covered > 0 && (steady < covered + kMinLayerDraws || growingFrames_ < kGrowAfterFrames)) return covered;
  if (steady < kMinLayerDraws) {
    base_.Discard();
    return 0;
  }
  // In memory the layer is composed by the blitter, as the frame itself is drawn; SDL draws
  // into a target texture by its slowest paths.
  const bool inMemory =
      frameSurface_ && base_.ComposeInMemory(pending_, steady, pendingClear_, width_, height_,
                                             [this](const TextureDraw& d, const PixelSpan& layer) {
                                               return BlitInto(layer, 0, 0, layer.width, layer.height, d);
                                             });
  if (!inMemory)
    base_.Compose(pending_, steady, pendingClear_, width_, height_, [this](const TextureDraw& d) { PaintOne(d); });
  return base_.DrawCount();
}

TextureId SdlRenderDevice::ComposeTexture(const std::vector<TextureDraw>& draws, int x, int y, int width, int height) {
  if (draws.empty() || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ || y + height > height_)
    return 0;
  // Each draw is turned and tinted by the renderer itself, alone on clear pixels and at its own
  // place (where it lands on whole pixels depends on the place), so the picture holds exactly the
  // pixels it would put on screen; the layers are then laid over each other.
  const SDL_Rect part{x, y, width, height};
  // The blitter makes the same pixels in memory without a scratch target or a read back, all
  // the draws blended into one picture (premultiplied as it goes, then made straight).
  if (software_ && std::all_of(draws.begin(), draws.end(), [this](const TextureDraw& d) { return CanBlit(d); })) {
    PixelImage picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (TextureDraw d : draws) {
      d.centre = d.centre - Vec2{static_cast<float>(x), static_cast<float>(y)};
      BlitInto({picture.pixels.data(), width, width, height}, 0, 0, width, height, d);
    }
    Unpremultiply(picture);
    return CreateTexture(picture);
  }
  const auto alone = [&](const TextureDraw& d) { return software_ ? BlitAlone(d, part) : PaintAlone(d, part); };
  PixelImage picture = alone(draws[0]);
  for (size_t i = 1; i < draws.size() && !picture.Empty(); ++i) {
    const PixelImage layer = alone(draws[i]);
    if (layer.Empty()) return 0;
    Over(picture, layer);
  }
  return CreateTexture(picture);
}

PixelImage SdlRenderDevice::PaintAlone(const TextureDraw& draw, const SDL_Rect& part) {
  PixelImage image;
  if (!scratch_)
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!scratch_) return image;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, scratch_) == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &part);
    PaintOne(draw);
    image.width = part.w;
    image.height = part.h;
    image.pixels.resize(static_cast<size_t>(part.w) * part.h);
    if (SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), part.w * 4) != 0)
      image = PixelImage{};
    Unpremultiply(image);
  }
  SDL_SetRenderTarget(renderer_, previous);
  return image;
}

PixelImage SdlRenderDevice::BlitAlone(const TextureDraw& draw, const SDL_Rect& part) {
  PixelImage image;
  image.width = part.w;
  image.height = part.h;
  image.pixels.assign(static_cast<size_t>(part.w) * part.h, 0);
  TextureDraw moved = draw;
  moved.centre = moved.centre - Vec2{static_cast<float>(part.x), static_cast<float>(part.y)};
  if (draw.tint.a > 0.0f && !BlitInto({image.pixels.data(), part.w, part.w, part.h}, 0, 0, part.w, part.h, moved))
    return PaintAlone(draw, part);
  Unpremultiply(image);
  return image;
}

bool SdlRenderDevice::BlitOnFrame(const TextureDraw& draw) {
  if (!frameSurface_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  const PixelSpan frame{static_cast<uint32_t*>(frameSurface_->pixels), frameSurface_->pitch / 4, frameSurface_->w,
                        frameSurface_->h};
  if (!CanBlit(draw)) return false;
  SDL_RenderFlush(renderer_);  // what SDL has queued goes on the frame first
  return BlitInto(frame, x_, y_, std::min(width_, frameSurface_->w - x_), std::min(height_, frameSurface_->h - y_),
                  draw);
}

bool SdlRenderDevice::CanBlit(const TextureDraw& draw) const {
  if (draw.fill) return true;
  const auto it = textures_.find(draw.texture);
  if (it == textures_.end() || !it->second.pixels) return false;
  if (draw.angleDegrees == 0.0f) return true;
  // A quarter turn SDL makes by moving pixels, unfiltered, to places of its own: left to it.
  return draw.sourceWidth <= 0 && draw.sourceHeight <= 0 && std::trunc(draw.size.x) >= 1 &&
         std::trunc(draw.size.y) >= 1 && std::fmod(draw.angleDegrees, 90.0f) != 0.0f;
}

bool SdlRenderDevice::BlitInto(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight,
                               const TextureDraw& draw) {
  if (!CanBlit(draw)) return false;
  if (draw.tint.a <= 0.0f) return true;
  if (draw.fill) {
    AffineBlitter::Fill(target, areaX, areaY, areaWidth, areaHeight, draw);
    return true;
  }
  const Texture& texture = textures_.at(draw.texture);
  PixelSpan source{const_cast<uint32_t*>(texture.pixels), texture.pitch, texture.width, texture.height};
  source.opaque = texture.opaque;
  const bool whole = draw.sourceWidth <= 0 && draw.sourceHeight <= 0;
  if (whole && IsPlainCopy(draw, texture.texture)) {
    AffineBlitter::Copy(target, areaX, areaY, areaWidth, areaHeight, source,
                        static_cast<int>(std::lround(draw.centre.x - draw.size.x * 0.5f)),
                        static_cast<int>(std::lround(draw.centre.y - draw.size.y * 0.5f)), draw);
    return true;
  }
  if (whole && IsUnscaledUpright(draw, texture.texture)) {
    AffineBlitter::Copy(target, areaX, areaY, areaWidth, areaHeight, source,
                        static_cast<int>(std::trunc(draw.centre.x - draw.size.x * 0.5f)),
                        static_cast<int>(std::trunc(draw.centre.y - draw.size.y * 0.5f)), draw);
    return true;
  }
  if (draw.angleDegrees == 0.0f) {
    AffineBlitter::Draw(target, areaX, areaY, areaWidth, areaHeight, source, draw);
    return true;
  }
  // SDL's turning filters twice, a stretch to the box's whole pixels and then the turn: the
  // stretch (and the tint) is kept from one frame to the next, and only the turn is done again.
  const PixelSpan stretched = stretched_.Get(draw.texture, source, static_cast<int>(std::trunc(draw.size.x)),
                                             static_cast<int>(std::trunc(draw.size.y)), draw.tint);
  TextureDraw turned = draw;
  turned.tint = Color{1, 1, 1, 1};
  AffineBlitter::Draw(target, areaX, areaY, areaWidth, areaHeight, stretched, turned);
  return true;
}

void SdlRenderDevice::DropScratch() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
}

void SdlRenderDevice::PaintFill(const TextureDraw& d) {
  if (BlitOnFrame(d)) return;
  SDL_SetRenderDrawBlendMode(renderer_, d.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ColourByte(d.tint.r), ColourByte(d.tint.g), ColourByte(d.tint.b),
                         ColourByte(d.tint.a));
  const SDL_FRect box{d.centre.x - d.size.x * 0.5f, d.centre.y - d.size.y * 0.5f, d.size.x, d.size.y};
  SDL_RenderFillRectF(renderer_, &box);
}

void SdlRenderDevice::PaintOne(const TextureDraw& d) {
  if (d.fill) {
    if (d.tint.a > 0.0f) PaintFill(d);
    return;
  }
  const auto it = textures_.find(d.texture);
  if (it == textures_.end() || d.tint.a <= 0.0f) return;
  SDL_Texture* texture = it->second.texture;
  SDL_SetTextureColorMod(texture, ColourByte(d.tint.r), ColourByte(d.tint.g), ColourByte(d.tint.b));
  SDL_SetTextureAlphaMod(texture, ColourByte(d.tint.a));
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
  if (!part && IsPlainCopy(d, texture)) {
    // Whole pixels at the texture's own size: the renderer's fast blit, no turning or scaling.
    const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                      static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
    SDL_RenderCopy(renderer_, texture, nullptr, &at);
    return;
  }
  if (!part && IsUnscaledUpright(d, texture)) {
    // Between whole pixels: SDL's own turning path would put the box on the whole pixels its
    // corner is cut to and copy the texels as they are, which its plain blit does far faster.
    const SDL_Rect at{static_cast<int>(std::trunc(dst.x)), static_cast<int>(std::trunc(dst.y)),
                      static_cast<int>(std::trunc(dst.w)), static_cast<int>(std::trunc(dst.h))};
    SDL_RenderCopy(renderer_, texture, nullptr, &at);
    return;
  }
  if (BlitOnFrame(d)) return;
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, part ? &src : nullptr, &dst, d.angleDegrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

PixelImage SdlRenderDevice::RenderText(const std::string& utf8, const TextStyle& style) {
  return fonts_.Render(utf8, style);
}

}  // namespace engine
