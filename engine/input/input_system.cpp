#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

void InputSystem::Enqueue(InputEvent event) { queue_.push_back(std::move(event)); }

void InputSystem::BeginFrame() {
  // These must be cleared before the queue is read, because PrimaryEdgeTaken tests them and a
  // leftover press would block the new frame's edges.
  primaryDown_ = primaryUp_ = false;
  text_.clear();
  keysDown_.clear();
  AgeTouches();
  // Events are taken in arrival order up to the first one that would be a second edge of the
  // same pointer in this frame; it and everything after it wait for the next frame.
  while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

void InputSystem::AgeTouches() {
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
      touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

// The pointer goes into touches_, so it must not be kept across a push_back or erase.
Touch* InputSystem::Tracked(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

bool InputSystem::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::MouseButton: return ApplyMouseButton(event);
    case InputEvent::Kind::MouseMove: pointer_ = event.position; return true;
    case InputEvent::Kind::Touch:
      if (event.phase == TouchPhase::Began) return ApplyTouchBegan(event);
      if (event.phase == TouchPhase::Ended) return ApplyTouchEnded(event);
      return ApplyTouchMoved(event);
    case InputEvent::Kind::Text: text_ += event.text; return true;
    case InputEvent::Kind::Key: ApplyKey(event.key); return true;
  }
  return true;
}

bool InputSystem::ApplyMouseButton(const InputEvent& event) {
  // A repeat takes no edge: a mouse press while a finger holds the primary pointer just moves the
  // pointer.
  if (event.down == primaryHeld_) {  // a repeat of the state we already have
    pointer_ = event.position;
    return true;
  }
  // An event that has to wait must return before changing state, because it is applied again from
  // the start next frame.
  if (PrimaryEdgeTaken()) return false;
  pointer_ = event.position;
  primaryHeld_ = event.down;
  (event.down ? primaryDown_ : primaryUp_) = true;
  return true;
}

bool InputSystem::ApplyTouchBegan(const InputEvent& event) {
  if (Touch* existing = Tracked(event.fingerId))
    return existing->phase != TouchPhase::Ended;  // lifted this frame: wait
  const bool anotherDown =
      std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; });
  if (!Input::multiTouchEnabled && anotherDown) {
    ignoredFingers_.insert(event.fingerId);
    return true;
  }
  const bool becomesPrimary = !primaryHeld_;
  if (becomesPrimary) {
    if (PrimaryEdgeTaken()) return false;
    primaryFinger_ = event.fingerId;
    primaryHeld_ = primaryDown_ = true;
    pointer_ = event.position;
  }
  touches_.push_back(Touch{event.fingerId, event.position, {}, TouchPhase::Began});
  return true;
}

bool InputSystem::ApplyTouchMoved(const InputEvent& event) {
  Touch* t = Tracked(event.fingerId);
  if (!t || t->phase == TouchPhase::Ended) return true;
  // Several moves in one frame add up: from x 10 to 14 and then 20 gives 4 + 6 = 10.
  t->deltaPosition = t->deltaPosition + (event.position - t->position);
  t->position = event.position;
  // A finger that landed this frame keeps phase Began even if it also moved, so the game does not
  // miss the landing.
  if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
  if (event.fingerId == primaryFinger_) pointer_ = event.position;
  return true;
}

bool InputSystem::ApplyTouchEnded(const InputEvent& event) {
  if (ignoredFingers_.erase(event.fingerId) > 0) return true;
  Touch* t = Tracked(event.fingerId);
  if (!t || t->phase == TouchPhase::Ended) return true;
  if (t->phase == TouchPhase::Began) return false;  // it shows as pressed for a whole frame first
  const bool wasPrimary = event.fingerId == primaryFinger_;
  if (wasPrimary) {
    if (PrimaryEdgeTaken()) return false;
    primaryFinger_ = kNoFinger;
    primaryHeld_ = false;
    primaryUp_ = true;
    pointer_ = event.position;
  }
  t->deltaPosition = t->deltaPosition + (event.position - t->position);
  t->position = event.position;
  t->phase = TouchPhase::Ended;
  return true;
}

void InputSystem::ApplyKey(Key key) {
  // Repeats within a frame collapse in this set but not in the text: three backspaces leave one
  // entry here and three '\b' there.
  keysDown_.insert(key);
  // Text entry reads one ordered stream, so editing keys go into it where they were pressed.
  if (key == Key::Backspace) text_ += '\b';
  if (key == Key::Enter) text_ += '\n';
}

}  // namespace engine
