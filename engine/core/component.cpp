/*
 * Forwards a component's teardown, enabling and coroutine calls to the current Engine, which keeps
 * the registry and the running routines.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

Component::~Component() {
  if (Engine::HasCurrent()) Engine::Current().Unregister(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a node the flag is just stored; attaching reads it later.
  if (node_) Engine::Current().ComponentAttached(this);
}

void Component::StartCoroutine(Routine routine) { Engine::Current().StartRoutine(this, std::move(routine)); }

void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace engine
