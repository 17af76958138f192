#include "tools/soak/random_play.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "data/pref_property.h"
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
#include "game/board_hole.h"
#include "game/bolt.h"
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
constexpr float kMoverButtonShare = 0.03f;       // of a move-playing seed's actions while moves are left
constexpr float kStuckMoverButtonShare = 0.15f;  // and once none is
// Of a waiting seed's actions, the share that waits, and the longest wait: a few of them add up
// to a level's three minutes.
constexpr float kWaitShare = 0.1f;
constexpr int kShortestWait = 5, kLongestWait = 40;
constexpr float kProofShare = 0.75f;  // of a proof-playing seed's fresh levels
// Of the levels of a seed that runs out the clock and plays no proof on them, the share whose
// clock it runs out; and how often it then takes the revive offer, when it shows.
constexpr float kClockOutShare = 0.5f;
constexpr float kReviveShare = 0.8f;
// Levels with a known way from their first position into a dead end (tools/soak/dead_ends/N.play,
// found by playing moves picked at random with a settle after each): a seed that plays into a
// dead end starts on one of them. The random-play tests play each file to its dead-end hint.
constexpr int kDeadEndLevels[] = {66, 70, 72, 79, 86, 94, 100, 104, 105, 109, 114, 117};
// A run-out wait lasts past the clock's end by this much, so the time-out screen is up.
constexpr int kPastTheClock = 2;
// The script runner refuses a script past an hour of play. Waits and proofs (whose settles count
// at their longest) stop this far short of it, which leaves room for 3000 more plain actions.
constexpr long kHourOfFrames = 216000;
constexpr long kPlainActionsRoom = 3000L * RandomPlay::kFramesAfterAction;

// Walks up to the root, putting each name in front, which gives "/Root/Child"; a null node gives
// an empty path.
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

bool HintShowing(const GameManager& gm) { return gm.pieceHint && gm.pieceHint->ActiveSelf(); }

std::string TapLine(float x, float y) {
  char line[64];
  std::snprintf(line, sizeof line, "tap %.2f %.2f", x, y);
  return line;
}

bool AnyScreenOpen(const GameManager& gm) {
  engine::Node* node = gm.GetNode();
  // Starts at 1: the first child being active does not count as an open screen.
  for (int i = 1; i < node->ChildCount(); ++i)
    if (node->GetChild(i)->ActiveSelf()) return true;
  return false;
}

// A script's lines, comments and blank lines left out; none if it does not parse.
std::vector<std::string> ScriptLines(const std::optional<std::string>& text) {
  std::vector<std::string> lines;
  if (!text) return lines;
  std::string error;
  if (!PlayScript::Parse(*text, "opening", error)) return lines;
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

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
  start_.playsMoves = random_() % 3 == 0;
  start_.runsOutTheClock = random_() % 4 == 0;
  start_.meetsHints = random_() % 4 == 0;
  start_.playsIntoDeadEnd = random_() % 8 == 0;
  if (start_.playsIntoDeadEnd) start_.level = kDeadEndLevels[random_() % std::size(kDeadEndLevels)];
}

void RandomPlay::PrepareStore(Store store) {
  // No store has seen a first-meeting hint: a seed that meets the hints opens them on any store.
  for (PrefBool* seen : PieceHints::SeenFlags()) *seen = false;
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
  if (!start.meetsHints) PieceHints::HoldForThisRun();
  engine::Engine::Current().LoadSceneNow(GameScene::kIndex);
  AudioManager::Instance()->PlayBgMusic("Audio/Music");
  engine::Engine::Current().RunFrame(kFrame);
}

std::vector<std::string> RandomPlay::ProofLines(int level) {
  return ScriptLines(engine::Resources::LoadText("Scripts/" + std::to_string(level) + ".play"));
}

std::vector<std::string> RandomPlay::DeadEndLines(int level) {
  return ScriptLines(ReadFile(std::string(BOLTFALL_SOAK_DEAD_ENDS_DIR) + "/" + std::to_string(level) + ".play"));
}

std::vector<int> RandomPlay::DeadEndLevels() { return {std::begin(kDeadEndLevels), std::end(kDeadEndLevels)}; }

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

void RandomPlay::PlanLevel(GameManager& gm) {
  level_ = engine::Ref<GameManager>(&gm);
  std::uniform_real_distribution<float> unit(0, 1);
  intoDeadEnd_ = start_.playsIntoDeadEnd && !deadEndPlayed_ && gm.LevelNumber() == start_.level;
  proofPending_ = intoDeadEnd_ || (start_.playsProofs && unit(random_) < kProofShare);
  clockOutPending_ = start_.runsOutTheClock && !clockRunOut_ && !proofPending_ && unit(random_) < kClockOutShare;
}

std::vector<std::string> RandomPlay::ProofNow(GameManager& gm) {
  // A proof plays the level from its first position: after any tap on the board, or with a
  // tool armed, it would play another level. Its first tap would only close an open hint.
  if (!proofPending_ || AnyScreenOpen(gm) || HintShowing(gm) || gm.isGameFinished ||
      gm.ToolState() != GameManager::GameToolState::None)
    return {};
  proofPending_ = false;
  std::vector<std::string> lines = intoDeadEnd_ ? DeadEndLines(gm.LevelNumber()) : ProofLines(gm.LevelNumber());
  if (intoDeadEnd_) deadEndPlayed_ = true;
  return Fits(lines) ? lines : std::vector<std::string>{};
}

std::vector<std::string> RandomPlay::ClockOutNow(GameManager& gm) {
  // The clock stands still while a screen or a hint is open: the wait would pass for nothing.
  if (!clockOutPending_ || AnyScreenOpen(gm) || HintShowing(gm) || gm.isGameFinished) return {};
  std::vector<std::string> wait = {"wait " +
                                   std::to_string(static_cast<int>(std::ceil(gm.targetTime)) + kPastTheClock)};
  if (!Fits(wait)) return {};
  clockOutPending_ = false;
  clockRunOut_ = true;
  return wait;
}

std::vector<std::string> RandomPlay::ReviveNow(const std::vector<std::string>& tappables) {
  if (!start_.runsOutTheClock) return {};
  for (const std::string& path : tappables) {
    if (path.find("/Revive Button") == std::string::npos) continue;
    std::uniform_real_distribution<float> unit(0, 1);
    if (unit(random_) < kReviveShare) return {"tapui " + path};
  }
  return {};
}

std::vector<std::string> RandomPlay::LegalMove() {
  std::vector<engine::Vec3> bolts, holes;
  for (Bolt* bolt : engine::Node::FindObjectsOfType<Bolt>())
    if (!bolt->Locked) bolts.push_back(bolt->GetNode()->Position());
  for (BoardHole* hole : engine::Node::FindObjectsOfType<BoardHole>())
    if (hole->AcceptsBolt()) holes.push_back(hole->GetNode()->Position());
  if (bolts.empty() || holes.empty()) return {};
  const engine::Vec3 bolt = bolts[random_() % bolts.size()];
  const engine::Vec3 hole = holes[random_() % holes.size()];
  return {TapLine(bolt.x, bolt.y), TapLine(hole.x, hole.y)};
}

std::vector<std::string> RandomPlay::ChooseAction() {
  std::uniform_real_distribution<float> unit(0, 1);
  GameManager* gm = GameManager::instance.Get();
  if (!gm && engine::Node::FindObjectOfType<EditorPanel>()) return {std::string("tapui ") + kEditorExit};
  if (gm) {
    if (level_ != engine::Ref<GameManager>(gm)) PlanLevel(*gm);
    std::vector<std::string> proof = ProofNow(*gm);
    if (!proof.empty()) return proof;
    std::vector<std::string> clockOut = ClockOutNow(*gm);
    if (!clockOut.empty()) return clockOut;
  }
  const std::vector<std::string> tappables = TappablePathsShowing();
  std::vector<std::string> revive = ReviveNow(tappables);
  if (!revive.empty()) return revive;
  // While a proof waits for its level, only the screens' buttons are tapped: a tap on the board
  // would move it from the first position.
  const bool boardTapsAllowed = !proofPending_;
  // A seed that plays moves keeps at a level for many moves, which is how a dead end is met:
  // while the board is in play it seldom taps a button, a little more often once no move is left.
  const bool boardInPlay = gm && !AnyScreenOpen(*gm) && !HintShowing(*gm) && !gm->isGameFinished;
  const bool keepsMoving = start_.playsMoves && boardInPlay;
  std::vector<std::string> move = keepsMoving && boardTapsAllowed ? LegalMove() : std::vector<std::string>{};
  const float buttonShare = !keepsMoving ? kButtonShare : move.empty() ? kStuckMoverButtonShare : kMoverButtonShare;
  if (!tappables.empty() && (!boardTapsAllowed || unit(random_) < buttonShare))
    return {"tapui " + tappables[random_() % tappables.size()]};
  // With no move left it looks at the board, as a player would, while the board comes to rest
  // and tells of a dead end: a tap on a bolt would lift it and change the position.
  if (keepsMoving && move.empty()) return {};
  if (start_.waits && unit(random_) < kWaitShare) {
    std::uniform_int_distribution<int> seconds(kShortestWait, kLongestWait);
    std::vector<std::string> wait = {"wait " + std::to_string(seconds(random_))};
    if (Fits(wait)) return wait;
  }
  if (!gm || !engine::Camera::Main() || !boardTapsAllowed) return {};
  if (!move.empty()) return move;
  std::uniform_int_distribution<int> x(static_cast<int>(kBoardLeft * 100), static_cast<int>(kBoardRight * 100));
  std::uniform_int_distribution<int> y(static_cast<int>(kBoardBottom * 100), static_cast<int>(kBoardTop * 100));
  return {TapLine(x(random_) / 100.0f, y(random_) / 100.0f)};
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
  const bool hintOpen = HintShowing(*gm);
  return !AnyScreenOpen(*gm) && !hintOpen && !gm->isGameFinished && !toolArmed;
}

bool RandomPlay::StuckAfterAction() {
  const bool paused = StuckPaused();
  const bool stuck = paused && pausedAfterLast_;
  pausedAfterLast_ = paused;
  return stuck;
}

std::string RandomPlay::ScriptHeader(unsigned seed, Start start) {
  return "# random play, seed " + std::to_string(seed) + ": level " + std::to_string(start.level) + ", videos " +
         (start.grantVideos ? "granted" : "not granted") + ", store " + StoreName(start.store) +
         (start.playsProofs ? ", plays proofs" : "") + (start.waits ? ", waits" : "") +
         (start.longRun ? ", long run" : "") + (start.playsMoves ? ", plays moves" : "") +
         (start.runsOutTheClock ? ", runs out the clock" : "") + (start.meetsHints ? ", meets hints" : "") +
         (start.playsIntoDeadEnd ? ", plays into a dead end" : "") + "\n";
}
