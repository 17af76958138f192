#include "engine/render/cairo_canvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// sum / window rounded down, by a multiply: exact for the sums of a window of bytes (below 2^19
// for any window this blur uses), and several times quicker than a division per pixel.
class WindowDivider {
 public:
  explicit WindowDivider(int window) : factor_(((uint64_t{1} << 48) + static_cast<uint64_t>(window) - 1) / window) {}
  uint8_t operator()(int sum) const { return static_cast<uint8_t>((static_cast<uint64_t>(sum) * factor_) >> 48); }

 private:
  uint64_t factor_;
};

// One pass of a running-sum box blur over a line of alpha values.
void BoxBlurLine(const uint8_t* in, uint8_t* out, int count, int stride, int radius) {
  const WindowDivider divide(2 * radius + 1);
  int sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += in[std::clamp(i, 0, count - 1) * stride];
  for (int i = 0; i < count; ++i) {
    out[i * stride] = divide(sum);
    sum += in[std::min(i + radius + 1, count - 1) * stride] - in[std::max(i - radius, 0) * stride];
  }
}

// The same pass down every column at once, a row at a time: walking a column alone touches a
// new cache line at every step, which made a dialog's shadow take tens of milliseconds.
void BoxBlurColumns(const uint8_t* in, uint8_t* out, int width, int height, int radius, std::vector<int>& sums) {
  const WindowDivider divide(2 * radius + 1);
  sums.assign(static_cast<size_t>(width), 0);
  const auto row = [&](int y) { return in + static_cast<ptrdiff_t>(std::clamp(y, 0, height - 1)) * width; };
  for (int i = -radius; i <= radius; ++i) {
    const uint8_t* r = row(i);
    for (int x = 0; x < width; ++x) sums[x] += r[x];
  }
  for (int y = 0; y < height; ++y) {
    uint8_t* o = out + static_cast<ptrdiff_t>(y) * width;
    const uint8_t* enter = row(y + radius + 1);
    const uint8_t* leave = row(y - radius);
    for (int x = 0; x < width; ++x) {
      o[x] = divide(sums[x]);
      sums[x] += enter[x] - leave[x];
    }
  }
}

// Three box passes each way approximate a Gaussian.
void BlurAlpha(std::vector<uint8_t>& alpha, int width, int height, int radius) {
  std::vector<uint8_t> tmp(alpha.size());
  std::vector<int> sums;
  const int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) BoxBlurLine(&alpha[y * width], &tmp[y * width], width, 1, r);
    BoxBlurColumns(tmp.data(), alpha.data(), width, height, r, sums);
  }
}

}  // namespace

CairoCanvas::CairoCanvas(int width, int height, int padding)
    : width_(width + 2 * padding),
      height_(height + 2 * padding),
      pixels_(static_cast<size_t>(width_) * height_, 0),
      surface_(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                   CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4)),
      cr_(cairo_create(surface_)) {
  cairo_translate(cr_, padding, padding);
}

CairoCanvas::~CairoCanvas() { Release(); }

void CairoCanvas::Release() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

void CairoCanvas::ToBlurredSilhouette(int radius) {
  cairo_surface_flush(surface_);
  const int w = cairo_image_surface_get_width(surface_);
  const int h = cairo_image_surface_get_height(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) alpha[y * w + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  if (radius > 0) BlurAlpha(alpha, w, h, radius);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t a = alpha[y * w + x];
      row[x] = (a << 24) | (a << 16) | (a << 8) | a;  // premultiplied white
    }
  }
  cairo_surface_mark_dirty(surface_);
}

PixelImage CairoCanvas::ToImage() {
  cairo_surface_flush(surface_);
  // Made straight where they lie and handed over: a sprite as large as the sky is held once,
  // not twice, on its way to a texture.
  for (uint32_t& p : pixels_) {
    const uint32_t a = p >> 24;
    // Clear, opaque and premultiplied white (a shadow's every pixel) need no division.
    if (a == 0 || a == 255) {
      p = a == 0 ? 0 : p;
      continue;
    }
    if (p == (a << 24 | a << 16 | a << 8 | a)) {
      p = a << 24 | 0x00ffffffu;
      continue;
    }
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
  }
  Release();  // the surface must not outlive the pixels it draws on
  PixelImage image;
  image.width = width_;
  image.height = height_;
  image.pixels = std::move(pixels_);
  return image;
}

}  // namespace engine
