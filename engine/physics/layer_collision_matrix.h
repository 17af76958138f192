#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Which pairs of the 32 node layers collide; every pair does until told otherwise.
class LayerCollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerCollisionMatrix();

  // Layers out of range always collide.
  bool Collides(int a, int b) const;
  // Returns true when the setting changed; a layer out of range changes nothing.
  bool SetIgnore(int a, int b, bool ignore);

 private:
  static bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
  std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace engine
