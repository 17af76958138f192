#pragma once
#include "engine/core/component.h"

// Stands in for the time-out screen until it is built: Replay starts the level again, Revive asks
// for the rewarded video and, when it pays out, gives the level another minute.
class LoseScreenPlaceholder : public engine::Component {
 public:
  void OnClickReplay();
  void OnClickRevive();
};
