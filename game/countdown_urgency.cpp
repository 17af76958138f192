#include "game/countdown_urgency.h"

#include <cmath>
#include <numbers>

#include "audio/audio_manager.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"

void CountdownUrgency::Awake() {
  if (auto* label = GetNode()->GetComponent<engine::Text>()) calm_ = label->color;
}

void CountdownUrgency::Update() {
  const GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  const float remaining = gm->targetTime;
  const bool running = !gm->isGameFinished && remaining > 0;
  Show(remaining, running);
  if (running)
    TickOnNewSecond(remaining);
  else
    lastWholeSecond_ = -1;
}

void CountdownUrgency::Show(float remaining, bool running) {
  auto* label = GetNode()->GetComponent<engine::Text>();
  if (!label) return;
  const bool urgent = running && remaining <= kRedSeconds;
  if (!urgent) {
    label->color = calm_;
    GetNode()->SetLocalScale({1, 1, 1});
    return;
  }
  label->color = engine::Color::FromRgb(kUrgentColour, calm_.a);
  // One beat a second, on the countdown's own clock: it stands still when the countdown does.
  const float beat = remaining - std::floor(remaining);
  const float swell = 1 + kPulseScale * std::pow(beat, 3.0f);
  GetNode()->SetLocalScale({swell, swell, 1});
}

// A tick as each of the last seconds begins: the clock passing 10, 9, ... 1 seconds left.
// The countdown only moves while the game runs, so a paused game never ticks.
void CountdownUrgency::TickOnNewSecond(float remaining) {
  const int whole = static_cast<int>(std::floor(remaining));
  if (whole == lastWholeSecond_) return;
  const bool first = lastWholeSecond_ < 0;
  lastWholeSecond_ = whole;
  if (!first && whole < kTickSeconds) AudioManager::Instance()->PlaySoundEffect(kTickClip, 1, 0, true);
}
