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
#include "engine/physics/physics_world.h"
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
  // Takes "12.5" but not "12x", where the end pointer stops at the x. The finite test also catches
  // "nan", which would slip through both range comparisons, and "1e999", which strtod turns into
  // infinity. On failure `out` is left alone.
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
  } else if (verb == "settle") {
    command.kind = PlayScript::Command::Kind::Settle;
    command.seconds = PlayScript::Settle::kLongestByDefault;
    in >> std::ws;
    if (!in.eof()) {
      if (!ReadNumber(in, 0, PlayScript::Settle::kLongest, a) || a <= 0)
        return what = "settle may name its longest run, in seconds above 0 and up to 60", false;
      command.seconds = static_cast<float>(a);
    }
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
  if (command.kind != PlayScript::Command::Kind::TapUi && (in >> extra))
    return what = "unexpected \"" + extra + "\"", false;
  return true;
}

// A script's total is bounded at the game's own frame rate; a run at another frame time plays
// the same seconds.
constexpr float kNominalFrame = 1.0f / 60.0f;

// Editors save with a byte-order mark and any of the three line ends: the lines are the same.
std::string WithPlainLineEnds(const std::string& text) {
  std::string plain = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
  std::string out;
  out.reserve(plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] != '\r') {
      out += plain[i];
    } else if (i + 1 >= plain.size() || plain[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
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
  std::istringstream lines(WithPlainLineEnds(text));
  std::string line;
  long frames = 0;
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
    frames += command.FramesAt(kNominalFrame);
    if (frames > kMostFrames) {
      error = name + ":" + std::to_string(number) + ": the script runs past an hour of play in all";
      return std::nullopt;
    }
    script.commands_.push_back(command);
  }
  return script;
}

PlayScript::Summary PlayScript::Run(float frameTime, bool watchTheEnding) const {
  int runOut = 0;
  for (const Command& command : commands_) runOut += RunCommand(command, frameTime) ? 1 : 0;
  if (watchTheEnding) WatchTheEnding(frameTime);
  Summary summary = Observe();
  summary.settlesRunOut = runOut;
  return summary;
}

// A level ended by the script's last tap is watched to its screen, as a player would: the win
// screen is what pays and stores the next level, so a proof that ends on its last settle leaves
// the same store as one that waited.
void PlayScript::WatchTheEnding(float frameTime) {
  const int most = static_cast<int>(std::ceil(kLongestEnding / frameTime));
  for (int frame = 0; frame < most && EndingUnderWay(); ++frame) RunFrames(1, frameTime);
}

bool PlayScript::EndingUnderWay() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->isGameFinished) return false;
  return !(gm->WinPanel && gm->WinPanel->ActiveSelf()) && !(gm->LosePanel && gm->LosePanel->ActiveSelf());
}

PlayScript::Settle::Settle(const Command& command, float frameTime)
    : frameTime_(frameTime), framesLeft_(command.FramesAt(frameTime)) {}

bool PlayScript::Settle::RunFrame() {
  engine::Engine& engine = engine::Engine::Current();
  engine.RunFrame(frameTime_);
  --framesLeft_;
  const bool still = engine::PhysicsWorld::Of(engine).AtRest(kRestSpeed, kRestTurn);
  stillFrames_ = still ? stillFrames_ + 1 : 0;
  if (stillFrames_ >= kStillFrames) return true;
  ranOut_ = framesLeft_ <= 0;
  return ranOut_;
}

bool PlayScript::RunCommand(const Command& command, float frameTime) const {
  switch (command.kind) {
    case Command::Kind::Tap: {
      engine::Camera* camera = engine::Camera::Main();
      if (!camera) {
        engine::Log::Warning("Script line " + std::to_string(command.line) + ": no camera to tap through");
        return false;
      }
      Tap(camera->WorldToScreenPoint({command.point.x, command.point.y, 0}), frameTime);
      return false;
    }
    case Command::Kind::TapUi: {
      Node* node = Node::Find(command.path);
      auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
      if (!rect || !node->ActiveInHierarchy()) {
        engine::Log::Warning("Script line " + std::to_string(command.line) + ": no active UI node " + command.path);
        return false;
      }
      Tap(rect->WorldRect().Center(), frameTime);
      return false;
    }
    case Command::Kind::Key:
      engine::Input::FeedKey(command.key);
      RunFrames(2, frameTime);
      return false;
    case Command::Kind::Wait:
    case Command::Kind::Frames: RunFrames(command.FramesAt(frameTime), frameTime); return false;
    case Command::Kind::Settle: {
      Settle settle(command, frameTime);
      while (!settle.RunFrame()) {
      }
      if (settle.RanOut())
        engine::Log::Warning("Script line " + std::to_string(command.line) + ": the board still moved after " +
                             std::to_string(command.FramesAt(frameTime)) + " frames of settle");
      return settle.RanOut();
    }
  }
  return false;
}

int PlayScript::Command::FramesAt(float frameTime) const {
  if (kind == Kind::Wait || kind == Kind::Settle) return static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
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
  // Planks that reach the wall after the clock ran out clear the board of a lost level: what
  // decides is how the level ended.
  if (gm->isGameFinished)
    summary.state = gm->Won() ? "won" : "lost";
  else
    summary.state = "running";
  return summary;
}

std::string PlayScript::Summary::Line() const {
  char text[160];
  std::snprintf(text, sizeof text, "level %d: %s, planks left %d, time left %.1f s", level, state.c_str(), planksLeft,
                std::max(timeLeft, 0.0f));  // the clock stops a frame past zero; "-0.0" would read oddly
  std::string line = text;
  if (settlesRunOut > 0)
    line += ", " + std::to_string(settlesRunOut) + (settlesRunOut == 1 ? " settle" : " settles") +
            " ran out with the board still moving";
  return line;
}
