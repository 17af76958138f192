#pragma once

namespace engine {

class Collider2D;

// Implemented by components that want to hear when a collider of their node (or of the body
// their node carries) starts touching a trigger, or when their trigger starts touching a
// collider. Delivered after the physics step, once per pair of colliders however many of their
// pieces touch.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace engine
