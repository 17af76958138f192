#pragma once
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/input_event.h"

namespace engine {

// Holds the input state behind the Input facade and applies the queued raw events when a frame
// begins. Add it before the EventSystem, which reads this frame's presses in its own BeginFrame.
class InputSystem : public EngineSystem {
 public:
  void BeginFrame() override;

  void Enqueue(InputEvent event);

  bool PrimaryDown() const { return primaryDown_; }
  bool PrimaryHeld() const { return primaryHeld_; }
  bool PrimaryUp() const { return primaryUp_; }
  Vec2 PointerPosition() const { return pointer_; }
  const std::vector<Touch>& Touches() const { return touches_; }
  const std::string& TextThisFrame() const { return text_; }
  bool KeyDown(Key key) const { return keysDown_.count(key) > 0; }

 private:
  bool Apply(const InputEvent& event);  // false: the event belongs to the next frame
  bool ApplyMouseButton(const InputEvent& event);
  bool ApplyTouchBegan(const InputEvent& event);
  bool ApplyTouchMoved(const InputEvent& event);
  bool ApplyTouchEnded(const InputEvent& event);
  void ApplyKey(Key key);
  void AgeTouches();
  Touch* Tracked(int fingerId);
  bool PrimaryEdgeTaken() const { return primaryDown_ || primaryUp_; }

  std::deque<InputEvent> queue_;
  bool primaryDown_ = false;
  bool primaryHeld_ = false;
  bool primaryUp_ = false;
  Vec2 pointer_;
  static constexpr int kNoFinger = -1;
  int primaryFinger_ = kNoFinger;
  std::vector<Touch> touches_;
  std::set<int> ignoredFingers_;
  std::string text_;
  std::set<Key> keysDown_;
};

}  // namespace engine
