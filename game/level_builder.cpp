#include "game/level_builder.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/compound_collider2d.h"
#include "game/plank_shape_builder.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/bolt_hold.h"
#include "game/plank_palette.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// Bolts and holes share one depth so that a bolt put into a hole takes the hole's position in
// all three coordinates and still matches the fastening points of the planks; planks lie nearer
// the viewer, higher ones nearer still, so a ray meets the top plank first.
constexpr float kPieceDepth = 0;
constexpr float kPlankDepth = -0.5f;
constexpr float kPlankDepthPerOrder = -0.01f;

constexpr float kHoleTapRadius = 0.45f;
constexpr float kPlankFriction = 0.4f;
constexpr float kPlankAngularDamping = 5.0f;

engine::SpriteRenderer* AddSprite(Node* node, engine::SpriteKind kind, Vec2 size, int order) {
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  sprite->sprite.kind = kind;
  sprite->sprite.size = size;
  sprite->sortingOrder = order;
  return sprite;
}

Node* Child(Node* parent, const std::string& name, Vec3 localPosition = {0, 0, 0}) {
  Node* node = Node::Create(name, parent);
  node->SetLocalPosition(localPosition);
  node->SetLayer(parent->Layer());
  return node;
}

// A marker drawn over its piece, hidden until the piece's rules show it.
Node* Marker(Node* piece, const std::string& name, engine::SpriteKind kind, Vec2 offset, float size, int order,
             bool shown) {
  Node* marker = Child(piece, name, {offset.x, offset.y, 0});
  AddSprite(marker, kind, {size, size}, order);
  marker->SetActive(shown);
  return marker;
}

}  // namespace

void LevelBuilder::RegisterTemplateReader() {
  engine::Resources::RegisterTemplateReader(
      "Levels/", ".json", [](const std::string& file, const std::string& text) -> engine::Resources::TemplateBuilder {
        std::string error;
        std::optional<LevelTemplate> level = LevelTemplate::Parse(text, file, error);
        if (!level) {
          engine::Log::Error(error);
          return {};
        }
        return [parsed = *level](Node* parent) { return Build(parsed, parent); };
      });
}

Node* LevelBuilder::Build(const LevelTemplate& level, Node* parent) {
  engine::Engine::LifecycleBatch batch;
  Node* root = Node::Create(level.name.empty() ? "Level" : level.name, parent);
  for (size_t i = 0; i < level.holes.size(); ++i) BuildHole(level.holes[i], static_cast<int>(i), root);
  const std::vector<engine::Color> colors = PlankPalette::Separate(level.planks);
  for (size_t i = 0; i < level.planks.size(); ++i) {
    LevelTemplate::Plank plank = level.planks[i];
    plank.color = colors[i];
    BuildPlank(plank, static_cast<int>(i), root);
  }
  for (size_t i = 0; i < level.bolts.size(); ++i) BuildBolt(level.bolts[i], static_cast<int>(i), root);
  for (size_t i = 0; i < level.keys.size(); ++i) BuildKey(level.keys[i], static_cast<int>(i), root);
  for (size_t i = 0; i < level.walls.size(); ++i) BuildWall(level.walls[i], static_cast<int>(i), root);
  return root;
}

void LevelBuilder::BuildPlank(const LevelTemplate::Plank& plank, int index, Node* level) {
  const Vec2 axis = plank.end - plank.start;
  const float length = axis.Length();
  const Vec2 centre = (plank.start + plank.end) * 0.5f;
  const float angle = length > 0 ? std::atan2(axis.y, axis.x) / engine::kDegToRad : 0.0f;

  Node* node = Node::Create("Plank " + std::to_string(index), level);
  node->SetLayer(plank.layer);
  node->SetLocalPosition({centre.x, centre.y, kPlankDepth + kPlankDepthPerOrder * plank.order});
  node->SetLocalEulerAngles({0, 0, angle});

  // Hole centres along the plank's own x axis, measured from its centre.
  std::vector<float> along;
  std::vector<Vec2> localHoles;
  const Vec2 dir = length > 0 ? axis * (1.0f / length) : Vec2{1, 0};
  for (Vec2 hole : plank.holes) {
    const Vec2 d = hole - centre;
    const float x = d.x * dir.x + d.y * dir.y;
    along.push_back(x);
    localHoles.push_back({x, 0});
  }
  const engine::PlankShape shape = PlankShapeBuilder::Build(length, along);

  auto* body = node->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
  body->SetAngularDamping(kPlankAngularDamping);
  // A plank hanging on one bolt falls asleep a few degrees off its rest: it may sleep only while
  // two bolts hold it still.
  body->SetSupportsToSleep(2);
  auto* collider = node->AddComponent<engine::CompoundCollider2D>();
  collider->SetPieces(shape.pieces);
  collider->SetFriction(kPlankFriction);
  node->AddComponent<engine::SortingGroup>()->sortingOrder = plank.order;

  Node* wood = Child(node, "Wood");
  // Only the picture: off the plank layers, so that the fastening points below are the plank's
  // only children on layer 7 or above, which is what the bomb matches bolts against.
  wood->SetLayer(0);
  engine::SpriteRenderer* sprite =
      AddSprite(wood, engine::SpriteKind::Plank, {length + LevelTemplate::kPlankWidth, LevelTemplate::kPlankWidth}, 0);
  sprite->sprite.holes = localHoles;
  sprite->sprite.holeRadius = PlankShapeBuilder::kHoleRadius;
  sprite->sprite.seed = static_cast<unsigned>(index * 7919 + plank.layer);
  sprite->sprite.variant = plank.layer;
  sprite->color = plank.color;

  // Fastening points sit at the depth of the bolts so the bomb can match them in three
  // coordinates.
  for (size_t i = 0; i < localHoles.size(); ++i) {
    Node* point = Node::Create("Point " + std::to_string(i), node);
    point->SetLayer(kFasteningLayer);
    point->SetLocalPosition({localHoles[i].x, 0, kPieceDepth - node->LocalPosition().z});
  }
  Bar* bar = node->AddComponent<Bar>();
  bar->index = index;
  bar->halfLength = length / 2;
}

void LevelBuilder::BuildBolt(const LevelTemplate::Bolt& bolt, int index, Node* level) {
  Node* node = Node::Create("Bolt " + std::to_string(index), level);
  node->SetLayer(kBoltLayer);
  node->SetLocalPosition({bolt.at.x, bolt.at.y, kPieceDepth});
  auto* collider = node->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(LevelTemplate::kBoltRadius);
  // Any friction jams a plank that swings on a single bolt.
  collider->SetFriction(0);
  // A bolt touches only the planks it passes through; every other plank falls or swings past it.
  collider->SetContactFilter(BoltHold::Filter);
  Node* head = Child(node, "Head");
  AddSprite(head, engine::SpriteKind::Bolt, {0.9f, 0.9f}, kBoltSortingOrder)->sprite.seed =
      static_cast<unsigned>(index);
  Marker(node, "Lock", engine::SpriteKind::LockMarker, {0.28f, -0.28f}, 0.55f, kBoltSortingOrder + 1, false);
  auto* component = node->AddComponent<Bolt>();
  component->Locked = bolt.locked;
  // The planks are built before the bolts, so each bolt finds the ones it starts in.
  node->AddComponent<BoltHold>()->Refresh();
}

void LevelBuilder::BuildHole(const LevelTemplate::Hole& hole, int index, Node* level) {
  Node* node = Node::Create("Hole " + std::to_string(index), level);
  node->SetLayer(kHoleLayer);
  node->SetLocalPosition({hole.at.x, hole.at.y, kPieceDepth});
  auto* sensor = node->AddComponent<engine::CircleCollider2D>();
  sensor->SetRadius(kHoleTapRadius);
  sensor->SetTrigger(true);
  Node* art = Child(node, "Art");
  AddSprite(art, engine::SpriteKind::BoardHole, {1.0f, 1.0f}, kHoleSortingOrder);
  Marker(node, "Lock", engine::SpriteKind::LockMarker, {0, 0}, 0.6f, kHoleSortingOrder + 1, false);
  Marker(node, "Reward", engine::SpriteKind::RewardMarker, {0, 0}, 0.75f, kHoleSortingOrder + 2, hole.reward);
  auto* component = node->AddComponent<BoardHole>();
  component->Locked = hole.locked;
  component->Reward = hole.reward;
}

void LevelBuilder::BuildKey(const LevelTemplate::Key& key, int index, Node* level) {
  Node* node = Node::Create("Key " + std::to_string(index), level);
  node->SetTag("Key");
  node->SetLocalPosition({key.at.x, key.at.y, kPieceDepth});
  auto* trigger = node->AddComponent<engine::CircleCollider2D>();
  trigger->SetRadius(kKeyRadius);
  trigger->SetTrigger(true);
  AddSprite(node, engine::SpriteKind::Key, {1.0f, 1.0f}, kHoleSortingOrder + 5);
}

void LevelBuilder::BuildWall(const LevelTemplate::Wall& wall, int index, Node* level) {
  Node* node = Node::Create("Wall " + std::to_string(index), level);
  node->SetTag("Wall");
  node->SetLocalPosition({wall.at.x, wall.at.y, kPieceDepth});
  auto* trigger = node->AddComponent<engine::BoxCollider2D>();
  trigger->SetSize(wall.size);
  trigger->SetTrigger(true);
}
