#include "scenes/effect_templates.h"

#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"

using engine::Node;

namespace {

engine::ParticleSystem* Burst(Node* node, unsigned seed) {
  auto* particles = node->AddComponent<engine::ParticleSystem>();
  particles->sortingOrder = EffectTemplates::kEffectSortingOrder;
  particles->seed = seed;
  return particles;
}

// Two fountains from the lower corners that meet over the board.
Node* BuildConfetti(Node* parent) {
  Node* root = Node::Create("Confetti", parent);
  // In its parent's units: a world overlay on a canvas gives them the camera's scale.
  root->SetLocalPosition({0, 0, -6});
  for (int side : {-1, 1}) {
    Node* fountain = Node::Create(side < 0 ? "Left" : "Right", root);
    fountain->SetLocalPosition({side * 4.8f, -7.5f, 0});
    engine::ParticleSystem* particles = Burst(fountain, side < 0 ? 11u : 23u);
    particles->UseConfettiPreset();
    particles->directionDegrees = side < 0 ? 70.0f : 110.0f;
    particles->spreadDegrees = 35;
    particles->playOnAwake = true;
    // The win screen pauses the game's clock while the slips are still falling over it.
    particles->useUnscaledTime = true;
  }
  return root;
}

Node* BuildBlast(Node* parent) {
  Node* root = Node::Create("Blast", parent);
  Burst(root, 5u)->UseBlastPuffPreset();
  Node* sparks = Node::Create("Sparks", root);
  engine::ParticleSystem* spark = Burst(sparks, 9u);
  spark->burstCount = 14;
  spark->speedMin = 3;
  spark->speedMax = 7;
  spark->lifetime = 0.45f;
  spark->drag = 2.5f;
  spark->colors = {engine::Color::FromRgb(0xffd36b), engine::Color::FromRgb(0xff8a3d)};
  spark->playOnAwake = true;
  return root;
}

}  // namespace

void EffectTemplates::Register() {
  engine::Resources::RegisterTemplate("Effects/Confetti", &BuildConfetti);
  engine::Resources::RegisterTemplate("Effects/Blast", &BuildBlast);
}
