#include "engine/core/host_hooks.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/engine_state.h"

namespace engine {
namespace {

struct Hooks {
  HostHooks::Hook storeSaved;
  HostHooks::Hook firstFrame;
};

Hooks& Installed() { return EngineState::Current<Hooks>(); }

void Call(const HostHooks::Hook& hook) {
  if (hook) hook();
}

}  // namespace

void HostHooks::OnStoreSaved(Hook hook) { Installed().storeSaved = std::move(hook); }
void HostHooks::OnFirstFrame(Hook hook) { Installed().firstFrame = std::move(hook); }
// A store or a window may be used without an engine (the level tools open stores of their own):
// nobody has installed a hook for them.
void HostHooks::StoreSaved() {
  if (Engine::HasCurrent()) Call(Installed().storeSaved);
}
void HostHooks::FirstFrame() {
  if (Engine::HasCurrent()) Call(Installed().firstFrame);
}

}  // namespace engine
