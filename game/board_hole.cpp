#include "game/board_hole.h"

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/layer_mask.h"
#include "platform/sdk_util.h"
#include "screens/global_game_tip.h"

using engine::Node;

void BoardHole::Awake() {
  collisionLayer = engine::LayerMask::GetMask({"Bolt", "Bar1", "Bar2", "Bar3", "Bar4", "Bar5", "Bar6", "Bar7"});
  if (Locked)
    if (Node* marker = GetNode()->GetChild(1)) marker->SetActive(true);
}

bool BoardHole::checkIfCollidingWithBars() const {
  const engine::Vec3 at = GetNode()->Position();
  return engine::Physics2D::OverlapCircle({at.x, at.y}, kCoverRadius, collisionLayer) != nullptr;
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
  Reward = false;
  GameData::LevelUnlockHoles += 1;
  if (Node* badge = GetNode()->GetChild(2)) badge->SetActive(false);
}
