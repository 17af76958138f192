#include "harness/tap_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "scenes/game_scene.h"

using engine::Node;

namespace {

constexpr long kFramesPerTap = 2;  // a script tap: pressed in one frame, released in the next
constexpr double kSecondsPerWait = 60;

std::string BoardTap(engine::Vec2 screen) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return "# a press with no camera to see the board through";
  const engine::Vec3 world = camera->ScreenToWorldPoint(screen);
  char line[96];
  std::snprintf(line, sizeof line, "tap %.4f %.4f", world.x, world.y);
  return line;
}

engine::Rect ScreenRect(const Node* widget) {
  const auto* rect = widget->GetComponent<engine::RectTransform>();
  return rect ? rect->WorldRect() : engine::Rect{};
}

}  // namespace

TapRecorder::TapRecorder(std::unique_ptr<std::ostream> out, float frameTime, const std::string& replayCommand)
    : out_(std::move(out)), frameTime_(frameTime) {
  *out_ << "# A recorded session. Replay it with:\n#   " << replayCommand << "\n";
  out_->flush();
}

void TapRecorder::BeginFrame() {
  if (!started_) started_ = engine::Engine::Current().ActiveSceneIndex() == GameScene::kIndex;
  if (!started_) return;
  if (engine::Input::GetMouseButtonDown(0)) Press(engine::Input::MousePosition());
  if (engine::Input::GetMouseButtonUp(0)) Release(engine::Input::MousePosition());
  ++frame_;
}

// The event system has just handled the press: it selected the widget pressed, if any.
void TapRecorder::Press(engine::Vec2 screen) {
  engine::EventSystem* events = engine::EventSystem::Current();
  if (events && events->CurrentSelected()) {
    Node* widget = events->CurrentSelected()->GetNode();
    pressed_ = {widget->Path(), ScreenRect(widget), true};
    return;
  }
  // A press on a picture over the board stops there and does nothing.
  if (events && events->IsPointerOverGameObject()) return;
  Record(BoardTap(screen), frame_);
}

// The event system has just handled the release too, and the click has done its work: it may
// have covered the widget with a screen or taken it away with its scene. Where the widget was
// when pressed is what tells a click from a press dragged off it.
void TapRecorder::Release(engine::Vec2 screen) {
  const PressedWidget widget = pressed_;
  pressed_ = {};
  if (widget.active && widget.rect.Contains(screen)) Record("tapui " + widget.path, frame_ - 1);
}

void TapRecorder::Record(const std::string& command, long pressFrame) {
  WriteWait(pressFrame - replayed_);
  *out_ << command << "\n";
  out_->flush();
  replayed_ = std::max(replayed_, pressFrame) + kFramesPerTap;
}

void TapRecorder::Finish() {
  WriteWait(frame_ - replayed_);
  replayed_ = std::max(replayed_, frame_);
}

// The script runs ceil(S / frame time) frames for "wait S"; S is rounded down to the tenth of a
// millisecond so that the count comes out as exactly `frames`. A line covers at most a minute,
// which keeps a long idle stretch well inside what a script line may ask.
void TapRecorder::WriteWait(long frames) {
  const long perLine = std::max(1L, static_cast<long>(kSecondsPerWait / frameTime_));
  for (; frames > 0; frames -= perLine) {
    const long n = std::min(frames, perLine);
    const double seconds = std::floor(static_cast<double>(n) * frameTime_ * 1e4) / 1e4;
    char line[48];
    std::snprintf(line, sizeof line, "wait %.4f", seconds);
    *out_ << line << "\n";
  }
  out_->flush();
}
