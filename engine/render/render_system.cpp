#include "engine/render/render_system.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/textures_only_device.h"
#include "engine/ui/canvas.h"

namespace engine {

RenderSystem::RenderSystem(RenderDevice* device) { SetDevice(device); }

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDevice(RenderDevice* device) {
  // The caches hold textures of the old device, so they go before the pointer changes.
  posed_.reset();
  cache_.reset();
  texts_.reset();
  device_ = device;
  if (!device_) return;
  cache_ = std::make_unique<TextureCache>(*device_);
  texts_ = std::make_unique<TextCache>(*device_);
  posed_ = std::make_unique<PosedSpriteCache>(*device_);
}

void RenderSystem::EndFrame() { DrawFrame(); }

void RenderSystem::BeforeSceneUnload() {
  if (!device_) return;
  posed_->Clear();
  cache_->ClearSceneTextures();
}

void RenderSystem::DrawFrame() {
  if (!device_) return;
  const Camera* camera = Camera::Main();
  device_->BeginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  if (camera) DrawWorld(camera);
  DrawCanvases();
  device_->EndFrame();
  PrepaintSome();
  cache_->EndFrame();
  texts_->EndFrame();
  posed_->EndFrame();
}

void RenderSystem::Prepaint(Node* screen) { prepaint_ = Ref<Node>(screen); }

void RenderSystem::PrepaintSome() {
  Node* screen = prepaint_.Get();
  Canvas* canvas = screen ? screen->GetComponentInParent<Canvas>() : nullptr;
  if (!canvas) return prepaint_.Reset();
  TexturesOnlyDevice nowhere(*device_);
  SpriteDrawer drawer(nowhere, *cache_);
  CanvasDrawer canvasDrawer(drawer, *texts_);
  const long pixelsBefore = cache_->PaintedPixels() + texts_->RenderedPixels();
  const bool done = canvasDrawer.Prepare(*canvas, *screen, [&] {
    return cache_->PaintedPixels() + texts_->RenderedPixels() - pixelsBefore < kPrepaintPixelsPerFrame;
  });
  if (done) prepaint_.Reset();
}

void RenderSystem::DrawWorld(const Camera* camera) {
  drawList_.Clear();
  // Canvases draw their own trees on top of the world.
  const DrawList::SkipRule skipCanvases = [](const Node& n) { return n.GetComponent<Canvas>() != nullptr; };
  Scene::ForEachRoot([&](Node& root) { drawList_.Add(root, skipCanvases); });
  // orthographicSize is half the visible height: 1080 pixels at size 5 give 108 pixels per unit.
  const float ppu = static_cast<float>(device_->Height()) / (2.0f * camera->orthographicSize);
  const Vec2 eye = camera->GetNode()->Position().xy();
  SpriteDrawer drawer(*device_, *cache_, posed_.get());
  // This origin puts the camera's position at the middle of the game area.
  drawer.SetSpace({device_->Width() * 0.5f - eye.x * ppu, device_->Height() * 0.5f + eye.y * ppu}, ppu);
  for (const Renderer* r : drawList_.Sorted()) r->Draw(drawer);
}

void RenderSystem::DrawCanvases() {
  SpriteDrawer drawer(*device_, *cache_, posed_.get());
  CanvasDrawer canvasDrawer(drawer, *texts_);
  for (Canvas* canvas : Canvas::InDrawOrder()) canvasDrawer.Draw(*canvas);
}

}  // namespace engine
