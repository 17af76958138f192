#include "tools/soak/screens_reached.h"

#include "engine/core/node.h"
#include "game/board_hints.h"

namespace {
bool Showing(const engine::Ref<engine::Node>& node) { return node && node->ActiveInHierarchy(); }
}  // namespace

const char* ScreensReached::Name(Screen screen) {
  switch (screen) {
    case Win: return "win screen";
    case NextLevel: return "next level";
    case TimeOut: return "time-out screen";
    case Revive: return "revive";
    case Settings: return "settings";
    case ScrewShop: return "screw shop";
    case BombShop: return "bomb shop";
    case DailyGift: return "daily gift";
    case DeadEndHint: return "dead-end hint";
    case ToolGuide: return "tutorial hand";
    case PieceHint: return "first-meeting hint";
    case kCount: break;
  }
  return "?";
}

void ScreensReached::Observe() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  if (level_ != engine::Ref<GameManager>(gm)) {
    // A scene load makes a new controller: the next level, or the same one again.
    if (wonLevel_ > 0 && gm->LevelNumber() == wonLevel_ + 1) Mark(NextLevel);
    level_ = engine::Ref<GameManager>(gm);
    wonLevel_ = 0;
    timedOut_ = false;
  }
  if (gm->Won()) wonLevel_ = gm->LevelNumber();
  if (Showing(gm->WinPanel)) Mark(Win);
  if (Showing(gm->LosePanel)) {
    Mark(TimeOut);
    timedOut_ = true;
  } else if (timedOut_ && !gm->isGameFinished) {
    // The same controller plays on after its time-out screen: only a revive does that.
    Mark(Revive);
    timedOut_ = false;
  }
  if (Showing(gm->SettingsPanel)) Mark(Settings);
  if (Showing(gm->screwShopPanel)) Mark(ScrewShop);
  if (Showing(gm->bombShopPanel)) Mark(BombShop);
  if (Showing(gm->DailyPanel)) Mark(DailyGift);
  if (Showing(gm->toolGuide)) Mark(ToolGuide);
  if (Showing(gm->pieceHint)) Mark(PieceHint);
  for (BoardHints* hints : engine::Node::FindObjectsOfType<BoardHints>())
    if (hints->DeadEndShown()) Mark(DeadEndHint);
}

std::string ScreensReached::Names() const {
  std::string names;
  for (int s = 0; s < kCount; ++s)
    if (Reached(static_cast<Screen>(s)))
      names += (names.empty() ? "" : ", ") + std::string(Name(static_cast<Screen>(s)));
  return names;
}
