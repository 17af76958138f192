#include "engine/tween/tween_system.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

namespace {
bool Playing(const std::shared_ptr<Playable>& p) { return p->IsActive() && !p->IsNested(); }
}  // namespace

// No system is added on demand: a tween may be started from inside another system's frame hook,
// where adding a system would disturb the engine's walk over its systems.
TweenSystem* TweenSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::AfterUpdate() {
  const double scaled = Time::DeltaTime();
  const double unscaled = Time::UnscaledDeltaTime();
  updating_ = true;
  // New tweens go to incoming_ meanwhile, so playing_ keeps its size and place during the walk.
  for (const auto& p : playing_)
    if (Playing(p)) p->Advance(p->IsUnscaled() ? unscaled : scaled);
  updating_ = false;
  std::erase_if(playing_, [](const auto& p) { return !Playing(p); });
  playing_.insert(playing_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
}

void TweenSystem::Add(std::shared_ptr<Playable> playable) {
  (updating_ ? incoming_ : playing_).push_back(std::move(playable));
}

// Works on a copy: completing a tween runs its callback, which may start or kill others.
void TweenSystem::Kill(const Object* target, bool complete) {
  for (const auto& p : AllPlaying())
    if (p->BelongsTo(target)) p->Kill(complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
  for (const auto& p : AllPlaying())
    if (p->BelongsTo(target)) return true;
  return false;
}

size_t TweenSystem::ActiveCount() const { return AllPlaying().size(); }

std::vector<std::shared_ptr<Playable>> TweenSystem::AllPlaying() const {
  std::vector<std::shared_ptr<Playable>> all;
  for (const auto* list : {&playing_, &incoming_})
    for (const auto& p : *list)
      if (Playing(p)) all.push_back(p);
  return all;
}

}  // namespace engine
