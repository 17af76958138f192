#pragma once
#include <string>

// Shared enumerations of the game, held by one class as the rest of the code expects.
class Enums {
 public:
  enum class GameToolState { None = 0, Screw = 1, Bomb = 2 };
  enum class LevelPlayWay { Normal = 0, Restart = 1, Replay = 2 };

  static std::string Name(LevelPlayWay way) {
    switch (way) {
      case LevelPlayWay::Restart: return "Restart";
      case LevelPlayWay::Replay: return "Replay";
      case LevelPlayWay::Normal: break;
    }
    return "Normal";
  }
};
