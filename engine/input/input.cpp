/*
 * Forwards the static input calls to the InputSystem of the current engine. Queries read the state
 * that its last BeginFrame settled, and the feeding calls pack their arguments into an InputEvent
 * and queue it. Feeding therefore changes nothing that a query returns until the next frame
 * begins.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

// Looked up afresh on each call, so no pointer outlives its engine. The result can be null, which
// is why callers test it.
InputSystem* System() { return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr; }

void Feed(InputEvent event) {
  if (InputSystem* system = System()) system->Enqueue(std::move(event));
}

InputEvent MouseEvent(InputEvent::Kind kind, bool down, Vec2 position) {
  InputEvent e;
  e.kind = kind;
  e.down = down;
  e.position = position;
  return e;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = System();
  return button == 0 && s && s->PrimaryDown();
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = System();
  return button == 0 && s && s->PrimaryHeld();
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = System();
  return button == 0 && s && s->PrimaryUp();
}

Vec2 Input::MousePosition() {
  const InputSystem* s = System();
  return s ? s->PointerPosition() : Vec2{};
}

int Input::TouchCount() {
  const InputSystem* s = System();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = System();
  // A bad index gives a default Touch with finger 0 and phase Began, which looks like a real one,
  // so callers check TouchCount first.
  if (!s || index < 0 || index >= TouchCount()) return Touch{};
  return s->Touches()[index];
}

// Leaves out untouched when it returns false. A finger lifted this frame is still found, with
// phase Ended.
bool Input::FindTouch(int fingerId, Touch& out) {
  const InputSystem* s = System();
  if (!s) return false;
  for (const Touch& t : s->Touches()) {
    if (t.fingerId != fingerId) continue;
    out = t;
    return true;
  }
  return false;
}

const std::string& Input::InputString() {
  // Static because a reference to it is returned. The other reference points at the system's own
  // buffer, which the next BeginFrame clears, so copy the text to keep it.
  static const std::string kNone;
  const InputSystem* s = System();
  return s ? s->TextThisFrame() : kNone;
}

bool Input::GetKeyDown(Key key) {
  const InputSystem* s = System();
  return s && s->KeyDown(key);
}

void Input::FeedMouseButton(bool down, Vec2 position) {
  Feed(MouseEvent(InputEvent::Kind::MouseButton, down, position));
}

// The down value is a filler, as a move does not read it.
void Input::FeedMouseMove(Vec2 position) { Feed(MouseEvent(InputEvent::Kind::MouseMove, false, position)); }

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.fingerId = fingerId;
  e.phase = phase;
  e.position = position;
  Feed(std::move(e));
}

void Input::FeedText(const std::string& utf8) {
  InputEvent e;
  e.kind = InputEvent::Kind::Text;
  e.text = utf8;
  Feed(std::move(e));
}

void Input::FeedKey(Key key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  Feed(std::move(e));
}

void Input::ScriptTap(Vec2 screenPosition) {
  // The one-edge-per-frame rule of the queue moves the release into the frame after the press.
  FeedMouseButton(true, screenPosition);
  FeedMouseButton(false, screenPosition);
}

}  // namespace engine
