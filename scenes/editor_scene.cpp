#include "scenes/editor_scene.h"

#include <cctype>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/editor_board.h"
#include "scenes/game_scene.h"
#include "scenes/ui_factory.h"
#include "screens/editor_panel.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;
using engine::Vec2;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kBar = Color::FromRgb(0x3e2616);
const Color kWood = Color::FromRgb(0x8a5a36);
const Color kGo = Color::FromRgb(0x5aa845);
const Color kBlue = Color::FromRgb(0x3f7fc1);
const Color kRed = Color::FromRgb(0xd0574b);
const Color kPoint = Color::FromRgb(0x3e2616, 0.6f);
const Color kKeyPoint = Color::FromRgb(0x3e2616, 0.3f);

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};

void BuildCamera() {
  Node* node = Node::Create("Main Camera");
  node->SetTag("MainCamera");
  node->SetPosition({0, 0.5f, -10});
  auto* camera = node->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::FromRgb(0x6fa8c9);
  camera->orthographicSize = EditorScene::kViewHalfHeight;
}

engine::SpriteRenderer* WorldSprite(Node* node, SpriteKind kind, Vec2 size, Color color, int order) {
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  sprite->sprite.kind = kind;
  sprite->sprite.size = size;
  sprite->color = color;
  sprite->sortingOrder = order;
  return sprite;
}

// The board as the game scene has it, and the lattice's points over it.
void BuildBoard() {
  Node* backdrop = Node::Create("Backdrop");
  backdrop->SetPosition({0, 0.5f, 2});
  WorldSprite(backdrop, SpriteKind::Backdrop, {18.0f, 28.0f}, kWhite, -10)->sortingLayerName = "Background";
  Node* board = Node::Create("Board");
  board->SetPosition({0, 0.5f, 1});
  WorldSprite(board, SpriteKind::Board, {10.2f, 14.6f}, Color::FromRgb(GameScene::kBoardTint), 0)->sortingLayerName =
      "Background";
  Node* lattice = Node::Create("Lattice");
  for (int row = EditorBoard::kLowestRow; row < EditorBoard::kRows; ++row)
    for (int column = 0; column < EditorBoard::kColumns; ++column) {
      const Vec2 at = EditorBoard::Point({column, row});
      Node* point = Node::Create("Point", lattice);
      point->SetPosition({at.x, at.y, 0.5f});
      // The row below the holes takes keys only.
      // Over the board's own art, under the holes the level draws.
      WorldSprite(point, SpriteKind::Circle, {0.24f, 0.24f}, row < 0 ? kKeyPoint : kPoint, 5)->sortingLayerName =
          "Background";
    }
}

Node* Mark(const std::string& name, Color color) {
  Node* mark = Node::Create(name);
  WorldSprite(mark, SpriteKind::Halo, {1.5f, 1.5f}, color, 950);
  mark->SetActive(false);
  return mark;
}

engine::Button* Button(Node* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, Color color,
                       const std::string& caption, std::function<void()> onClick) {
  return ui_factory::PushButton(parent, name, {anchor, at, size}, SpriteKind::Button, color, caption,
                                std::move(onClick));
}

void BuildTopBar(Node* canvas, EditorPanel* panel) {
  ui_factory::Decoration(canvas, "TopBar", {kTop, {0, -165}, {1080, 330}}, SpriteKind::Rect,
                         Color::FromRgb(0x24425a, 0.55f));
  const char* names[] = {"Exit", "Undo", "Redo", "Save", "Share"};
  const std::function<void()> actions[] = {[panel] { panel->OnExit(); }, [panel] { panel->OnUndo(); },
                                           [panel] { panel->OnRedo(); }, [panel] { panel->OnSave(); },
                                           [panel] { panel->OnShare(); }};
  const Color colors[] = {kRed, kWood, kWood, kBlue, kGo};
  for (int i = 0; i < 5; ++i) {
    std::string caption = names[i];
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Button(canvas, std::string(names[i]) + " Button", kTop, {-432.0f + 216.0f * static_cast<float>(i), -65}, {200, 100},
           colors[i], caption, actions[i]);
  }
  panel->message =
      engine::Ref<engine::Text>(ui_factory::Label(canvas, "Message", {kTop, {0, -276}, {1040, 108}}, "", 32, kWhite));
}

void BuildPlankTools(Node* canvas, EditorPanel* panel) {
  Node* tools = ui_factory::Rect(canvas, "PlankTools", {kTop, {0, -175}, {1080, 100}});
  struct Entry {
    const char* name;
    const char* caption;
    std::function<void()> action;
  };
  const Entry entries[] = {
      {"Turn", "TURN", [panel] { panel->OnRotate(); }},      {"Shorter", "-", [panel] { panel->OnShorter(); }},
      {"Longer", "+", [panel] { panel->OnLonger(); }},       {"LayerDown", "LAYER-", [panel] { panel->OnLayer(-1); }},
      {"LayerUp", "LAYER+", [panel] { panel->OnLayer(1); }}, {"Move", "MOVE", [panel] { panel->OnMove(); }},
      {"Delete", "DEL", [panel] { panel->OnDelete(); }},
  };
  for (int i = 0; i < 7; ++i)
    Button(tools, std::string(entries[i].name) + " Button", {0.5f, 0.5f}, {-450.0f + 150.0f * static_cast<float>(i), 0},
           {140, 90}, i == 6 ? kRed : kWood, entries[i].caption, entries[i].action);
  tools->SetActive(false);
  panel->plankTools = engine::Ref<Node>(tools);
}

void BuildBottomBar(Node* canvas, EditorPanel* panel) {
  ui_factory::Decoration(canvas, "BottomBar", {kBottom, {0, 165}, {1080, 330}}, SpriteKind::Rect,
                         Color::FromRgb(0x24425a, 0.55f));
  const char* captions[] = {"PLANK", "BOLT", "HOLE", "LOCK", "KEY", "REWARD"};
  const char* names[] = {"Plank", "Bolt", "Hole", "Lock", "Key", "Reward"};
  for (int i = 0; i < 6; ++i) {
    const auto tool = static_cast<EditorPanel::Tool>(i);
    engine::Button* button =
        Button(canvas, std::string(names[i]) + " Tool", kBottom, {-450.0f + 180.0f * static_cast<float>(i), 255},
               {170, 100}, kWood, captions[i], [panel, tool] { panel->ChooseTool(tool); });
    panel->toolFaces.push_back(engine::Ref<engine::Image>(button->GetNode()->GetComponent<engine::Image>()));
  }
  panel->layerText = engine::Ref<engine::Text>(
      ui_factory::Label(canvas, "Layer", {kBottom, {-420, 140}, {220, 80}}, "LAYER 9", 40, kWhite));
  Button(canvas, "Check Button", kBottom, {-150, 140}, {300, 100}, kBlue, "CHECK", [panel] { panel->OnCheck(); });
  Button(canvas, "Test Button", kBottom, {210, 140}, {300, 100}, kGo, "TEST", [panel] { panel->OnTest(); });
  panel->verdict =
      engine::Ref<engine::Text>(ui_factory::Label(canvas, "Verdict", {kBottom, {0, 45}, {1040, 90}}, "", 36, kWhite));
}

}  // namespace

void EditorScene::Build() {
  engine::Engine::LifecycleBatch batch;
  BuildCamera();
  BuildBoard();
  Node* boardRoot = Node::Create("EditedLevel");
  Node* canvas = Node::Create("Canvas");
  canvas->SetLayer(5);
  canvas->AddComponent<engine::Canvas>();
  auto* panel = ui_factory::FullRect(canvas, "Editor")->AddComponent<EditorPanel>();
  panel->boardRoot = engine::Ref<Node>(boardRoot);
  panel->errorMark = engine::Ref<Node>(Mark("ErrorMark", Color::FromRgb(0xe5484d)));
  panel->selectionMark = engine::Ref<Node>(Mark("SelectionMark", Color{1.0f, 0.86f, 0.25f, 1}));
  BuildTopBar(canvas, panel);
  BuildPlankTools(canvas, panel);
  BuildBottomBar(canvas, panel);
}
