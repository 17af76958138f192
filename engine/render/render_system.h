#pragma once
#include <memory>

#include "engine/core/engine_system.h"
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
  // The textures of the scene going away are freed with it; what the next one shows is painted
  // as it is first drawn.
  void BeforeSceneUnload() override;
  // What EndFrame draws, on demand.
  void DrawFrame();

 private:
  void DrawWorld(const Camera* camera);
  void DrawCanvases();

  RenderDevice* device_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<PosedSpriteCache> posed_;
  DrawList drawList_;
};

}  // namespace engine
