#include "scenes/launch_scene.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/launch.h"
#include "scenes/ui_factory.h"
#include "game/layers.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;
using engine::Vec2;

namespace {

const Color kSky = Color::FromRgb(0x6fa8c9);
const Color kPlankWood = Color::FromRgb(0xe2a65f);
const Color kTitle = Color::FromRgb(0xffffff);
const Color kTitleOutline = Color::FromRgb(0x6b3f1f);
const Color kTrack = Color::FromRgb(0x3a2413);
const Color kFill = Color::FromRgb(0x6cc24a);
const Color kCaption = Color::FromRgb(0x24425a);

// The fill is 16 smaller each way, 704 x 48, which leaves a rim of 8 all round; the corner radii,
// 32 and 24, differ by the same 8.
constexpr Vec2 kBarSize{720, 64};

void BuildCamera() {
  Node* node = Node::Create("Main Camera");
  node->SetTag("MainCamera");
  node->SetPosition({0, 0, -10});
  node->AddComponent<engine::Camera>()->backgroundColor = kSky;
}

// The name of the game, carved into a plank that hangs on two bolts like the ones on the board.
void BuildTitle(Node* canvas) {
  // At 1296 x 2304 the backdrop overshoots the 1080 x 1920 reference size, so a screen of a
  // somewhat different shape shows no bare edge.
  ui_factory::Picture(canvas, "Backdrop", {{0.5f, 0.5f}, {0, 0}, {1080 * 1.2f, 1920 * 1.2f}}, SpriteKind::Backdrop,
                      {1, 1, 1, 1});
  Node* plank =
      ui_factory::Picture(canvas, "Plank", {{0.5f, 0.5f}, {0, 260}, {900, 230}}, SpriteKind::Plank, kPlankWood)
          ->GetNode();
  // The bolts span 300 to 420 on either side of the centre. The title reaches 270, so it stays
  // clear of them.
  for (const float x : {-360.0f, 360.0f})
    ui_factory::Picture(plank, "Bolt", {{0.5f, 0.5f}, {x, 0}, {120, 120}}, SpriteKind::Bolt, {1, 1, 1, 1});
  engine::Text* title = ui_factory::Label(plank, "Title", {{0.5f, 0.5f}, {0, 6}, {540, 200}}, "BOLTFALL", 112, kTitle);
  title->effect = engine::Text::Effect::Outline;
  title->effectColor = kTitleOutline;
  title->shrinkToFit = true;
  ui_factory::Label(canvas, "Tagline", {{0.5f, 0.5f}, {0, 80}, {900, 90}}, "Pull the bolts, drop the planks!", 54,
                    kCaption);
}

engine::Image* BuildLoadingBar(Node* canvas) {
  Node* track = ui_factory::Picture(canvas, "Loading Bar", {{0.5f, 0}, {0, 420}, kBarSize}, SpriteKind::BarTrack,
                                    kTrack, kBarSize.y / 2)
                    ->GetNode();
  engine::Image* fill = ui_factory::Picture(track, "Fill", {{0.5f, 0.5f}, {0, 0}, {kBarSize.x - 16, kBarSize.y - 16}},
                                            SpriteKind::BarFill, kFill, (kBarSize.y - 16) / 2);
  // Progress is the fill amount, counted from the left; the node keeps its size. Starting at 0
  // leaves the bar empty until the controller moves it.
  fill->type = engine::Image::Type::Filled;
  fill->fillOrigin = engine::Image::FillOrigin::Left;
  fill->SetFillAmount(0);
  ui_factory::Label(canvas, "Caption", {{0.5f, 0}, {0, 520}, {800, 80}}, "Loading...", 52, kCaption);
  return fill;
}

}  // namespace

void LaunchScene::Build() {
  // The controller starts only once the bar it drives is wired.
  engine::Engine::LifecycleBatch batch;
  BuildCamera();
  Node* canvas = Node::Create("Canvas");
  canvas->SetLayer(Layers::kUi);
  canvas->AddComponent<engine::Canvas>();
  BuildTitle(canvas);
  engine::Image* bar = BuildLoadingBar(canvas);
  auto* launch = Node::Create("Launch")->AddComponent<Launch>();
  launch->Bar = engine::Ref<engine::Image>(bar);
}
