#include "scenes/game_app.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "game/editor_session.h"
#include "game/level_builder.h"
#include "scenes/ad_loading_layout.h"
#include "scenes/desktop_ad_layout.h"
#include "scenes/editor_scene.h"
#include "scenes/effect_templates.h"
#include "scenes/game_scene.h"
#include "scenes/launch_scene.h"
#include "scenes/toast_template.h"
#include "game/layers.h"

void GameApp::Install(engine::Engine& engine) {
  engine.AddSystem<engine::InputSystem>();
  engine.AddSystem<engine::EventSystem>();
  engine.AddSystem<engine::PhysicsWorld>();
  engine.AddSystem<engine::TweenSystem>();
  LevelBuilder::RegisterTemplateReader();
  EffectTemplates::Register();
  ToastTemplate::Register();
  AdLoadingLayout::Register();
  DesktopAdLayout::Register();
  engine.RegisterScene(LaunchScene::kIndex, &LaunchScene::Build);
  engine.RegisterScene(GameScene::kIndex, &GameScene::Build);
  engine.RegisterScene(EditorSession::kScene, &EditorScene::Build);
  Layers::NameThem();
  ApplyPhysicsSettings();
}

void GameApp::ApplyPhysicsSettings() {
  // The loop covers all 32 layers, the hole layer itself included, so holes ignore each other too
  // and a piece may use any layer without an entry here.
  for (int layer = 0; layer < 32; ++layer)
    engine::Physics2D::IgnoreLayerCollision(LevelBuilder::kHoleLayer, layer, true);
}
