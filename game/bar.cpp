#include "game/bar.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_batch.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/bolt_hold.h"
#include "game/game_manager.h"
#include "game/piece_feedback.h"
#include "game/plank_tip.h"
#include "platform/sdk_util.h"

using engine::Node;

void Bar::DisableCollisionWithOtherBars() {
  const int own = GetNode()->Layer();
  for (int layer = kFirstBarLayer; layer <= kLastBarLayer; ++layer)
    if (layer != own) engine::Physics2D::IgnoreLayerCollision(own, layer, true);
}

void Bar::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.Tag() == "Wall") {
    screwed = false;
    // Through the wall it is out of sight and out of play: no need to simulate it any further.
    if (auto* body = GetNode()->GetComponent<engine::Rigidbody2D>()) body->RetireBelow(other.Bounds().lower.y);
  } else if (other.Tag() == "Key") {
    OnKeyTouched(other.GetNode());
  }
}

void Bar::OnKeyTouched(Node* key) {
  AudioManager::Instance()->PlaySoundEffect("Audio/GetItem", 1, 0, true);
  engine::Log::Info("bolt unlocked");
  key->SetActive(false);
  // Both lists are taken before anything opens.
  std::vector<Bolt*> bolts;
  for (Bolt* b : Node::FindObjectsOfType<Bolt>())
    if (b->Locked) bolts.push_back(b);
  std::vector<BoardHole*> holes;
  for (BoardHole* h : Node::FindObjectsOfType<BoardHole>())
    if (h->Locked) holes.push_back(h);
  for (Bolt* b : bolts) b->Unlock();
  for (BoardHole* h : holes) h->Unlock();
}

void Bar::OnClick() {
  GameManager* gm = GameManager::instance.Get();
  if (!IsEnable || !gm || gm->ToolState() != Enums::GameToolState::Bomb) return;
  bool lockedFound = false;
  std::vector<engine::Vec2> blastedAt;
  std::vector<const Bolt*> blasted;
  const std::vector<Bolt*> bolts = Node::FindObjectsOfType<Bolt>();
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    Node* point = GetNode()->GetChild(i);
    if (point->Layer() < kFasteningLayer) continue;
    for (Bolt* bolt : bolts) {
      if (bolt->GetNode()->IsBeingDestroyed()) continue;
      if (engine::Distance(bolt->GetNode()->Position(), point->Position()) >= 0.1f) continue;
      if (bolt->Locked) {
        lockedFound = true;
      } else {
        ShowBombPartile(bolt->GetNode());
        blastedAt.push_back(bolt->GetNode()->Position().xy());
        blasted.push_back(bolt);
        Node::Destroy(bolt->GetNode());
      }
    }
  }
  if (blasted.empty()) return;
  AfterBoltsLeft(blastedAt, blasted);
  ChargeBomb(lockedFound);
}

std::vector<engine::Vec2> Bar::FasteningPoints() const {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    const Node* point = GetNode()->GetChild(i);
    if (point->Layer() >= kFasteningLayer) points.push_back(point->Position().xy());
  }
  return points;
}

bool Bar::AnyPointAt(const std::vector<engine::Vec2>& points, engine::Vec2 at) {
  for (engine::Vec2 p : points)
    if ((p - at).Length() <= BoltHold::kHoldRadius) return true;
  return false;
}

std::vector<const Bolt*> Bar::BoltsThrough(const std::vector<const Bolt*>& gone) const {
  std::vector<const Bolt*> through;
  for (const Bolt* bolt : Node::FindObjectsOfType<Bolt>()) {
    if (bolt->GetNode()->IsBeingDestroyed() || std::find(gone.begin(), gone.end(), bolt) != gone.end()) continue;
    if (HasFasteningPointAt(bolt->GetNode()->Position().xy())) through.push_back(bolt);
  }
  return through;
}

void Bar::Wobble() { PieceFeedback::Wiggle(GetNode()->FindChild("Wood"), PieceFeedback::kWobbleDegrees); }

void Bar::AfterBoltsLeft(const std::vector<engine::Vec2>& from, const std::vector<const Bolt*>& gone) {
  for (Bar* bar : Node::FindObjectsOfType<Bar>()) {
    const bool passedThrough =
        std::any_of(from.begin(), from.end(), [bar](engine::Vec2 at) { return bar->HasFasteningPointAt(at); });
    if (!passedThrough) continue;
    const std::vector<const Bolt*> left = bar->BoltsThrough(gone);
    if (left.empty())
      bar->Wobble();
    else if (left.size() == 1)
      PlankTip::TipIfStanding(*bar, left.front()->GetNode()->Position().xy());
  }
}

void Bar::ChargeBomb(bool lockedFound) {
  GameManager* gm = GameManager::instance.Get();
  // The tool spent, the level's use count and the guide flag are one action: saved together.
  engine::PreferenceBatch spend;
  AudioManager::Instance()->PlaySoundEffect("Audio/BombExplosion", 1, 0, true);
  GameData::BombCount -= 1;
  GameData::LevelUseBombToolTimes += 1;
  gm->UpdateToolText();
  if (!lockedFound) IsEnable = false;
  gm->SetTool(Enums::GameToolState::None);

  StatsParams use;
  use.Add("ItemType", "Bomb");
  use.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  use.Add("ItemNum", 1);
  use.Add("Type", "Level");
  use.Add("ItemAll", static_cast<int>(GameData::BombCount));
  SDKUtil::Instance()->SendStatsEvt("Item_Use", use);
  if (!GameData::GuideToolBomb) {
    GameData::GuideToolBomb = true;
    StatsParams done;
    done.Add("guide_id", "Bomb");
    done.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
    SDKUtil::Instance()->SendStatsEvt("Guide_Done", done);
  }
}

void Bar::ShowBombPartile(Node* bolt) {
  GameManager* gm = GameManager::instance.Get();
  Node* effect = engine::Resources::Instantiate(gm->bombVfx);
  // Without an effect to show, the blast itself still goes on in OnClick.
  if (!effect) return;
  const engine::Vec3 at = bolt->Position();
  effect->SetPosition({at.x, at.y, at.z - 2.0f});
  for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Unscaled time keeps the explosion playing even when the game's time is slowed or stopped.
    ps->useUnscaledTime = true;
    ps->sortingOrder += 20;
  }
  if (auto* own = effect->GetComponent<engine::ParticleSystem>()) own->Play();
  // The effect is detached from the bolt, so it outlives it and is removed by this delay of five
  // seconds.
  Node::Destroy(effect, 5.0f);
}
