#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

// The screen shown when a level's countdown runs out: Replay starts the level again, Revive asks
// for a rewarded video and, once it has paid out, gives the same board a fresh minute. Every
// showing, replay and revive is reported.
class TimeoutPanel : public engine::Component {
 public:
  engine::Ref<engine::Node> block;  // swallows taps while a video is being asked for
  int resetBarCount = 0;            // planks still in play when the screen was last shown

  void OnEnable() override;
  void OnClickReplay();
  void OnClickRevive();

 private:
  void OnReviveVideo(bool rewarded);
  float LeftTime() const;
};
