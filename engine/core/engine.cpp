#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {
namespace {
// Read by worker threads (a background task stopping the splash) as well as the main thread.
std::atomic<Engine*> g_current{nullptr};
// Bounds the catch-up work of one frame; once the limit is hit, at most one step's worth of time
// is carried over.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() : activeScene_(std::make_unique<Scene>()), keptScene_(std::make_unique<Scene>()) {
  previous_ = g_current.load();
  g_current = this;
}

Engine::~Engine() {
  // Nodes first, with their OnDestroy, while the systems they use still exist.
  for (Scene* s : {activeScene_.get(), keptScene_.get()}) {
    while (!s->roots_.empty()) Node::DestroyImmediate(s->roots_.back().get());
  }
  routines_.clear();
  systems_.clear();
  // Still current while its records end: ending the store saves and logs through the engine.
  state_.Clear();
  g_current = previous_;
}

Engine& Engine::Current() { return *g_current.load(); }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RunFrame(float unscaledDeltaSeconds) {
  ++clocks_.frameCount;
  AdvanceClocks(unscaledDeltaSeconds);
  dispatch_.RunPending();
  ForEachSystem([&](EngineSystem& s) { s.BeginFrame(); });
  RunFixedSteps();
  RunUpdates();
  AdvanceRoutines(false);
  ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(); });
  RunLateUpdates();
  DestroyDue();
  if (pendingSceneLoad_ >= 0) {
    const int index = pendingSceneLoad_;
    // Cleared before the load, so a LoadScene call made by the builder stays queued for the next
    // frame.
    pendingSceneLoad_ = -1;
    LoadSceneNow(index);
  }
  CompactRegistry();
  ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
}

void Engine::AdvanceClocks(float unscaledDeltaSeconds) {
  Clocks& c = clocks_;
  // A phone's loop stops while its app is away and its first frame back is an ordinary one: the
  // time away is not the game's, on any clock.
  if (firstFrameBack_) {
    firstFrameBack_ = false;
    unscaledDeltaSeconds = std::min(unscaledDeltaSeconds, 1.0f / static_cast<float>(std::max(1, c.targetFrameRate)));
  }
  c.realtimeSinceStartup += unscaledDeltaSeconds;
  // Only game time is capped: a stall must not throw the physics or a countdown far ahead, while
  // real-time counters (play time, unscaled animations) see the time that really passed. While
  // the game is suspended, real time runs on for the host's screen over it, game time not.
  c.unscaledDeltaTime = std::max(unscaledDeltaSeconds, 0.0f);
  c.deltaTime = ApplicationPaused() ? 0.0f : std::min(c.unscaledDeltaTime, c.maximumDeltaTime) * c.timeScale;
  c.unscaledTime += c.unscaledDeltaTime;
  c.time += c.deltaTime;
}

void Engine::RunFixedSteps() {
  Clocks& c = clocks_;
  c.fixedAccumulator += c.deltaTime;
  int steps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 stays for the next
  // frame.
  while (c.fixedAccumulator >= c.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    c.fixedAccumulator -= c.fixedDeltaTime;
    ++steps;
    ++c.fixedStepCount;
    c.inFixedStep = true;
    // The count is fixed before the pass: components registered by a FixedUpdate lie beyond it and
    // wait for the next step.
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* comp = registry_[i];
      if (comp && comp->live_ && comp->started_) comp->FixedUpdate();
    }
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(c.fixedDeltaTime); });
    AdvanceRoutines(true);
    c.inFixedStep = false;
  }
  // After a stall, drop the backlog rather than spiral.
  if (steps == kMaxFixedStepsPerFrame) c.fixedAccumulator = std::min(c.fixedAccumulator, c.fixedDeltaTime);
}

void Engine::RunUpdates() {
  // Both loops use this count, so a component created during a Start gets its own Start and Update
  // in the next frame.
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* comp = registry_[i];
    if (comp && comp->live_ && !comp->started_) {
      comp->started_ = true;
      comp->Start();
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Component* comp = registry_[i];
    // A component made live by a later one's Start was missed by the first loop; testing started_
    // holds its Update back until its own Start has run.
    if (comp && comp->live_ && comp->started_) comp->Update();
  }
}

void Engine::SetApplicationPaused(bool paused) {
  const bool was = ApplicationPaused();
  applicationPaused_ = paused;
  SuspensionMayHaveChanged(was);
}

void Engine::BeginHostCover() {
  const bool was = ApplicationPaused();
  ++hostCovers_;
  SuspensionMayHaveChanged(was);
}

void Engine::EndHostCover() {
  const bool was = ApplicationPaused();
  hostCovers_ = std::max(0, hostCovers_ - 1);
  SuspensionMayHaveChanged(was);
}

void Engine::SuspensionMayHaveChanged(bool wasSuspended) {
  const bool paused = ApplicationPaused();
  if (paused == wasSuspended) return;
  if (!paused) firstFrameBack_ = true;
  ForEachSystem([&](EngineSystem& s) { s.OnApplicationPause(paused); });
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* comp = registry_[i];
    if (comp && comp->live_) comp->OnApplicationPause(paused);
  }
}

void Engine::RunLateUpdates() {
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* comp = registry_[i];
    if (comp && comp->live_ && comp->started_) comp->LateUpdate();
  }
}

void Engine::AdvanceRoutines(bool fixedStep) {
  // Routines started by a resumed one lie beyond this count; StartRoutine has already run their
  // first step.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].owner) continue;
    const bool ready = fixedStep ? routines_[i].routine.ReadyForFixedStep(clocks_.fixedStepCount)
                                 : routines_[i].routine.ReadyAfterFrame(clocks_.deltaTime, clocks_.unscaledDeltaTime,
                                                                        clocks_.frameCount);
    if (ready) routines_[i].routine.Resume();
  }
  // Finished and stopped routines are freed here, never while one of them is running.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RunningRoutine& r) { return !r.owner || r.routine.Done(); }),
                  routines_.end());
}

void Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner || !owner->live_) {
    Log::Warning("A timed sequence was not started: its component is not active");
    return;
  }
  routines_.push_back({Ref<Component>(owner), std::move(routine)});
  routines_.back().routine.Resume();
}

void Engine::StopRoutines(const Component* owner) {
  // Only unhook them: the routine being stopped may be the one running right now.
  for (auto& r : routines_)
    if (r.owner == owner) r.owner.Reset();
}

void Engine::Register(Component* c) {
  c->registrySlot_ = registry_.size();
  registry_.push_back(c);
}

void Engine::Unregister(Component* c) {
  // A component that was never attached holds the largest size_t as its slot and fails the bounds
  // test. The slot is emptied rather than erased because a pass may be walking the registry.
  if (c->registrySlot_ < registry_.size() && registry_[c->registrySlot_] == c) {
    registry_[c->registrySlot_] = nullptr;
    ++registryHoles_;
  }
  StopRoutines(c);
}

void Engine::CompactRegistry() {
  // Compacts at 64 holes, or earlier when a quarter of the slots are empty: 10 holes in 100 slots
  // stay, 25 in 100 do not.
  if (registryHoles_ < 64 && registryHoles_ * 4 < registry_.size()) return;
  size_t out = 0;
  for (Component* c : registry_) {
    if (!c) continue;
    c->registrySlot_ = out;
    registry_[out++] = c;
  }
  registry_.resize(out);
  registryHoles_ = 0;
}

// Counts registered components, including disabled ones and those on inactive nodes.
size_t Engine::LiveComponentCount() const { return registry_.size() - registryHoles_; }

void Engine::ComponentAttached(Component* c) {
  if (batchDepth_ > 0) {
    batched_.emplace_back(c);
    return;
  }
  if (c->destroying_) return;
  Node* n = c->node_;
  const bool active = n->ActiveInHierarchy() && !n->IsBeingDestroyed();
  Ref<Component> alive(c);
  // Awake depends on the node alone, so a disabled component still gets it; OnEnable also needs
  // the enabled flag.
  if (active && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!alive || c->destroying_) return;  // Awake may destroy its own component
  }
  const bool live = active && c->enabled_;
  if (live != c->live_) {
    // Stored before the hook runs, so an OnEnable that disables its own component is seen as a
    // change and gets its OnDisable.
    c->live_ = live;
    if (live) {
      c->OnEnable();
    } else {
      c->OnDisable();
    }
  }
  // Disabling a component leaves its routines running; they stop when its node leaves the active
  // hierarchy.
  if (alive && !n->ActiveInHierarchy()) StopRoutines(c);
}

Engine::LifecycleBatch::LifecycleBatch() { ++Engine::Current().batchDepth_; }

Engine::LifecycleBatch::~LifecycleBatch() {
  Engine& e = Engine::Current();
  // Batches may nest; the outermost one does the waking.
  if (--e.batchDepth_ > 0) return;
  // Taken into a local list because the hooks may open batches of their own and add to batched_. A
  // component destroyed meanwhile shows up as a null Ref.
  auto pending = std::move(e.batched_);
  e.batched_.clear();
  for (auto& c : pending)
    if (c) e.ComponentAttached(c.Get());
}

void Engine::ScheduleDestroy(Node* n, float delay) {
  // The delay runs on scaled game time, so it stands still while the time scale is zero. Zero or
  // less means the next DestroyDue.
  if (delay > 0) {
    delayed_.push_back({Ref<Node>(n), clocks_.time + delay});
  } else {
    endOfFrameNodes_.emplace_back(n);
  }
}

void Engine::ScheduleDestroy(Component* c) { endOfFrameComponents_.emplace_back(c); }

void Engine::DestroyDue() {
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (!it->node) {
      it = delayed_.erase(it);
    } else if (it->dueTime <= clocks_.time) {
      endOfFrameNodes_.push_back(it->node);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy handlers may destroy more; keep going until nothing is left.
  while (!endOfFrameNodes_.empty() || !endOfFrameComponents_.empty()) {
    // The lists are moved out so that handlers can schedule more without disturbing the loops
    // below; the outer loop picks those up.
    auto nodes = std::move(endOfFrameNodes_);
    auto comps = std::move(endOfFrameComponents_);
    endOfFrameNodes_.clear();
    endOfFrameComponents_.clear();
    for (auto& c : comps)
      if (c) Node::DestroyImmediate(c.Get());
    for (auto& n : nodes)
      if (n) Node::DestroyImmediate(n.Get());
  }
}

void Engine::RegisterScene(int index, std::function<void()> builder) { sceneBuilders_[index] = std::move(builder); }

void Engine::LoadScene(int index) { pendingSceneLoad_ = index; }

// Roots in the kept scene are not touched, which is how they outlive a load.
void Engine::UnloadActiveScene() {
  ForEachSystem([&](EngineSystem& s) { s.BeforeSceneUnload(); });
  while (!activeScene_->roots_.empty()) Node::DestroyImmediate(activeScene_->roots_.back().get());
}

void Engine::LoadSceneNow(int index) {
  auto it = sceneBuilders_.find(index);
  // Checked before unloading, so an unknown index leaves the current scene as it was.
  if (it == sceneBuilders_.end()) {
    Log::Error("No scene is registered at index " + std::to_string(index));
    return;
  }
  UnloadActiveScene();
  activeScene_->index_ = index;
  // Stays open until the function returns, so the builder finishes the whole scene before the
  // first Awake.
  LifecycleBatch batch;
  it->second();
}

}  // namespace engine
