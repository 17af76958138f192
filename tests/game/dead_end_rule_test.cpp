#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dead_end_rule.h"

namespace {

using Verdict = DeadEndRule::Verdict;
using Plank = DeadEndRule::Plank;

struct Case {
  std::string what;
  DeadEndRule::Position position;
  Verdict expected;
};

Plank Held(int bolts, int room) { return {bolts, false, false, room}; }
Plank Locked(int bolts, int room) { return {bolts, true, false, room}; }
Plank Lying() { return {0, false, true, 3}; }
Plank Falling() { return {0, false, false, 0}; }

TEST(DeadEndRule, JudgesSmallPositions) {
  const std::vector<Case> cases = {
      {"cleared board", {{}, 0, false}, Verdict::Open},
      {"one plank, room for both its bolts", {{Held(2, 2)}, 4, false}, Verdict::Open},
      {"no legal move", {{Held(2, 0)}, 0, false}, Verdict::NoMove},
      {"a plank on its way down makes room yet", {{Falling(), Held(2, 0)}, 0, false}, Verdict::Open},
      {"lock shut for good", {{Locked(2, 3), Held(1, 3)}, 3, true}, Verdict::Lock},
      {"moves left, more bolts than places", {{Held(2, 1), Held(3, 1)}, 5, false}, Verdict::Room},
      {"one plank has room enough", {{Held(2, 1), Held(1, 1)}, 3, false}, Verdict::Open},
      {"jammed on a plank that holds a locked bolt", {{Lying(), Locked(1, 2)}, 2, false}, Verdict::Room},
      {"jammed, but the one below can come down", {{Lying(), Held(1, 2)}, 2, false}, Verdict::Open},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeadEndRule::Judge(c.position), c.expected)
        << c.what << ": " << DeadEndRule::Name(DeadEndRule::Judge(c.position));
}

// Without a search to follow a swing, a room trap is called only where no plank can be taken
// down to a single bolt: off the others it swings, and may uncover the holes it covered.
TEST(DeadEndRule, WithoutSwingsARoomTrapNeedsEveryPlankPinnedByTwoBoltsOrMore) {
  const std::vector<Case> cases = {
      {"two bolts, no place outside", {{Held(2, 0)}, 1, false}, Verdict::Room},
      {"two bolts, one place: off one bolt it swings", {{Held(2, 1)}, 2, false}, Verdict::Open},
      {"three bolts, one place", {{Held(3, 1)}, 3, false}, Verdict::Room},
      {"three bolts, two places", {{Held(3, 2)}, 6, false}, Verdict::Open},
      {"a locked and a free bolt, one place: it swings on the lock",
       {{Locked(2, 1), Lying()}, 1, false},
       Verdict::Open},
      {"one plank pinned, another can swing", {{Held(3, 0), Held(2, 1)}, 3, false}, Verdict::Open},
      {"lock shut for good, whatever swings", {{Locked(2, 3), Held(2, 1)}, 3, true}, Verdict::Lock},
      {"no legal move", {{Held(2, 0)}, 0, false}, Verdict::NoMove},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeadEndRule::JudgeWithoutSwings(c.position), c.expected)
        << c.what << ": " << DeadEndRule::Name(DeadEndRule::JudgeWithoutSwings(c.position));
}

TEST(DeadEndRule, APlankIsBlockedByALockAJamOrLackOfRoom) {
  EXPECT_FALSE(DeadEndRule::Blocked(Held(2, 2)));
  EXPECT_TRUE(DeadEndRule::Blocked(Held(3, 2)));
  EXPECT_TRUE(DeadEndRule::Blocked(Locked(1, 5)));
  EXPECT_TRUE(DeadEndRule::Blocked(Lying()));
}

}  // namespace
