#include "game/layers.h"
#include "game/board_hole.h"

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/layer_mask.h"
#include "platform/sdk_util.h"
#include "game/bar.h"
#include "game/bolt.h"
#include "game/piece_feedback.h"
#include "screens/global_game_tip.h"

using engine::Color;
using engine::Node;

namespace {
constexpr const char* kGlowName = "Glow";
constexpr float kGlowSize = 1.9f;
// A clear green: it reads on the board's pale sand, where a warm light would vanish.
constexpr unsigned kGlowColour = 0x3fd84a;
}  // namespace

void BoardHole::Awake() {
  collisionLayer = Layers::CoverMask();  // the bolts and every plank layer
  if (Locked)
    if (Node* marker = GetNode()->GetChild(1)) marker->SetActive(true);
}

bool BoardHole::checkIfCollidingWithBars() const {
  const engine::Vec3 at = GetNode()->Position();
  return engine::Physics2D::OverlapCircle({at.x, at.y}, kCoverRadius, collisionLayer) != nullptr;
}

// The flags come first, so the physics query is skipped for a hole that is closed anyway.
bool BoardHole::AcceptsBolt() const { return !Locked && !Reward && !checkIfCollidingWithBars(); }

void BoardHole::ShowRefusal() {
  PieceFeedback::PlayRefused();
  if (Locked) {
    PieceFeedback::Wiggle(GetNode()->GetChild(1));
    // The padlock alone explains the refusal, so pieces over a locked hole are not pointed out.
    return;
  }
  const engine::Vec3 at = GetNode()->Position();
  for (engine::Collider2D* cover : engine::Physics2D::OverlapCircleAll({at.x, at.y}, kCoverRadius, collisionLayer)) {
    Node* piece = cover->GetNode();
    // Both bolts and planks are on the queried layers, and several may overlap one hole; each gets
    // its own reaction.
    if (Bolt* bolt = piece->GetComponent<Bolt>()) {
      bolt->Wiggle();
    } else if (piece->GetComponent<Bar>()) {
      PieceFeedback::Flash(piece->GetComponentInChildren<engine::SpriteRenderer>());
    }
  }
}

Node* BoardHole::ExistingGlow() {
  if (!glow_ && !glowSought_) {
    glowSought_ = true;
    if (Node* found = GetNode()->FindChild(kGlowName)) {
      glow_ = found;
      light_ = found->GetComponent<engine::SpriteRenderer>();
    }
  }
  return glow_.Get();
}

Node* BoardHole::GlowNode() {
  if (Node* glow = ExistingGlow()) return glow;
  Node* glow = Node::Create(kGlowName, GetNode());
  glow->SetLayer(0);
  glow->SetLocalPosition({0, 0, 0});
  auto* light = glow->AddComponent<engine::SpriteRenderer>();
  light->sprite.kind = engine::SpriteKind::Halo;
  light->sprite.size = {kGlowSize, kGlowSize};
  // Under the hole's own picture and over the board.
  const auto* art = GetNode()->GetComponentInChildren<engine::SpriteRenderer>();
  light->sortingOrder = (art ? art->sortingOrder : 0) - 1;
  glow_ = glow;
  light_ = light;
  return glow;
}

void BoardHole::SetGlow(float strength) {
  if (strength <= 0) {
    if (Node* existing = ExistingGlow()) existing->SetActive(false);
    return;
  }
  Node* glow = GlowNode();
  glow->SetActive(true);
  if (auto* light = light_.Get()) light->color = Color::FromRgb(kGlowColour, strength);
}

void BoardHole::Unlock() {
  Locked = false;
  if (Node* marker = GetNode()->GetChild(1)) marker->SetActive(false);
}

void BoardHole::RewardHole() {
  StatsParams click;
  click.Add("AdsType", "AdAddHole");
  click.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  click.Add("IsNew", GameData::IsNewUser);
  SDKUtil::Instance()->SendStatsEvt("Ads_Click", click);

  // The video's result can arrive after the hole has been destroyed. The Ref lets the callback
  // notice that and skip CompleteMethod, where a plain this pointer would dangle.
  engine::Ref<BoardHole> self(this);
  SDKUtil::Instance()->ShowVideo("AdAddHole", [self](bool rewarded) {
    if (rewarded) {
      if (self) self->CompleteMethod();
    } else if (SDKUtil::Instance()->VideoIsReady()) {
      GlobalGameTip::ShowVideoFail();
    } else {
      GlobalGameTip::ShowVideoNotReady();
    }
  });
}

void BoardHole::CompleteMethod() {
  // Clearing the flag lets AcceptsBolt say yes, provided the hole is also unlocked and uncovered.
  Reward = false;
  GameData::LevelUnlockHoles += 1;
  if (Node* badge = GetNode()->GetChild(2)) badge->SetActive(false);
}
