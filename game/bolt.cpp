#include "game/bolt.h"

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/store/preference_batch.h"
#include "engine/render/sprite_renderer.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt_motion.h"
#include "game/game_manager.h"
#include "game/level_builder.h"
#include "game/piece_feedback.h"
#include "platform/sdk_util.h"

using engine::Node;

namespace {
constexpr const char* kRingName = "Ring";
// A brass washer showing a little round the head.
constexpr float kRingSize = 1.14f;
constexpr unsigned kRingColour = 0xe8b53a;

bool TutorialRunning() { return GameData::CurrLevent == 1 && !GameData::Guide; }

void ShowChild(Node* node, int index, bool shown) {
  if (Node* child = node->GetChild(index)) child->SetActive(shown);
}
}  // namespace

void Bolt::Awake() {
  if (Locked) ShowChild(GetNode(), 1, true);
}

void Bolt::Unlock() {
  Locked = false;
  ShowChild(GetNode(), 1, false);
}

void Bolt::ShowRefusal() {
  PieceFeedback::PlayRefused();
  Wiggle();
}

void Bolt::Wiggle() { PieceFeedback::Wiggle(GetNode()->GetChild(Locked ? 1 : 0)); }

Node* Bolt::Head() const { return GetNode()->GetChild(0); }

void Bolt::ShowSharedRing(bool shown) {
  Node* ring = GetNode()->FindChild(kRingName);
  // The ring is made the first time it is needed and only switched on or off afterwards, so
  // repeated calls do not add more.
  if (!ring && shown) {
    ring = Node::Create(kRingName, GetNode());
    ring->SetLayer(0);
    auto* washer = ring->AddComponent<engine::SpriteRenderer>();
    washer->sprite.kind = engine::SpriteKind::Circle;
    washer->sprite.size = {kRingSize, kRingSize};
    washer->color = engine::Color::FromRgb(kRingColour);
    // One below the bolt's own order, so the head covers the middle and only the rim shows.
    washer->sortingOrder = LevelBuilder::kBoltSortingOrder - 1;
  }
  if (ring) ring->SetActive(shown);
}

void Bolt::FinishMotions() {
  for (Bolt* bolt : Node::FindObjectsOfType<Bolt>()) BoltMotion::Finish(bolt->Head());
}

void Bolt::Select() {
  GameManager* gm = GameManager::instance.Get();
  // With the screw tool armed, a tap removes the bolt instead of lifting it.
  if (gm && gm->ToolState() == Enums::GameToolState::Screw) {
    RemoveWithScrewTool();
    return;
  }
  if (TutorialRunning()) MoveGuideToFirstFreeHole();
  engine::Vec3 e = GetNode()->LocalEulerAngles();
  GetNode()->SetLocalEulerAngles({e.x + kSelectedTilt, e.y, e.z});
  // Taken before the bolt goes anywhere, as Deselect needs the old place.
  liftedFrom_ = GetNode()->Position();
  BoltMotion::Lift(Head(), kSelectedTilt);
}

void Bolt::Deselect() {
  GetNode()->SetEulerAngles({0, 0, 0});
  const engine::Vec3 at = GetNode()->Position();
  if (at.x != liftedFrom_.x || at.y != liftedFrom_.y) {
    BoltMotion::Place(Head(), liftedFrom_);
    Bar::AfterBoltsLeft({liftedFrom_.xy()}, {});
    liftedFrom_ = at;
  } else {
    BoltMotion::Finish(Head());
  }
  if (TutorialRunning() && GameManager::instance) GameManager::instance->ShowGuide();
}

void Bolt::MoveGuideToFirstFreeHole() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->toolGuide) return;
  for (BoardHole* hole : Node::FindObjectsOfType<BoardHole>()) {
    if (hole->checkIfCollidingWithBars()) continue;
    const engine::Vec3 at = hole->GetNode()->Position();
    const engine::Vec3 guide = gm->toolGuide->Position();
    // Only x and y follow the hole; the guide keeps its own depth.
    gm->toolGuide->SetPosition({at.x, at.y, guide.z});
    return;
  }
}

void Bolt::RemoveWithScrewTool() {
  GameManager* gm = GameManager::instance.Get();
  // The tool spent, the level's use count and the guide flag are one action: saved together.
  engine::PreferenceBatch spend;
  if (Node* head = Head()) BoltMotion::FlyOff(*head);
  Bar::AfterBoltsLeft({GetNode()->Position().xy()}, {this});
  Node::Destroy(GetNode());
  gm->SetTool(Enums::GameToolState::None);
  GameData::ScrewCount -= 1;
  GameData::LevelUseScrewToolTimes += 1;
  gm->UpdateToolText();
  AudioManager::Instance()->PlaySoundEffect("Audio/BoltExplosion", 1, 0, true);

  StatsParams use;
  use.Add("ItemType", "Screw");
  use.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  use.Add("ItemNum", 1);
  use.Add("Type", "Level");
  use.Add("ItemAll", static_cast<int>(GameData::ScrewCount));
  SDKUtil::Instance()->SendStatsEvt("Item_Use", use);
  if (!GameData::GuideToolScrew) {
    GameData::GuideToolScrew = true;
    StatsParams done;
    done.Add("guide_id", "Screw");
    done.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
    SDKUtil::Instance()->SendStatsEvt("Guide_Done", done);
  }
}
