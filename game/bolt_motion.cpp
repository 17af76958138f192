#include "game/bolt_motion.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/level_builder.h"

using engine::Node;
using engine::Vec3;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// A half turn: the head's slot looks the same before and after, so a motion cut short anywhere
// still leaves the picture as it was.
constexpr float kTurnDegrees = 180.0f;
constexpr float kArcHeight = 0.35f;  // world units per unit of flight, at most kMaxArc
constexpr float kMaxArc = 1.2f;
constexpr float kFlightSwell = 0.25f;  // the head comes towards the player on its way
constexpr float kPuffSize = 1.6f;
constexpr unsigned kDustColour = 0xb89c70;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// Plays `frame(t)` for t from 0 to 1 over `seconds` on the unscaled clock, tied to `target`, and
// `done` at the end (or when finished early).
void Play(const engine::Object* target, float seconds, std::function<void(float)> frame, std::function<void()> done) {
  engine::Tweens::Value(0.0f, 1.0f, seconds, std::move(frame))
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(target)
      .OnComplete(std::move(done));
}

void Rest(Node* head) {
  head->SetLocalPosition({0, 0, 0});
  head->SetLocalEulerAngles({0, 0, 0});
  head->SetLocalScale({1, 1, 1});
}
}  // namespace

void BoltMotion::Finish(Node* head) {
  if (head) engine::Tweens::Kill(head, true);
}

void BoltMotion::Lift(Node* head, float tiltDegrees) {
  if (!head) return;
  Finish(head);
  Play(
      head, kLiftSeconds,
      [head, tiltDegrees](float t) {
        head->SetLocalEulerAngles({-tiltDegrees * (1 - EaseOut(t)), 0, 0});
      },
      [head] { Rest(head); });
}

void BoltMotion::Place(Node* head, Vec3 fromWorld) {
  if (!head || !head->Parent()) return;
  Finish(head);
  Node* bolt = head->Parent();
  const Vec3 local = bolt->InverseTransformPoint(fromWorld);
  const Vec3 start{local.x, local.y, 0};
  const float arc = std::min(kMaxArc, kArcHeight * std::hypot(start.x, start.y));
  Play(
      head, kPlaceSeconds,
      [head, start, arc](float t) {
        const float k = 1 - EaseOut(t);
        const float bump = std::sin(kPi * t);
        head->SetLocalPosition({start.x * k, start.y * k + arc * bump, 0});
        head->SetLocalEulerAngles({0, 0, -kTurnDegrees * k});
        const float swell = 1 + kFlightSwell * bump;
        head->SetLocalScale({swell, swell, 1});
      },
      [head, bolt] {
        Rest(head);
        Puff(bolt->Position());
      });
}

void BoltMotion::Puff(Vec3 at) {
  Node* puff = Node::Create("Dust");
  puff->SetPosition(at);
  auto* cloud = puff->AddComponent<engine::SpriteRenderer>();
  cloud->sprite.kind = engine::SpriteKind::Puff;
  cloud->sprite.size = {kPuffSize, kPuffSize};
  cloud->sortingOrder = LevelBuilder::kBoltSortingOrder - 1;
  cloud->color = engine::Color::FromRgb(kDustColour, 0);
  Play(
      puff, kPuffSeconds,
      [puff, cloud](float t) {
        const float grow = 0.5f + 0.8f * EaseOut(t);
        puff->SetLocalScale({grow, grow, 1});
        cloud->color.a = 0.8f * std::sin(kPi * std::sqrt(t));
      },
      [puff] { Node::Destroy(puff); });
}

void BoltMotion::FlyOff(const Node& head) {
  Node* copy = Node::Instantiate(head);
  copy->SetPosition(head.Position());
  copy->SetLocalEulerAngles({0, 0, 0});
  auto* picture = copy->GetComponent<engine::SpriteRenderer>();
  const Vec3 from = copy->Position();
  Play(
      copy, kFlyOffSeconds,
      [copy, picture, from](float t) {
        // Out of the board (growing), then up and away to the side.
        const float grow = 1 + 0.6f * EaseOut(t);
        copy->SetLocalScale({grow, grow, 1});
        copy->SetLocalEulerAngles({0, 0, 3 * kTurnDegrees * t});
        copy->SetPosition({from.x + 1.5f * t * t, from.y + 3.0f * t * t, from.z});
        if (picture) picture->color.a = 1 - t * t;
      },
      [copy] { Node::Destroy(copy); });
}
