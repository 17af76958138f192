#include "tools/soak/random_play.h"

#include <cstdio>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/game_manager.h"
#include "game/piece_hints.h"
#include "harness/play_script.h"
#include "platform/sdk_util.h"
#include "scenes/game_scene.h"

namespace {

// Taps land on a 1/100 grid so the text of a line is the number that was played.
constexpr float kBoardLeft = -4.5f, kBoardRight = 4.5f, kBoardBottom = -6.0f, kBoardTop = 7.0f;
constexpr float kButtonShare = 0.3f;

std::string PathOf(const engine::Node* node) {
  std::string path;
  for (; node; node = node->Parent()) path = "/" + node->Name() + path;
  return path;
}

// Only a button that its path finds again can be replayed by name.
std::vector<std::string> ButtonPathsShowing() {
  std::vector<std::string> paths;
  for (engine::Button* b : engine::Node::FindObjectsOfType<engine::Button>()) {
    engine::Node* node = b->GetNode();
    if (!node->ActiveInHierarchy() || !b->interactable) continue;
    std::string path = PathOf(node);
    if (engine::Node::Find(path) == node) paths.push_back(std::move(path));
  }
  return paths;
}

bool AnyScreenOpen(const GameManager& gm) {
  engine::Node* node = gm.GetNode();
  for (int i = 1; i < node->ChildCount(); ++i)
    if (node->GetChild(i)->ActiveSelf()) return true;
  return false;
}

}  // namespace

RandomPlay::RandomPlay(unsigned seed) : random_(seed) {
  start_.level = 1 + static_cast<int>(random_() % GameManager::LevelCount);
  start_.grantVideos = random_() % 2 == 1;
}

void RandomPlay::EnterLikeTheScriptRunner(Start start) {
  GameData::CurrLevent = start.level;
  SDKUtil::SetGrantVideos(start.grantVideos);
  SDKUtil::Instance()->InitAd();
  PieceHints::HoldForThisRun();
  engine::Engine::Current().LoadSceneNow(GameScene::kIndex);
  AudioManager::Instance()->PlayBgMusic("Audio/Music");
  engine::Engine::Current().RunFrame(kFrame);
}

std::vector<std::string> RandomPlay::ChooseOne() {
  std::vector<std::string> lines;
  const std::string action = ChooseAction();
  if (!action.empty()) lines.push_back(action);
  lines.push_back("frames " + std::to_string(kFramesAfterAction));
  return lines;
}

std::string RandomPlay::ChooseAction() {
  std::uniform_real_distribution<float> unit(0, 1);
  const std::vector<std::string> buttons = ButtonPathsShowing();
  if (!buttons.empty() && unit(random_) < kButtonShare) return "tapui " + buttons[random_() % buttons.size()];
  if (!GameManager::instance || !engine::Camera::Main()) return "";
  std::uniform_int_distribution<int> x(static_cast<int>(kBoardLeft * 100), static_cast<int>(kBoardRight * 100));
  std::uniform_int_distribution<int> y(static_cast<int>(kBoardBottom * 100), static_cast<int>(kBoardTop * 100));
  char line[64];
  std::snprintf(line, sizeof line, "tap %.2f %.2f", x(random_) / 100.0, y(random_) / 100.0);
  return line;
}

void RandomPlay::PlayLine(const std::string& line) {
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(line, "random play", error);
  if (!script) {
    engine::Log::Error(error);
    return;
  }
  script->Run(kFrame);
}

bool RandomPlay::StuckPaused() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || engine::Time::TimeScale() != 0) return false;
  const bool toolArmed = gm->ToolState() != GameManager::GameToolState::None;
  // A piece's first-meeting hint holds the level too, and any tap dismisses it.
  const bool hintOpen = gm->pieceHint && gm->pieceHint->ActiveSelf();
  return !AnyScreenOpen(*gm) && !hintOpen && !gm->isGameFinished && !toolArmed;
}

std::string RandomPlay::ScriptHeader(unsigned seed, Start start) {
  return "# random play, seed " + std::to_string(seed) + ": level " + std::to_string(start.level) + ", videos " +
         (start.grantVideos ? "granted" : "not granted") + "\n";
}
