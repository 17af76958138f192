#include "game/guide_pointer.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"

void GuidePointer::Update() {
  constexpr float kTwoPi = 6.2831853f;
  const float phase = std::fmod(engine::Time::UnscaledTime() * kTapsPerSecond, 1.0f);
  // A quick press followed by a slower lift reads as a tap, not as floating.
  const float lift = kLift * (0.5f - 0.5f * std::cos(kTwoPi * phase));
  const float press = 1.0f - 0.08f * (1.0f - lift / kLift);
  // The sprite's fingertip sits this far up and left of its centre.
  GetNode()->SetLocalPosition({0.14f + lift * 0.5f, -0.72f - lift, 0});
  GetNode()->SetLocalScale({press, press, 1});
}
