/*
 * Assembles a fixed display scene in code: a camera, a backdrop, a board with holes, planks and
 * bolts, two particle effects and the UI. Build creates the top nodes and hands the world node to
 * Board and Effects, which position their nodes through Place. Positions are relative to the
 * parent, so moving the board carries its holes, planks and bolts along. Place puts its nodes at z
 * 0, so sorting layers and orders decide what covers what.
 */
#include "tools/gallery/gallery_scene.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "tools/gallery/gallery_ui.h"

namespace gallery {
namespace {
using namespace engine;

// Publishes the unscaled clock for the highlight's shimmer, as the game's controller does.
class ShaderClock : public Component {
 public:
  void Update() override { Shader::SetGlobalFloat("_UnscaledTime", static_cast<float>(Time::UnscaledTime())); }
};

constexpr float kPlankWidth = 1.1f;
constexpr float kHoleRadius = 0.34f;
constexpr float kBoltSize = 0.82f;

SpriteRenderer* AddSprite(Node* node, SpriteKind kind, Vec2 size, const std::string& layer = "Default", int order = 0,
                          Color color = Color{}) {
  auto* r = node->AddComponent<SpriteRenderer>();
  r->sprite.kind = kind;
  r->sprite.size = size;
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

Node* Place(const std::string& name, Node* parent, Vec2 at, float angle = 0) {
  Node* n = Node::Create(name, parent);
  n->SetLocalPosition({at.x, at.y, 0});
  n->SetLocalEulerAngles({0, 0, angle});
  return n;
}

// A marker has order 60, above the plank groups at 10 to 15, so no plank hides it.
void BoardHole(Node* board, Vec2 at, SpriteKind marker = SpriteKind::None) {
  Node* hole = Place("Hole", board, at);
  AddSprite(hole, SpriteKind::BoardHole, {0.78f, 0.78f}, "Default", 1);
  if (marker != SpriteKind::None) AddSprite(Place("Marker", hole, {0, 0}), marker, {0.62f, 0.62f}, "Default", 60);
}

Node* Bolt(Node* parent, Vec2 at, int order, int slot = 0) {
  Node* bolt = Place("Bolt", parent, at);
  auto* r = AddSprite(bolt, SpriteKind::Bolt, {kBoltSize, kBoltSize}, "Default", order);
  r->sprite.variant = slot;
  return bolt;
}

// A plank of `length` along its x axis with holes at `holes` (plank units), bolted in the first
// `bolted` of them, drawn as one group at `order`.
SpriteRenderer* Plank(Node* board, Vec2 at, float angle, float length, const std::vector<float>& holes, int order,
                      unsigned rgb, int bolted) {
  Node* plank = Place("Plank", board, at, angle);
  // The group sorts the plank and its bolts as one unit, so the bolts' order of 5 only lifts them
  // above their own plank.
  plank->AddComponent<SortingGroup>()->sortingOrder = 10 + order;
  auto* r = AddSprite(plank, SpriteKind::Plank, {length, kPlankWidth}, "Default", 0, Color::FromRgb(rgb));
  r->sprite.holeRadius = kHoleRadius;
  // Derived from the order, so a plank keeps its seed from one build to the next: order 5 gives
  // 38.
  r->sprite.seed = static_cast<unsigned>(order * 7 + 3);
  for (float x : holes) r->sprite.holes.push_back({x, 0});
  // Stops at whichever runs out first, the bolted count or the holes, so a count that is too large
  // cannot read past the list.
  for (int i = 0; i < bolted && i < static_cast<int>(holes.size()); ++i) Bolt(plank, {holes[i], 0}, 5, i % 2);
  return r;
}

void Board(Node* root) {
  // Shifts all that follows: a hole at (2.2, 3.4) on the board lies at (2.2, 4.6) in the root.
  Node* board = Place("Board", root, {0, 1.2f});
  AddSprite(board, SpriteKind::Board, {9.6f, 10.2f}, "Background", 1);
  // Holes of the board: under the planks and free ones, one locked and one behind a video.
  for (Vec2 p : std::vector<Vec2>{{-2.2f, 3.4f}, {2.2f, 3.4f}, {-2.8f, -0.6f}, {0.2f, 1.13f}, {-3.0f, 1.9f}})
    BoardHole(board, p);
  BoardHole(board, {3.3f, -3.6f}, SpriteKind::LockMarker);
  BoardHole(board, {-3.3f, -3.6f}, SpriteKind::RewardMarker);
  BoardHole(board, {0.0f, -3.6f});
  // The topmost plank wears the highlight, as the bomb guide shows it.
  Plank(board, {0, 3.4f}, 0, 5.5f, {-2.2f, 2.2f}, 5, 0xf2a65a, 2)->material = Material::CreateHighlight();
  Plank(board, {-1.3f, 0.25f}, 30, 4.0f, {-1.5f, 1.5f}, 2, 0x7fc8a9, 1);
  // The quarter turn lays the plank's x along the board's y: its holes fall at y -1.0, 0.6 and
  // 2.2, and the last stays unbolted.
  Plank(board, {2.4f, 0.6f}, 90, 4.2f, {-1.6f, 0.0f, 1.6f}, 3, 0xe86a5e, 2);
  Plank(board, {-3.0f, -1.4f}, 90, 3.4f, {-1.2f, 1.2f}, 0, 0x86b6f2, 1);
  // The picked-up bolt, tilted towards the viewer.
  Node* picked = Bolt(board, {-3.0f, 1.9f}, 40);
  picked->SetLocalEulerAngles({35, 0, 0});
  // The guide hand points at a free hole.
  Node* hand = Place("Hand", board, {0.45f, -4.3f}, 15);
  AddSprite(hand, SpriteKind::Hand, {1.3f, 1.3f}, "Foreground", 5);
  AddSprite(Place("Key", board, {1.8f, -2.2f}, -10), SpriteKind::Key, {0.9f, 0.9f}, "Default", 30);
}

void Effects(Node* root) {
  Node* confetti = Place("Confetti", root, {0, -2.0f});
  auto* c = confetti->AddComponent<ParticleSystem>();
  // The preset comes first, so the fields set after it keep their values whatever it writes.
  c->UseConfettiPreset();
  c->playOnAwake = true;
  c->sortingLayerName = "UI";
  Node* puff = Place("Blast", root, {2.4f, -1.5f});
  auto* p = puff->AddComponent<ParticleSystem>();
  p->UseBlastPuffPreset();
  p->playOnAwake = true;
  p->sortingOrder = 50;
}

}  // namespace

void GalleryScene::Build() {
  // Lives until Build returns, so it also spans the nodes made by Board, Effects and GalleryUi.
  Engine::LifecycleBatch batch;
  Node* cameraNode = Node::Create("Main Camera");
  cameraNode->SetTag("MainCamera");
  cameraNode->SetLocalPosition({0, 0, -10});
  cameraNode->AddComponent<Camera>();
  cameraNode->AddComponent<ShaderClock>();
  Node* world = Node::Create("World");
  AddSprite(Place("Backdrop", world, {0, 0}), SpriteKind::Backdrop, {10.8f, 19.2f}, "Background", 0);
  Board(world);
  Effects(world);
  GalleryUi::Build();
}

}  // namespace gallery
