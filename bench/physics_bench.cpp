#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/compound_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "game/plank_shape_builder.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"

namespace {

using engine::Node;

constexpr float kStep = 1.0f / 50.0f;
constexpr float kHoleSpacing = 1.5f;
constexpr int kFirstPlankLayer = 9;
constexpr int kPlankLayers = 7;

// A full board: 15 planks with 64 holes between them, held by 40 bolts, on the seven plank
// layers that pass through each other, as a level sets them up.
class Board {
 public:
  explicit Board(bool planksMaySleep) : world_(engine::PhysicsWorld::Of(engine_)) {
    // Visits both orders of each pair, 7 * 6 = 42 calls, and leaves a == b out, so planks on the
    // same layer are not exempted from colliding.
    for (int a = 0; a < kPlankLayers; ++a)
      for (int b = 0; b < kPlankLayers; ++b)
        if (a != b) engine::Physics2D::IgnoreLayerCollision(kFirstPlankLayer + a, kFirstPlankLayer + b, true);
    for (int i = 0; i < 15; ++i) AddPlank(i, planksMaySleep);
  }

  engine::PhysicsWorld& World() { return world_; }
  int Holes() const { return holes_; }
  int Bolts() const { return bolts_; }
  bool AllAsleep() const {
    for (auto* b : bodies_)
      if (b->IsAwake()) return false;
    return true;
  }

 private:
  // Planks 0-10 have four holes, 11-14 five; the first ten hang on three bolts, the rest on two.
  void AddPlank(int index, bool maySleep) {
    const int holeCount = index < 11 ? 4 : 5;
    const float length = kHoleSpacing * (holeCount - 1);
    std::vector<float> xs;
    for (int h = 0; h < holeCount; ++h) xs.push_back(-length / 2 + h * kHoleSpacing);
    const float y = 1.3f * index;
    Node* plank = Node::Create("Plank");
    plank->SetLayer(kFirstPlankLayer + index % kPlankLayers);
    plank->SetPosition({0, y, -0.5f});
    auto* body = plank->AddComponent<engine::Rigidbody2D>();
    body->SetAngularDamping(5);
    body->SetSleepingAllowed(maySleep);
    auto* collider = plank->AddComponent<engine::CompoundCollider2D>();
    collider->SetPieces(PlankShapeBuilder::Build(length, xs).pieces);
    bodies_.push_back(body);
    holes_ += holeCount;
    std::vector<int> bolted = index < 10 ? std::vector<int>{0, 1, holeCount - 1} : std::vector<int>{0, holeCount - 1};
    for (int h : bolted) AddBolt({xs[h], y});
  }

  void AddBolt(engine::Vec2 at) {
    Node* bolt = Node::Create("Bolt");
    bolt->SetLayer(6);
    bolt->SetPosition({at.x, at.y, 0});
    auto* c = bolt->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.43f);
    c->SetFriction(0);
    ++bolts_;
  }

  // Must stay declared before world_, which the constructor obtains from this engine.
  engine::Engine engine_;
  engine::PhysicsWorld& world_;
  std::vector<engine::Rigidbody2D*> bodies_;
  int holes_ = 0;
  int bolts_ = 0;
};

// The one flag both permits sleep and demands it: the board gets 500 steps, 10 simulated seconds,
// to settle, and a run meant to be asleep is skipped if a plank is still awake, since its time
// would be that of an active board.
void StepBoard(benchmark::State& state, bool asleep) {
  Board board(asleep);
  for (int i = 0; i < 500; ++i) board.World().FixedStep(kStep);
  if (asleep && !board.AllAsleep()) {
    state.SkipWithError("the planks did not fall asleep");
    return;
  }
  for (auto _ : state) board.World().FixedStep(kStep);
  state.counters["holes"] = board.Holes();
  state.counters["bolts"] = board.Bolts();
  state.counters["fixtures"] = board.World().FixtureCount();
}

void BM_PhysicsStepPlanksAwake(benchmark::State& state) { StepBoard(state, false); }
void BM_PhysicsStepPlanksAsleep(benchmark::State& state) { StepBoard(state, true); }

// What one tap costs: the hole cover test over every board hole position.
void BM_HoleCoverTests(benchmark::State& state) {
  Board board(false);
  // Bit 6 is the bolts' layer; 0x7f shifted by 9 sets bits 9 to 15, the seven plank layers.
  const int cover = (1 << 6) | (0x7f << kFirstPlankLayer);
  for (auto _ : state) {
    int covered = 0;
    for (int row = 0; row < 15; ++row)
      for (int h = 0; h < 5; ++h)
        covered += engine::Physics2D::OverlapCircle({h * kHoleSpacing - 3, 1.3f * row}, 0.4f, cover) != nullptr;
    benchmark::DoNotOptimize(covered);
  }
}

// What resolving one tap costs: the ray from the board camera through one screen point, here onto
// the wood of a plank midway up the board, between its first two holes.
void BM_ScreenPointRayQuery(benchmark::State& state) {
  Board board(false);
  for (int i = 0; i < 50; ++i) board.World().FixedStep(kStep);
  Node* cameraNode = Node::Create("Camera");
  cameraNode->SetPosition({0, 9.1f, -10});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  const float row = 1.3f * 7;
  const float firstHole = -kHoleSpacing * 1.5f;  // plank 7 has four holes
  // Aims at x = -2.25 + 0.75 = -1.5, which is 0.75 from the bolts in both neighbouring holes and
  // so outside their 0.43 radius.
  const engine::Vec2 tap = camera->WorldToScreenPoint({firstHole + kHoleSpacing / 2, row, 0});
  // Tried once before timing, so that an empty result is reported as an error instead of being
  // measured as a fast query.
  if (engine::Physics2D::GetRayIntersectionAll(*camera, tap).empty()) {
    state.SkipWithError("the tap missed the plank");
    return;
  }
  size_t hits = 0;
  for (auto _ : state) {
    const auto found = engine::Physics2D::GetRayIntersectionAll(*camera, tap);
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}

BENCHMARK(BM_PhysicsStepPlanksAwake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepPlanksAsleep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoleCoverTests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenPointRayQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
