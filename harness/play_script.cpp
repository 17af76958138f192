#include "harness/play_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/bar.h"
#include "game/game_manager.h"

using engine::Node;

namespace {

// Bounds that keep a line meaningful: a wait or a frame count past an hour of play would only
// hang a run (or overflow the frame count), a tap past the board would miss everything.
constexpr double kLongestWait = 3600;
constexpr long kMostFrames = 216000;  // an hour at 60 frames a second
constexpr double kFarthestTap = 1000;

// Reads a whole token as a number; stream extraction would stop at a stray letter and saturate
// out-of-range values.
bool ReadNumber(std::istream& in, double low, double high, double& out) {
  std::string token;
  if (!(in >> token)) return false;
  char* end = nullptr;
  const double v = std::strtod(token.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || v < low || v > high) return false;
  out = v;
  return true;
}

constexpr struct {
  const char* name;
  engine::Key key;
} kKeyNames[] = {{"up", engine::Key::Up},       {"down", engine::Key::Down},   {"left", engine::Key::Left},
                 {"right", engine::Key::Right}, {"enter", engine::Key::Enter}, {"escape", engine::Key::Escape}};

bool ParseLine(const std::string& text, PlayScript::Command& command, std::string& what) {
  std::istringstream in(text);
  std::string verb;
  in >> verb;
  double a = 0, b = 0;
  if (verb == "tap") {
    command.kind = PlayScript::Command::Kind::Tap;
    if (!ReadNumber(in, -kFarthestTap, kFarthestTap, a) || !ReadNumber(in, -kFarthestTap, kFarthestTap, b))
      return what = "tap needs two numbers within ±1000: tap X Y", false;
    command.point = {static_cast<float>(a), static_cast<float>(b)};
  } else if (verb == "tapui") {
    command.kind = PlayScript::Command::Kind::TapUi;
    std::getline(in >> std::ws, command.path);
    if (command.path.empty()) return what = "tapui needs a node path", false;
  } else if (verb == "wait") {
    command.kind = PlayScript::Command::Kind::Wait;
    if (!ReadNumber(in, 0, kLongestWait, a)) return what = "wait needs a number of seconds from 0 to 3600", false;
    command.seconds = static_cast<float>(a);
  } else if (verb == "frames") {
    command.kind = PlayScript::Command::Kind::Frames;
    if (!ReadNumber(in, 0, static_cast<double>(kMostFrames), a) || a != std::floor(a))
      return what = "frames needs a whole count from 0 to 216000", false;
    command.frames = static_cast<int>(a);
  } else if (verb == "key") {
    command.kind = PlayScript::Command::Kind::Key;
    std::string name;
    in >> name;
    bool known = false;
    for (const auto& k : kKeyNames)
      if (name == k.name) known = true, command.key = k.key;
    if (!known) return what = "key needs one of up, down, left, right, enter, escape", false;
  } else {
    return what = "unknown command \"" + verb + "\"", false;
  }
  std::string extra;
  if (command.kind != PlayScript::Command::Kind::TapUi && (in >> extra)) return what = "unexpected \"" + extra + "\"", false;
  return true;
}

void RunFrames(int count, float frameTime) {
  for (int i = 0; i < count; ++i) engine::Engine::Current().RunFrame(frameTime);
}

void Tap(engine::Vec2 screen, float frameTime) {
  engine::Input::ScriptTap(screen);
  RunFrames(2, frameTime);
}

}  // namespace

std::optional<PlayScript> PlayScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  PlayScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Command command;
    command.line = number;
    std::string what;
    if (!ParseLine(line, command, what)) {
      error = name + ":" + std::to_string(number) + ": " + what;
      return std::nullopt;
    }
    script.commands_.push_back(command);
  }
  return script;
}

PlayScript::Summary PlayScript::Run(float frameTime) const {
  for (const Command& command : commands_) RunCommand(command, frameTime);
  return Observe();
}

void PlayScript::RunCommand(const Command& command, float frameTime) const {
  switch (command.kind) {
    case Command::Kind::Tap: {
      engine::Camera* camera = engine::Camera::Main();
      if (!camera) {
        engine::Log::Warning("Script line " + std::to_string(command.line) + ": no camera to tap through");
        return;
      }
      Tap(camera->WorldToScreenPoint({command.point.x, command.point.y, 0}), frameTime);
      return;
    }
    case Command::Kind::TapUi: {
      Node* node = Node::Find(command.path);
      auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
      if (!rect || !node->ActiveInHierarchy()) {
        engine::Log::Warning("Script line " + std::to_string(command.line) + ": no active UI node " + command.path);
        return;
      }
      Tap(rect->WorldRect().Center(), frameTime);
      return;
    }
    case Command::Kind::Key:
      engine::Input::FeedKey(command.key);
      RunFrames(2, frameTime);
      return;
    case Command::Kind::Wait:
    case Command::Kind::Frames:
      RunFrames(command.FramesAt(frameTime), frameTime);
      return;
  }
}

int PlayScript::Command::FramesAt(float frameTime) const {
  if (kind == Kind::Wait) return static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
  return kind == Kind::Frames ? frames : 0;
}

PlayScript::Summary PlayScript::Observe() {
  Summary summary;
  GameManager* gm = GameManager::instance.Get();
  if (!gm) {
    summary.state = "running";
    return summary;
  }
  summary.level = gm->LevelNumber();
  for (const engine::Ref<Bar>& bar : gm->bars)
    if (bar && bar->screwed) ++summary.planksLeft;
  summary.timeLeft = gm->targetTime;
  if (gm->isGameFinished)
    summary.state = summary.planksLeft == 0 ? "won" : "lost";
  else
    summary.state = "running";
  return summary;
}

std::string PlayScript::Summary::Line() const {
  char text[128];
  std::snprintf(text, sizeof text, "level %d: %s, planks left %d, time left %.1f s", level, state.c_str(), planksLeft,
                std::max(timeLeft, 0.0f));  // the clock stops a frame past zero; "-0.0" would read oddly
  return text;
}
