#pragma once
#include "engine/core/component.h"

// Stands in for the win screen until it is built: on opening it records the level as won the
// way the finished screen will (tutorial flag, next level, per-level counters cleared) so the
// game can be played through, and its Next button starts the next level.
class WinScreenPlaceholder : public engine::Component {
 public:
  void OnEnable() override;
  void OnClickNext();

 private:
  bool recorded_ = false;
};
