#pragma once
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/posed_sprite_cache.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture_cache.h"

namespace engine {

class Camera;

// Draws the loaded scenes at the end of every frame: the camera's background, then every
// renderer outside the canvases in draw-list order, seen through the main camera, then the
// canvases on top. The device is not owned and must outlive the system (or be switched away
// first); without one nothing is drawn.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(RenderDevice* device = nullptr);
  ~RenderSystem() override;

  // Switches to another device (the offscreen target for a screenshot); the textures of the old
  // one are released first.
  void SetDevice(RenderDevice* device);
  RenderDevice* Device() const { return device_; }
  TextureCache* Cache() const { return cache_.get(); }
  TextCache* Texts() const { return texts_.get(); }
  PosedSpriteCache* Posed() const { return posed_.get(); }

  void EndFrame() override;
  // The textures of the scene going away are freed with it (but the sky's and the board's, which
  // every scene shows); what the next one shows is painted as it is first drawn.
  void BeforeSceneUnload() override;
  // What EndFrame draws, on demand.
  void DrawFrame();
  // Paints ahead the textures that `screen` (a node under a canvas, hidden until later: the win
  // screen during the level's last celebration) will draw with at its layout size, a share of
  // them after each frame drawn, so that the frame it opens on finds them ready.
  void Prepaint(Node* screen);
  bool Prepainting() const { return static_cast<bool>(prepaint_); }

  // Texture pixels painted ahead after one frame, at most (a texture is never split).
  static constexpr long kPrepaintPixelsPerFrame = 400000;

 private:
  void DrawWorld(const Camera* camera);
  void DrawCanvases();
  void PrepaintSome();

  RenderDevice* device_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<PosedSpriteCache> posed_;
  DrawList drawList_;
  Ref<Node> prepaint_;
};

}  // namespace engine
