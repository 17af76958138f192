#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody2D;
}

class Bar;
class BoardHole;

// Which of the board's holes a piece covers now (the hole rule's cover test), kept up to date
// frame by frame without testing every hole every frame. All holes are tested when it starts and
// again after the physics world's placement changed (a collider came or went, game code moved a
// bolt or a plank); otherwise only planks can have moved, and only while awake, so only the holes
// a plank awake now or at the last update could reach, where it is now or was then, are tested
// again. A board at rest costs no test at all.
class CoveredHoles {
 public:
  void Start(const std::vector<engine::Ref<BoardHole>>& holes, const std::vector<engine::Ref<Bar>>& bars);
  void Update();
  bool Covered(size_t hole) const { return hole < covered_.size() && covered_[hole]; }
  // Cover tests the last Start or Update made.
  int TestsMade() const { return tests_; }

 private:
  struct Plank {
    engine::Ref<engine::Rigidbody2D> body;
    // The farthest its shapes reach from the body's origin, plus a hole's cover radius: a hole
    // farther than this from the origin cannot be covered by it, however it is turned.
    float reach = 0;
    bool wasAwake = false;
    std::vector<size_t> near;  // holes within reach at the last update
  };

  void TestAll();
  void Test(size_t hole);
  // The holes within the plank's reach where it is now.
  void FindNear(const Plank& plank, std::vector<size_t>& out) const;
  static float ReachOf(const Bar& bar, const engine::Rigidbody2D& body);

  std::vector<engine::Ref<BoardHole>> holes_;
  std::vector<engine::Vec2> holeAt_;
  std::vector<bool> covered_;
  std::vector<Plank> planks_;
  std::vector<bool> marked_;
  unsigned long long placement_ = 0;
  int tests_ = 0;
};
