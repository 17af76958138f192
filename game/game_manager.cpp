#include "game/game_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "data/setting_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/shader.h"
#include "engine/store/preference_batch.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/bolt_hold.h"
#include "platform/level_report.h"
#include "platform/sdk_util.h"
#include "screens/daily_rewards_panel.h"
#include "screens/save_problem_notice.h"
#include "game/layers.h"

using engine::Node;

namespace {
constexpr int kHoleLayer = Layers::kHole;
constexpr int kBoltLayer = Layers::kBolt;
constexpr int kFirstBarLayer = Layers::kFirstPlank;
constexpr int kGameScene = 1;
constexpr int kPreviewSortingOffset = 251;
constexpr float kPreviewScale = 40.0f;
}  // namespace

void GameManager::Awake() {
  instance = engine::Ref<GameManager>(this);
  SettingData::Init();
  LoadCurrentLevel();
}

// Clears the shared reference only while it still points here; a controller that has registered
// itself in the meantime keeps its place.
void GameManager::OnDestroy() {
  if (instance.Get() == this) instance = engine::Ref<GameManager>();
}

// A stored number outside 1 to LevelCount is reset to 1 in the saved data too: with 119 levels,
// 120 plays level 1. ShowGuide comes last because it looks for a bolt inside `_level`.
void GameManager::LoadCurrentLevel() {
  int n = GameData::CurrLevent;
  if (n < 1 || n > LevelCount) {
    GameData::CurrLevent = 1;
    n = 1;
  }
  Node* level = engine::Resources::Instantiate(LevelPath(n));
  if (!level && n != 1) {
    // A missing or broken level must not leave the player on an empty board; storing 1 keeps the
    // progression going on from there instead of skipping past the missing number for ever.
    engine::Log::Error("Level " + std::to_string(n) + " could not be loaded; playing level 1");
    GameData::CurrLevent = 1;
    n = 1;
    level = engine::Resources::Instantiate(LevelPath(n));
  }
  levelNumber_ = n;
  if (LevelText) LevelText->text = "LEVEL " + std::to_string(n);
  _level = engine::Ref<Node>(level);
  ShowGuide();
}

std::string GameManager::LevelPath(int level) { return "Levels/" + std::to_string(level); }

void GameManager::Start() {
  _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
  bars.clear();
  for (Bar* bar : Node::FindObjectsOfType<Bar>()) bars.emplace_back(bar);
  holds_.clear();
  for (BoltHold* hold : Node::FindObjectsOfType<BoltHold>()) holds_.emplace_back(hold);
  UpdateToolText();
  // The level's own time from its first frame, even while a screen (the daily gift) holds the
  // countdown still.
  if (TimerText) TimerText->text = FormatCountdown(targetTime);
  if (!DailyRewardsPanel::TodayIsClaimed() && GameData::Guide && DailyPanel) DailyPanel->SetActive(true);
  SaveProblemNotice::ShowOnce();
  {
    // The level's entry counters change together, in one save.
    engine::PreferenceBatch entering;
    GameData::LevelDuring = 0;
    if (GameData::LevelEntered) GameData::LevelEnterCount += 1;
    GameData::LevelEntered = true;
  }

  StatsParams start;
  start.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  start.Add("Starttimes", static_cast<int>(GameData::LevelEnterCount));
  start.Add("InType", Enums::Name(GameData::LevelPlayWay));
  start.Add("IsNew", GameData::IsNewUser);
  SDKUtil::Instance()->SendStatsEvt("Level_Start", start);
}

void GameManager::Update() {
  engine::Shader::SetGlobalFloat("_UnscaledTime", engine::Time::UnscaledTime());
  CountPlayTime();
  if (HoldsStill()) {
    engine::Time::SetTimeScale(0);
  } else {
    engine::Time::SetTimeScale(ToolState() == GameToolState::None ? 1.0f : 0.0f);
    // A level won in this frame is over: the countdown must not also time it out, or both
    // sequences would run and a revive would then replay the win. Nor may it time out a level
    // whose planks are all free and on their way to the wall: the player has solved it.
    if (!isGameFinished && !CheckIfLevelCompleted() && AnyPlankHeld()) Timer();
  }
  ResolveTap();
}

void GameManager::OnApplicationPause(bool paused) {
  char left[32];
  std::snprintf(left, sizeof left, "%.2f", static_cast<double>(std::max(targetTime, 0.0f)));
  engine::Log::Info(std::string(paused ? "Game suspended" : "Game back") + " on level " + std::to_string(levelNumber_) +
                    " with " + left + " s on the clock");
}

// Runs on unscaled time, so seconds spent in an open screen or with a tool armed count as well,
// unlike in the countdown.
void GameManager::CountPlayTime() {
  if (isGameFinished) return;
  _duringTime += engine::Time::UnscaledDeltaTime();
  if (_duringTime >= 1.0f) {
    // The excess over the second is dropped on purpose: the counter reports whole seconds.
    _duringTime = 0;
    GameData::LevelDuring += 1;
  }
}

bool GameManager::AnyScreenOpen() const {
  Node* node = GetNode();
  for (int i = 1; i < node->ChildCount(); ++i)
    if (node->GetChild(i)->ActiveSelf()) return true;
  return false;
}

bool GameManager::AnyPlankHeld() { return plankHolds_.AnyHeld(bars, holds_); }
bool GameManager::HoldsStill() const { return AnyScreenOpen() || (pieceHint && pieceHint->ActiveSelf()); }

// The level is won when no plank is still screwed; a reference whose plank has been destroyed
// counts as cleared. Setting `isGameFinished` here keeps Update from starting the win sequence
// again next frame.
bool GameManager::CheckIfLevelCompleted() {
  for (const engine::Ref<Bar>& bar : bars)
    if (bar && bar->screwed) return false;
  StartCoroutine(ShowWinPanel());
  isGameFinished = true;
  won_ = true;
  return true;
}

// Uses scaled time, so the countdown stands still whenever Update sets the scale to 0. On the
// frame that reaches zero the label is left as it was, and `targetTime` may end slightly below
// zero.
void GameManager::Timer() {
  const float remaining = targetTime - engine::Time::DeltaTime();
  targetTime = remaining;
  if (remaining <= 0) {
    StartCoroutine(ShowLosePanel());
    return;
  }
  if (TimerText) TimerText->text = FormatCountdown(remaining);
}

std::string GameManager::FormatCountdown(float seconds) {
  // Rounds to milliseconds first and only then cuts to whole seconds, so a tiny float error
  // doesn't lose a second: 179.9996 becomes 180000 ms and shows 03:00, while 65.25 shows 01:05.
  const long long millis = std::llround(static_cast<double>(seconds) * 1000.0);
  const long long totalSeconds = millis / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (totalSeconds / 60) % 60, totalSeconds % 60);
  return text;
}

void GameManager::ShowSettingsPanel() {
  if (!isGameFinished && SettingsPanel) SettingsPanel->SetActive(true);
}

void GameManager::HideSettingsPanel() {
  if (SettingsPanel) SettingsPanel->SetActive(false);
}

// ---- Tap resolution ----

bool GameManager::TapPassesGate() const {
  if (!engine::Input::GetMouseButtonDown(0)) return false;
  if (engine::Time::TimeScale() < 0.5f && ToolState() == GameToolState::None) return false;
  // A press on a HUD button must not also act on the board under it.
  engine::EventSystem* events = engine::EventSystem::Current();
  return !(events && events->IsPointerOverGameObject());
}

void GameManager::ResolveTap() {
  if (!TapPassesGate() || !_camera) return;
  Bolt::FinishMotions();
  const auto hits = engine::Physics2D::GetRayIntersectionAll(*_camera, engine::Input::MousePosition());

  BoardHole* hole = nullptr;
  Bolt* bolt = nullptr;
  Bar* bar = nullptr;
  // A later hole or bolt among the hits replaces an earlier one, but the first enabled plank is
  // kept. Disabled planks are passed over, so they don't hide an enabled one further along.
  for (const auto& hit : hits) {
    Node* node = hit.node;
    if (!node) continue;
    const int layer = node->Layer();
    if (layer == kHoleLayer) {
      if (auto* h = node->GetComponent<BoardHole>()) hole = h;
    } else if (layer == kBoltLayer) {
      if (auto* b = node->GetComponent<Bolt>()) bolt = b;
    } else if (layer >= kFirstBarLayer && !bar) {
      Bar* candidate = node->GetComponent<Bar>();
      if (candidate && candidate->IsEnable) bar = candidate;
    }
  }

  // One tap does one thing, in this order: a free bolt, a hole, a plank, a refusal. With the bomb
  // armed bolts lose their precedence, so a tap on a bolt lying over a plank can reach the plank.
  if (bolt && !bolt->Locked && ToolState() != GameToolState::Bomb) {
    ApplyBoltRule(bolt);
  } else if (hole) {
    ApplyHoleRule(hole);
  } else if (bar) {
    bar->OnClick();
  } else if (bolt) {
    bolt->ShowRefusal();  // locked, or the bomb is armed, and no hole under it
  } else if (Bolt* lifted = SelectedBolt.Get()) {
    lifted->ShowRefusal();  // nowhere to go where the tap landed
  }
}

// Keeps at most one bolt selected: tapping A and then A again leaves none, while A and then B puts
// A down before B is picked up.
void GameManager::ApplyBoltRule(Bolt* bolt) {
  Bolt* selected = SelectedBolt.Get();
  if (!selected) {
    AudioManager::Instance()->PlaySoundEffect("Audio/Button", 1, 0, true);
    bolt->Select();
    SelectedBolt = engine::Ref<Bolt>(bolt);
  } else if (selected == bolt) {
    bolt->Deselect();
    SelectedBolt = engine::Ref<Bolt>();
  } else {
    selected->Deselect();
    bolt->Select();
    SelectedBolt = engine::Ref<Bolt>(bolt);
  }
}

void GameManager::ApplyHoleRule(BoardHole* hole) {
  if (hole->checkIfCollidingWithBars() || hole->Locked || hole->Reward) {
    if (hole->Reward)
      hole->RewardHole();
    else
      hole->ShowRefusal();
    return;
  }
  Bolt* selected = SelectedBolt.Get();
  if (!selected) return;
  AudioManager::Instance()->PlaySoundEffect("Audio/Place", 1, 0, true);
  selected->GetNode()->SetPosition(hole->GetNode()->Position());
  selected->Deselect();
  SelectedBolt = engine::Ref<Bolt>();
  if (GameData::CurrLevent == 1 && !GameData::Guide && toolGuide) toolGuide->SetActive(false);
}

// ---- Level end ----

engine::Routine GameManager::ShowWinPanel() {
  Node* node = GetNode();
  for (int i = 1; i < node->ChildCount(); ++i) node->GetChild(i)->SetActive(false);
  isGameFinished = true;
  // Over the screens: the win screen's backdrop must not dim the confetti still flying.
  if (!WinVfx.empty()) engine::Resources::Instantiate(WinVfx, celebrationLayer.Get());
  AudioManager::Instance()->PlaySoundEffect("Audio/Confetti", 1, 0, true);
  // The win screen (its level preview with it) is painted while the confetti flies, a little
  // after each frame, rather than all in the frame it opens on.
  if (WinPanel) {
    BuildWinPreview();
    if (auto* renderer = engine::Engine::Current().GetSystem<engine::RenderSystem>())
      renderer->Prepaint(WinPanel.Get());
  }
  co_await engine::WaitForSeconds(1.5f);

  if (_level) _level->SetActive(false);
  if (WinPanel) WinPanel->SetActive(true);
}

engine::Routine GameManager::ShowLosePanel() {
  AudioManager::Instance()->PlaySoundEffect("Audio/Lose", 1, 0, true);
  // Stops the countdown during the wait below. `won_` stays false, which is what lets
  // ReviveCompleteMethod resume the level.
  isGameFinished = true;
  co_await engine::WaitForSeconds(0.8f);
  if (LosePanel) LosePanel->SetActive(true);
}

void GameManager::OnClickReplay() {
  // The report needs the remaining time and planks of this attempt, so it is built before the
  // scene is loaded anew. The play way stored below goes out with the next Level_Start event.
  SDKUtil::Instance()->SendStatsEvt("Level_End", LevelReport::Build("Restart", targetTime, ResetBarCount()));
  SDKUtil::Instance()->ShowInterstitial("AdStart");
  GameData::LevelPlayWay = Enums::LevelPlayWay::Restart;
  engine::Engine::Current().LoadScene(kGameScene);
}

void GameManager::ReviveCompleteMethod() {
  // Only a timed-out level comes back to life; a revive that arrives once the level is won
  // (a late video reward) would otherwise restart the countdown and run the win a second time.
  if (won_) return;
  isGameFinished = false;
  targetTime = 60;
  if (LosePanel) LosePanel->SetActive(false);
}

// Changes nothing: it counts the planks in the scene that are still enabled, for the level report.
int GameManager::ResetBarCount() {
  int count = 0;
  for (Bar* bar : Node::FindObjectsOfType<Bar>())
    if (bar->IsEnable) ++count;
  return count;
}

// The caller has checked WinPanel. The container's first child is taken for the previous picture
// and removed, so nothing else may stand in that place.
void GameManager::BuildWinPreview() {
  Node* container = WinPanel->FindChild("Container");
  if (!container) return;
  if (container->ChildCount() > 0) Node::Destroy(container->GetChild(0));
  Node* copy = engine::Resources::Instantiate(LevelPath(GameData::CurrLevent), container);
  if (!copy) return;
  for (auto* renderer : copy->GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->sortingLayerName = "Default";
    // Adding one offset to all orders lifts the picture as a whole and keeps its layering: orders
    // 2 and 5 become 253 and 256. The sorting groups below get the same shift.
    renderer->sortingOrder += kPreviewSortingOffset;
  }
  // A still picture: nothing in it may move or answer a tap.
  for (auto* body : copy->GetComponentsInChildren<engine::Rigidbody2D>(true)) Node::DestroyImmediate(body);
  for (auto* collider : copy->GetComponentsInChildren<engine::Collider2D>(true)) Node::DestroyImmediate(collider);
  for (auto* bolt : copy->GetComponentsInChildren<Bolt>(true)) Node::DestroyImmediate(bolt);
  for (auto* hole : copy->GetComponentsInChildren<BoardHole>(true)) Node::DestroyImmediate(hole);
  for (auto* group : copy->GetComponentsInChildren<engine::SortingGroup>(true)) {
    group->sortingLayerName = "Default";
    group->sortingOrder += kPreviewSortingOffset;
  }
  copy->SetLocalScale({kPreviewScale, kPreviewScale, kPreviewScale});
  copy->SetLocalPosition({0, 0, 0});
}
