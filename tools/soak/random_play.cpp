#include "tools/soak/random_play.h"

#include <cstdio>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_batch.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/piece_hints.h"
#include "harness/play_script.h"
#include "platform/sdk_util.h"
#include "scenes/game_scene.h"
#include "screens/daily_rewards_panel.h"
#include "screens/editor_panel.h"

namespace {

// Taps land on a 1/100 grid so the text of a line is the number that was played.
constexpr float kBoardLeft = -4.5f, kBoardRight = 4.5f, kBoardBottom = -6.0f, kBoardTop = 7.0f;
constexpr float kButtonShare = 0.3f;
// Of a waiting seed's actions, the share that waits, and the longest wait: a few of them add up
// to a level's three minutes.
constexpr float kWaitShare = 0.1f;
constexpr int kShortestWait = 5, kLongestWait = 40;
constexpr float kProofShare = 0.75f;  // of a proof-playing seed's fresh levels
// The script runner refuses a script past an hour of play. Waits and proofs (whose settles count
// at their longest) stop this far short of it, which leaves room for 3000 more plain actions.
constexpr long kHourOfFrames = 216000;
constexpr long kPlainActionsRoom = 3000L * RandomPlay::kFramesAfterAction;

std::string PathOf(const engine::Node* node) {
  std::string path;
  for (; node; node = node->Parent()) path = "/" + node->Name() + path;
  return path;
}

// The settings' way into the level editor leaves the game scene, which is what a run plays; the
// editor has tests of its own. A tap on the board that lands on it there is let out again.
constexpr const char* kEditorExit = "/Canvas/Exit Button";
constexpr const char* kEditorEntry = "/Canvas/GameManager/SettingPanel/Container/Editor";

// Only a node that its path finds again can be replayed by name.
template <typename T>
void AddTappablePaths(std::vector<std::string>& paths) {
  for (T* tappable : engine::Node::FindObjectsOfType<T>()) {
    engine::Node* node = tappable->GetNode();
    if (!node->ActiveInHierarchy() || !tappable->interactable) continue;
    std::string path = PathOf(node);
    if (path == kEditorEntry) continue;
    if (engine::Node::Find(path) == node) paths.push_back(std::move(path));
  }
}

std::vector<std::string> TappablePathsShowing() {
  std::vector<std::string> paths;
  AddTappablePaths<engine::Button>(paths);
  AddTappablePaths<engine::Toggle>(paths);  // the settings switches
  return paths;
}

bool AnyScreenOpen(const GameManager& gm) {
  engine::Node* node = gm.GetNode();
  for (int i = 1; i < node->ChildCount(); ++i)
    if (node->GetChild(i)->ActiveSelf()) return true;
  return false;
}

// A level's committed proof as script lines, comments and blank lines left out.
std::vector<std::string> ProofLines(int level) {
  std::vector<std::string> lines;
  const std::optional<std::string> text = engine::Resources::LoadText("Scripts/" + std::to_string(level) + ".play");
  if (!text) return lines;
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(*text, "proof", error);
  if (!script) return lines;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    start = end + 1;
    line = line.substr(0, line.find('#'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

}  // namespace

RandomPlay::RandomPlay(unsigned seed) : random_(seed) {
  start_.level = 1 + static_cast<int>(random_() % GameManager::LevelCount);
  start_.grantVideos = random_() % 2 == 1;
  start_.store = kStores[random_() % 3];
  // Half of the new players start where a new player does: the first level and its tutorial.
  if (start_.store == Store::NewPlayer && random_() % 2 == 0) start_.level = 1;
  start_.playsProofs = random_() % 2 == 1;
  start_.waits = random_() % 3 == 0;
  start_.longRun = random_() % 4 == 0;
}

void RandomPlay::PrepareStore(Store store) {
  if (store != Store::NewPlayer) {
    engine::PreferenceBatch batch;
    GameData::Guide = true;
    GameData::GuideToolScrew = true;
    GameData::GuideToolBomb = true;
    GameData::PlayDays = 5;
    GameData::CoinCount = store == Store::Stocked ? 5000 : 1500;
    // No day of the month is 0: the gift is not taken whatever day the run or its replay is on.
    engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, 0);
    if (store == Store::Stocked) {
      GameData::ScrewCount = 3;
      GameData::BombCount = 3;
    }
  }
  engine::Prefs::Save();
}

const char* RandomPlay::StoreName(Store store) {
  switch (store) {
    case Store::NewPlayer: return "new";
    case Store::Returning: return "returning";
    case Store::Stocked: break;
  }
  return "stocked";
}

bool RandomPlay::StoreNamed(const std::string& name, Store& store) {
  for (Store s : kStores)
    if (name == StoreName(s)) return store = s, true;
  return false;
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
  std::vector<std::string> lines = ChooseAction();
  lines.push_back("frames " + std::to_string(kFramesAfterAction));
  framesCounted_ += FramesCounted(lines);
  return lines;
}

long RandomPlay::FramesCounted(const std::vector<std::string>& lines) {
  long frames = 0;
  for (const std::string& line : lines) {
    std::string error;
    if (const std::optional<PlayScript> script = PlayScript::Parse(line, "random play", error))
      for (const PlayScript::Command& command : script->Commands()) frames += command.FramesAt(kFrame);
  }
  return frames;
}

bool RandomPlay::Fits(const std::vector<std::string>& lines) const {
  return framesCounted_ + FramesCounted(lines) + kPlainActionsRoom <= kHourOfFrames;
}

std::vector<std::string> RandomPlay::ProofNow(GameManager& gm) {
  if (level_ != engine::Ref<GameManager>(&gm)) {
    level_ = engine::Ref<GameManager>(&gm);
    std::uniform_real_distribution<float> unit(0, 1);
    proofPending_ = start_.playsProofs && unit(random_) < kProofShare;
  }
  // A proof plays the level from its first position: after any tap on the board, or with a
  // tool armed, it would play another level.
  if (!proofPending_ || AnyScreenOpen(gm) || gm.isGameFinished || gm.ToolState() != GameManager::GameToolState::None)
    return {};
  proofPending_ = false;
  std::vector<std::string> proof = ProofLines(gm.LevelNumber());
  return Fits(proof) ? proof : std::vector<std::string>{};
}

std::vector<std::string> RandomPlay::ChooseAction() {
  std::uniform_real_distribution<float> unit(0, 1);
  GameManager* gm = GameManager::instance.Get();
  if (!gm && engine::Node::FindObjectOfType<EditorPanel>()) return {std::string("tapui ") + kEditorExit};
  if (gm) {
    std::vector<std::string> proof = ProofNow(*gm);
    if (!proof.empty()) return proof;
  }
  const std::vector<std::string> tappables = TappablePathsShowing();
  // While a proof waits for its level, only the screens' buttons are tapped: a tap on the board
  // would move it from the first position.
  const bool boardTapsAllowed = !proofPending_;
  if (!tappables.empty() && (!boardTapsAllowed || unit(random_) < kButtonShare))
    return {"tapui " + tappables[random_() % tappables.size()]};
  if (start_.waits && unit(random_) < kWaitShare) {
    std::uniform_int_distribution<int> seconds(kShortestWait, kLongestWait);
    std::vector<std::string> wait = {"wait " + std::to_string(seconds(random_))};
    if (Fits(wait)) return wait;
  }
  if (!gm || !engine::Camera::Main() || !boardTapsAllowed) return {};
  std::uniform_int_distribution<int> x(static_cast<int>(kBoardLeft * 100), static_cast<int>(kBoardRight * 100));
  std::uniform_int_distribution<int> y(static_cast<int>(kBoardBottom * 100), static_cast<int>(kBoardTop * 100));
  char line[64];
  std::snprintf(line, sizeof line, "tap %.2f %.2f", x(random_) / 100.0, y(random_) / 100.0);
  return {line};
}

void RandomPlay::PlayLine(const std::string& line) {
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(line, "random play", error);
  if (!script) {
    engine::Log::Error(error);
    return;
  }
  // Line by line as the script runner plays the whole script: only its end watches a level's
  // ending to the end screen (EndTheRun).
  script->Run(kFrame, false);
}

void RandomPlay::EndTheRun() { PlayScript(std::vector<PlayScript::Command>{}).Run(kFrame); }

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
         (start.grantVideos ? "granted" : "not granted") + ", store " + StoreName(start.store) +
         (start.playsProofs ? ", plays proofs" : "") + (start.waits ? ", waits" : "") +
         (start.longRun ? ", long run" : "") + "\n";
}
