#include "scenes/game_scene.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/camera_inset.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/inset_lift.h"
#include "engine/ui/text.h"
#include "engine/ui/world_overlay.h"
#include "game/board_hints.h"
#include "game/countdown_urgency.h"
#include "game/editor_session.h"
#include "game/game_manager.h"
#include "game/guide_pointer.h"
#include "game/hud_veil.h"
#include "game/keyboard_focus.h"
#include "game/piece_hints.h"
#include "scenes/coin_bar_layout.h"
#include "scenes/daily_rewards_layout.h"
#include "scenes/piece_hint_layout.h"
#include "scenes/setting_panel_layout.h"
#include "scenes/timeout_panel_layout.h"
#include "scenes/tool_shop_layout.h"
#include "scenes/ui_factory.h"
#include "scenes/win_panel_layout.h"
#include "screens/bomb_shop_panel.h"
#include "screens/coin_bar.h"
#include "screens/daily_rewards_panel.h"
#include "screens/screw_shop_panel.h"
#include "screens/setting_panel.h"
#include "screens/timeout_panel.h"
#include "screens/trial_return.h"
#include "screens/win_panel.h"
#include "game/layers.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;
using engine::Vec2;
using ui_factory::Place;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kHudWood = Color::FromRgb(0x8a5a36);
const Color kToolFace = Color::FromRgb(0xf4b844);
const Color kBadge = Color::FromRgb(0xe5484d);
const Color kBanner = Color::FromRgb(0x2f4468);
const Color kClockPill = Color::FromRgb(0x3e2616);

// Top-left, top-right, bottom-centre anchors of the portrait HUD.
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
// The tool buttons sit below the board's play area and out towards the sides, where no piece
// can hang behind them (a plank hanging from a low bolt reaches the board's bottom edge).
constexpr float kToolButtonX = 300;

Node* BuildCamera() {
  Node* node = Node::Create("Main Camera");
  node->SetTag("MainCamera");
  node->SetPosition({0, 0.4f, -10});
  auto* camera = node->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::FromRgb(0x6fa8c9);
  // The board keeps clear of a banner along the bottom edge, and of the tool buttons it lifts.
  node->AddComponent<engine::CameraInset>();
  return node;
}

void BuildBoard() {
  // The soft sky behind the board; wider and taller than the view so tablets and tall phones
  // never see past it.
  Node* backdrop = Node::Create("Backdrop");
  backdrop->SetPosition({0, 0.4f, 2});
  auto* sky = backdrop->AddComponent<engine::SpriteRenderer>();
  sky->sprite.kind = SpriteKind::Backdrop;
  sky->sprite.size = {16.0f, 24.0f};
  sky->sortingLayerName = "Background";
  sky->sortingOrder = -10;
  Node* board = Node::Create("Board");
  board->SetPosition({0, 0.5f, 1});
  auto* sprite = board->AddComponent<engine::SpriteRenderer>();
  sprite->sprite.kind = SpriteKind::Board;
  sprite->sprite.size = {10.2f, 14.6f};
  sprite->color = Color::FromRgb(GameScene::kBoardTint);
  sprite->sortingLayerName = "Background";
}

// The pointing hand: the node marks the fingertip; its first child holds the bobbing pointer.
Node* BuildGuide() {
  Node* guide = Node::Create("ToolGuide");
  guide->SetPosition({0, 0, -5});
  Node* holder = Node::Create("Hand", guide);
  Node* pointer = Node::Create("Pointer", holder);
  pointer->AddComponent<GuidePointer>();
  auto* sprite = pointer->AddComponent<engine::SpriteRenderer>();
  sprite->sprite.kind = SpriteKind::Hand;
  sprite->sprite.size = {1.6f, 1.6f};
  sprite->sortingOrder = 900;
  guide->SetActive(false);
  return guide;
}

// A tool button: its first child is the count badge (left out of the copy shown while armed).
engine::Button* ToolButton(Node* hud, const std::string& name, float x, SpriteKind icon, engine::Text** count,
                           std::function<void()> onClick) {
  engine::Button* button =
      ui_factory::PushButton(hud, name, {kBottom, {x, 150}, {210, 210}}, SpriteKind::Circle, kToolFace, "", onClick);
  Node* node = button->GetNode();
  node->AddComponent<engine::InsetLift>();
  Node* badge =
      ui_factory::Picture(node, "Count", {{1, 1}, {-30, -30}, {84, 84}}, SpriteKind::Circle, kBadge)->GetNode();
  *count = ui_factory::Label(badge, "Text", {{0.5f, 0.5f}, {0, 2}, {84, 84}}, "0", 46, kWhite);
  ui_factory::Picture(node, "Icon", {{0.5f, 0.5f}, {0, 0}, {130, 130}}, icon, kWhite)->raycastTarget = false;
  return button;
}

Node* BuildHud(Node* parent, GameManager* gm) {
  Node* hud = ui_factory::FullRect(parent, "GamePanel");
  hud->AddComponent<engine::CanvasGroup>();
  hud->AddComponent<HudVeil>();
  engine::Button* restart = ui_factory::PushButton(hud, "Restart Button", {kTopLeft, {100, -110}, {130, 130}},
                                                   SpriteKind::RestartIcon, kWhite, "", [gm] { gm->OnClickReplay(); });
  gm->GetNode()->AddComponent<BoardHints>()->restartButton = engine::Ref<Node>(restart->GetNode());
  ui_factory::PushButton(hud, "Settings Button", {kTopRight, {-100, -110}, {130, 130}}, SpriteKind::Gear, kWhite, "",
                         [gm] { gm->ShowSettingsPanel(); });
  // The level and the clock share one plate in the top row, clear of the board's rail: the clock
  // is what a player glances at mid-move, so it gets the larger type and a dark pill of its own.
  Node* plate =
      ui_factory::Picture(hud, "LevelPlate", {kTop, {0, -115}, {660, 150}}, SpriteKind::RoundedRect, kHudWood, 60)
          ->GetNode();
  plate->GetComponent<engine::Image>()->raycastTarget = false;
  gm->LevelText = engine::Ref<engine::Text>(
      ui_factory::Label(plate, "LevelText", {{0.5f, 0.5f}, {-165, 4}, {300, 150}}, "LEVEL 1", 54, kWhite));
  gm->LevelText->shrinkToFit = true;
  Node* pill = ui_factory::Picture(plate, "ClockPill", {{0.5f, 0.5f}, {160, 0}, {310, 124}}, SpriteKind::RoundedRect,
                                   kClockPill, 50)
                   ->GetNode();
  pill->GetComponent<engine::Image>()->raycastTarget = false;
  gm->TimerText = engine::Ref<engine::Text>(ui_factory::Label(pill, "TimerText", {{0.5f, 0.5f}, {0, 3}, {310, 124}},
                                                              GameManager::FormatCountdown(GameScene::kStartingTime),
                                                              GameScene::kClockFontSize, kWhite));
  gm->TimerText->effect = engine::Text::Effect::Shadow;
  gm->TimerText->GetNode()->AddComponent<CountdownUrgency>();

  engine::Text* screwCount = nullptr;
  engine::Text* bombCount = nullptr;
  gm->btnScrew = engine::Ref<engine::Button>(
      ToolButton(hud, "Screw Button", -kToolButtonX, SpriteKind::ScrewIcon, &screwCount, [gm] { gm->ScrewButton(); }));
  gm->btnBomb = engine::Ref<engine::Button>(
      ToolButton(hud, "Bomb Button", kToolButtonX, SpriteKind::BombIcon, &bombCount, [gm] { gm->BombButton(); }));
  gm->ScrewToolText = engine::Ref<engine::Text>(screwCount);
  gm->bombToolText = engine::Ref<engine::Text>(bombCount);
  return hud;
}

Node* ToolBanner(Node* parent, const std::string& name, const std::string& hint) {
  Node* banner =
      ui_factory::Picture(parent, name, {kTop, {0, -170}, {900, 150}}, SpriteKind::RoundedRect, kBanner, 40)->GetNode();
  banner->GetComponent<engine::Image>()->raycastTarget = false;
  ui_factory::Label(banner, "Hint", {{0.5f, 0.5f}, {0, 0}, {860, 150}}, hint, 50, kWhite);
  banner->SetActive(false);
  return banner;
}

// Shown while a tool is armed. Only the cancel button takes the pointer: every other tap must
// reach the board.
Node* BuildToolOverlay(Node* parent, GameManager* gm) {
  Node* pop = ui_factory::FullRect(parent, "ToolPop");
  gm->screwBar = engine::Ref<Node>(ToolBanner(pop, "ScrewBar", "Tap a bolt to remove it"));
  gm->bombBar = engine::Ref<Node>(ToolBanner(pop, "BombBar", "Tap a plank to blast its bolts"));
  // Off the board, between the tool buttons: a cancel button on the board would take taps meant
  // for the pieces under it.
  ui_factory::PushButton(pop, "Cancel Button", {kBottom, {0, 170}, {340, 120}}, SpriteKind::RoundedRect,
                         Color::FromRgb(0xd0574b), "CANCEL", [gm] { gm->OnClickCancelTool(); })
      ->GetNode()
      ->AddComponent<engine::InsetLift>();
  pop->SetActive(false);
  return pop;
}

void BuildScreens(Node* gmNode, GameManager* gm) {
  gm->WinPanel = engine::Ref<Node>(WinPanelLayout::Build(gmNode)->GetNode());

  gm->LosePanel = engine::Ref<Node>(TimeoutPanelLayout::Build(gmNode)->GetNode());

  gm->SettingsPanel = engine::Ref<Node>(SettingPanelLayout::Build(gmNode)->GetNode());

  gm->DailyPanel = engine::Ref<Node>(DailyRewardsLayout::Build(gmNode)->GetNode());

  gm->screwShopPanel = engine::Ref<Node>(ToolShopLayout::BuildScrewShop(gmNode)->GetNode());
  gm->bombShopPanel = engine::Ref<Node>(ToolShopLayout::BuildBombShop(gmNode)->GetNode());
}

// Last on the game canvas, over every screen and under the coin bar: the win's confetti keeps
// flying over the win screen's backdrop. A plain node, so it takes no taps.
Node* BuildCelebrationLayer(Node* canvas) {
  Node* layer = Node::Create("Celebration", canvas);
  layer->AddComponent<engine::WorldOverlay>();
  return layer;
}

// Over every screen, so the ring shows on a dialog's buttons as on the board.
void BuildKeyboardFocus(Node* topCanvas) {
  auto* focus = topCanvas->AddComponent<KeyboardFocus>();
  engine::Image* ring = ui_factory::Decoration(topCanvas, "FocusRing", ui_factory::Centred(0, 0, {100, 100}),
                                               SpriteKind::Halo, Color{1.0f, 0.86f, 0.25f, 1});
  ring->GetNode()->SetActive(false);
  focus->ring = engine::Ref<Node>(ring->GetNode());
}

// While a board from the editor is tried: the way back to it, over every screen, below the end
// screens' buttons and between the tool buttons.
void BuildTrialReturn(Node* topCanvas) {
  auto* trial = topCanvas->AddComponent<TrialReturn>();
  ui_factory::PushButton(topCanvas, "Back To Editor", {kBottom, {0, 60}, {360, 90}}, SpriteKind::RoundedRect,
                         Color::FromRgb(0x3f7fc1), "BACK TO EDITOR", [trial] { trial->OnClickBack(); });
}

Node* BuildCanvas(const std::string& name, int order) {
  Node* node = Node::Create(name);
  node->SetLayer(Layers::kUi);
  node->AddComponent<engine::Canvas>()->SetSortingOrder(order);
  return node;
}

}  // namespace

void GameScene::Build() {
  // The controller wakes (and loads the level) only once every reference is wired.
  engine::Engine::LifecycleBatch batch;
  BuildCamera();
  BuildBoard();
  Node* guide = BuildGuide();
  Node* canvas = BuildCanvas("Canvas", 0);
  Node* topCanvas = BuildCanvas("TopCanvas", 10);

  Node* gmNode = ui_factory::FullRect(canvas, "GameManager");
  auto* gm = gmNode->AddComponent<GameManager>();
  gm->targetTime = kStartingTime;
  gm->WinVfx = "Effects/Confetti";
  gm->bombVfx = "Effects/Blast";
  gm->toolGuide = engine::Ref<Node>(guide);
  gm->lightMat = engine::Material::CreateHighlight();
  gm->spriteMat = engine::Material::DefaultSprite();
  gm->GamePanel = engine::Ref<Node>(BuildHud(gmNode, gm));
  BuildScreens(gmNode, gm);
  gm->toolPop = engine::Ref<Node>(BuildToolOverlay(canvas, gm));
  // After the controller on its node, so that the hints start once the level's own start (the
  // daily gift, the planks) is done.
  gm->pieceHint = engine::Ref<Node>(PieceHintLayout::Build(canvas, gmNode->AddComponent<PieceHints>()));
  gm->celebrationLayer = engine::Ref<Node>(BuildCelebrationLayer(canvas));
  // Above every screen: the screens that pay or charge coins show it.
  gm->coinBar = engine::Ref<CoinBar>(BuildCoinBar(topCanvas));
  BuildKeyboardFocus(topCanvas);
  if (EditorSession::Current().InTrial()) BuildTrialReturn(topCanvas);
}
