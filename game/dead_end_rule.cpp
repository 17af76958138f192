#include "game/dead_end_rule.h"

bool DeadEndRule::Blocked(const Plank& plank) {
  // Each bolt taken out needs a place of its own outside the plank: the hole it leaves is the
  // plank's, and putting a bolt back there only pins the plank again.
  return plank.liesOnAnother || plank.lockedBolt || plank.bolts > plank.room;
}

DeadEndRule::Verdict DeadEndRule::Judge(const Position& position) {
  if (position.planksUp.empty()) return Verdict::Open;  // won
  // A plank held by nothing and not lying on another is on its way down.
  for (const Plank& p : position.planksUp)
    if (p.bolts == 0 && !p.liesOnAnother) return Verdict::Open;
  if (position.legalMoves == 0) return Verdict::NoMove;
  if (position.lockShutForGood) return Verdict::Lock;
  // While no plank comes down, no blocked plank stops being blocked: nothing opens a lock, frees
  // the plank underneath or adds a place (a move takes one place and leaves another).
  for (const Plank& p : position.planksUp)
    if (!Blocked(p)) return Verdict::Open;
  return Verdict::Room;
}

bool DeadEndRule::MaySwing(const Plank& plank) {
  // Every bolt but one out needs a place of its own outside the plank, as for a fall; which of
  // them is locked does not matter, the plank swings on whichever stays.
  return plank.bolts >= 2 && !plank.liesOnAnother && plank.room >= plank.bolts - 1;
}

DeadEndRule::Verdict DeadEndRule::JudgeWithoutSwings(const Position& position) {
  const Verdict verdict = Judge(position);
  if (verdict != Verdict::Room) return verdict;
  for (const Plank& p : position.planksUp)
    if (MaySwing(p)) return Verdict::Open;
  return verdict;
}

const char* DeadEndRule::Name(Verdict verdict) {
  switch (verdict) {
    case Verdict::Open: return "open";
    case Verdict::NoMove: return "no move";
    case Verdict::Lock: return "lock";
    case Verdict::Room: return "room";
  }
  return "?";
}
