#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/backend/sdl/affine_blitter.h"
#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The bottom of a frame that has not changed lately (the sky, the board, its holes and whatever
// rests on them), composed once into one opaque texture of the game area's size. Copying that
// without blending replaces a stack of full-screen blends: in software, most of a frame's cost.
class SdlBaseLayer {
 public:
  using PaintDraw = std::function<void(const TextureDraw&)>;

  explicit SdlBaseLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlBaseLayer();
  SdlBaseLayer(const SdlBaseLayer&) = delete;
  SdlBaseLayer& operator=(const SdlBaseLayer&) = delete;

  // How many of the frame's first draws the layer already shows: all of its own when they begin
  // the frame unchanged over the same clear colour, else 0.
  size_t Covers(const std::vector<TextureDraw>& frame, Color clear) const;
  // Composes the clear colour and the first `count` draws of `frame` (nothing for 0).
  void Compose(const std::vector<TextureDraw>& frame, size_t count, Color clear, int width, int height,
               const PaintDraw& paint);
  // The same, blended into the layer's pixels in memory by `paint` (a texture the software
  // renderer can lock): false, and no layer, when `paint` cannot draw one of them.
  using PaintInto = std::function<bool(const TextureDraw&, const PixelSpan&)>;
  bool ComposeInMemory(const std::vector<TextureDraw>& frame, size_t count, Color clear, int width, int height,
                       const PaintInto& paint);
  // Copies the layer over the whole game area; false when there is none.
  bool Draw() const;
  void Discard();

  size_t DrawCount() const { return draws_.size(); }
  long ComposeCount() const { return composeCount_; }

 private:
  bool Resize(int width, int height, bool inMemory);
  // In memory, the layer as it was last composed from nothing is kept: the frame's steady
  // part shrinks back to it whenever something low in the frame stirs (a hole lit under a
  // lifted bolt), and copying it back costs a fraction of composing it again.
  bool RestoreCheckpoint(const std::vector<TextureDraw>& frame, size_t count, Color clear,
                         const PixelSpan& layer) const;
  void SaveCheckpoint(const std::vector<TextureDraw>& frame, size_t count, Color clear, const PixelSpan& layer);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool inMemory_ = false;  // a streaming texture, drawn into through a lock
  std::vector<TextureDraw> draws_;
  Color clear_;
  std::vector<uint32_t> checkpoint_;
  std::vector<TextureDraw> checkpointDraws_;
  Color checkpointClear_;
  long composeCount_ = 0;
};

}  // namespace engine
