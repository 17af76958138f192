#include "game/board_hints.h"

#include <cmath>
#include <numbers>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/board_moves.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "game/live_position.h"
#include "game/plank_tip.h"
#include "screens/global_game_tip.h"

using engine::Node;

namespace {
constexpr float kPulseScale = 1.18f;
// One way only: with the yoyo loop a full swell and return takes 0.7 seconds.
constexpr float kPulseHalfSeconds = 0.35f;

// True while the player can act on the board: not finished, no screen open, no tool armed.
bool PlayerCanMove(const GameManager& gm) {
  return !gm.isGameFinished && gm.ToolState() == Enums::GameToolState::None && engine::Time::TimeScale() > 0.5f;
}
}  // namespace

void BoardHints::Start() {
  for (BoardHole* hole : Node::FindObjectsOfType<BoardHole>()) holes_.emplace_back(hole);
  for (Bolt* bolt : Node::FindObjectsOfType<Bolt>()) bolts_.emplace_back(bolt);
  MarkSharedBolts();
}

void BoardHints::Update() {
  UpdateGlow();
  sinceCheck_ += engine::Time::UnscaledDeltaTime();
  if (sinceCheck_ < kCheckSeconds) return;
  sinceCheck_ = 0;
  MarkSharedBolts();
  CheckDeadEnd();
}

void BoardHints::MarkSharedBolts() {
  if (!GameManager::instance) return;
  // Each plank's fastening points once, rather than once for every bolt.
  std::vector<std::vector<engine::Vec2>> planks;
  for (const engine::Ref<Bar>& bar : GameManager::instance->bars)
    if (bar) planks.push_back(bar->FasteningPoints());
  for (const engine::Ref<Bolt>& bolt : bolts_) {
    if (!bolt) continue;
    const engine::Vec2 at = bolt->GetNode()->Position().xy();
    int held = 0;  // planks with a fastening point where the bolt is: the ones it passes through
    for (const std::vector<engine::Vec2>& points : planks) held += Bar::AnyPointAt(points, at) ? 1 : 0;
    bolt->ShowSharedRing(held > 1);
  }
}

std::vector<const Bolt*> BoardHints::BoltsThrough(const Bar& bar) const {
  std::vector<const Bolt*> through;
  const std::vector<engine::Vec2> points = bar.FasteningPoints();
  for (const engine::Ref<Bolt>& ref : bolts_) {
    const Bolt* bolt = ref.Get();
    if (!bolt || !bolt->GetNode()->ActiveInHierarchy() || bolt->GetNode()->IsBeingDestroyed()) continue;
    if (Bar::AnyPointAt(points, bolt->GetNode()->Position().xy())) through.push_back(bolt);
  }
  return through;
}

void BoardHints::UpdateGlow() {
  const GameManager* gm = GameManager::instance.Get();
  const bool lifted = gm && gm->SelectedBolt && !gm->isGameFinished;
  if (!lifted) {
    if (!glowing_) return;
    glowing_ = false;
    litFor_.Reset();
    for (const engine::Ref<BoardHole>& hole : holes_)
      if (hole) hole->SetGlow(0);
    return;
  }
  // The cover of every hole once per lift; after that only where a plank moved or the board was
  // changed. Locks and badges are read as they are.
  if (!glowing_ || litFor_ != gm->SelectedBolt) {
    cover_.Start(holes_, gm->bars);
  } else {
    cover_.Update();
  }
  glowing_ = true;
  litFor_ = gm->SelectedBolt;
  const float wave =
      std::sin(static_cast<float>(engine::Time::UnscaledTime()) * kPulsesPerSecond * 2 * std::numbers::pi_v<float>);
  const float strength = 0.75f + 0.25f * wave;
  for (size_t i = 0; i < holes_.size(); ++i) {
    BoardHole* hole = holes_[i].Get();
    if (hole) hole->SetGlow(!hole->Locked && !hole->Reward && !cover_.Covered(i) ? strength : 0);
  }
}

void BoardHints::CheckDeadEnd() {
  const GameManager* gm = GameManager::instance.Get();
  if (!gm || !PlayerCanMove(*gm)) {
    if (gm && gm->isGameFinished) SetPulse(false);
    return;
  }
  const bool still = BoardAtRest();
  const BoardMoves moves = still ? BoardMoves::Count(bolts_, holes_, *gm) : BoardMoves{};
  const DeadEndRule::Verdict verdict = still ? Judge(moves) : DeadEndRule::Verdict::Open;
  if (verdict == DeadEndRule::Verdict::Open) {
    stuckAt_.reset();
    SetPulse(false);
    return;
  }
  // Stuck at two checks in a row in one position: a stillness that passes at once (the frame a
  // bolt leaves, a plank at the top of its swing) is not a dead end yet.
  const Position now = PositionNow();
  const bool settled = stuckAt_ == now;
  stuckAt_ = now;
  SetPulse(settled);
  if (!settled || toldAt_ == now) return;
  toldAt_ = now;
  const int tools = verdict == DeadEndRule::Verdict::NoMove ? moves.tools : BoardMoves::UsableTools(bolts_, *gm);
  GlobalGameTip::Show(TipFor(verdict, tools));
}

DeadEndRule::Verdict BoardHints::Judge(const BoardMoves& moves) {
  using Verdict = DeadEndRule::Verdict;
  if (moves.DeadEnd()) return Verdict::NoMove;
  // With no search to settle what a swing uncovers, a room trap is called only where no plank
  // can swing; and a hole a video would open is one more place, which no lock waits for.
  const Verdict verdict = DeadEndRule::JudgeWithoutSwings(LivePosition::Read());
  if (verdict == Verdict::Lock) return verdict;
  if (verdict == Verdict::Room && moves.rewardHoles == 0) return verdict;
  return Verdict::Open;
}

const char* BoardHints::TipFor(DeadEndRule::Verdict verdict, int tools) {
  switch (verdict) {
    case DeadEndRule::Verdict::NoMove: return tools > 0 ? kToolTip : kRestartTip;
    case DeadEndRule::Verdict::Room: return tools > 0 ? kStuckToolTip : kStuckRestartTip;
    // No tool opens a lock, and a locked bolt is out of their reach.
    case DeadEndRule::Verdict::Lock: return kLockTip;
    case DeadEndRule::Verdict::Open: break;
  }
  return kRestartTip;
}

bool BoardHints::BoardAtRest() const {
  for (const engine::Ref<Bar>& bar : GameManager::instance->bars)
    if (bar && bar->screwed && !AtRest(*bar)) return false;
  return true;
}

bool BoardHints::AtRest(const Bar& bar) const {
  const auto* body = bar.GetNode()->GetComponent<engine::Rigidbody2D>();
  if (!body || !body->IsAwake()) return true;
  const engine::Vec2 v = body->LinearVelocity();
  if (std::hypot(v.x, v.y) > kRestSpeed || std::fabs(body->AngularVelocity()) > kRestTurn) return false;
  // Still for the moment, but over its only bolt it is about to tip.
  const std::vector<const Bolt*> through = BoltsThrough(bar);
  return through.size() != 1 || !PlankTip::StandsOn(bar, through.front()->GetNode()->Position().xy());
}

BoardHints::Position BoardHints::PositionNow() const {
  Position p;
  for (const engine::Ref<Bolt>& bolt : bolts_)
    p.bolts.push_back(bolt ? std::optional(bolt->GetNode()->Position().xy()) : std::nullopt);
  for (const engine::Ref<BoardHole>& hole : holes_) {
    p.shut.push_back(hole && hole->Locked);
    p.shut.push_back(hole && hole->Reward);
  }
  return p;
}

void BoardHints::SetPulse(bool on) {
  // The repeated checks pass the same value again and again; without this return each would
  // restart the tween.
  if (on == deadEnd_) return;
  deadEnd_ = on;
  Node* button = restartButton.Get();
  if (!button) return;
  engine::Tweens::Kill(button);
  if (on) {
    engine::Tweens::Scale(button, kPulseScale, kPulseHalfSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(engine::Playable::kEndless, engine::LoopType::Yoyo)
        .SetUpdate(true);
  } else {
    // The killed tween may have stopped halfway, so the button is put back to its full size.
    button->SetLocalScale({1, 1, 1});
  }
}
