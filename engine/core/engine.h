#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dispatch_queue.h"
#include "engine/core/engine_state.h"
#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class Node;

// The engine instance: scenes, clocks, the component registry, timed sequences, systems, and the
// state that a program would otherwise keep in statics (EngineState). One is current at a time
// (tests make a fresh one each); Engine::Current() reaches it, and a new one is a fresh process.
//
// One call of RunFrame runs one frame, in this order:
//   1. clocks: the frame count goes up by one; unscaled frame time = the given time,
//      scaled = min(given time, maximum delta) × time scale
//   2. the main-thread dispatch queue runs what was posted before the frame
//   3. systems' BeginFrame (input takes this frame's presses)
//   4. fixed steps while the scaled-time accumulator holds one: components' FixedUpdate, systems'
//      FixedStep (physics, contacts), then sequences waiting for the fixed step
//   5. Start for components that have not started, then Update for every live component
//   6. timed sequences whose wait is over
//   7. systems' AfterUpdate (tweens)
//   8. LateUpdate
//   9. destruction due: delayed destroys whose time has come, then end-of-frame destroys
//  10. a requested scene load
//  11. systems' EndFrame (drawing)
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  void RunFrame(float unscaledDeltaSeconds);

  Clocks& GetClocks() { return clocks_; }
  EngineState& State() { return state_; }
  DispatchQueue& MainThreadQueue() { return dispatch_; }

  // Scenes by index. A load requested during a frame happens at the end of that frame.
  void RegisterScene(int index, std::function<void()> builder);
  void LoadScene(int index);
  void LoadSceneNow(int index);
  int ActiveSceneIndex() const { return activeScene_->index_; }
  Scene& ActiveScene() { return *activeScene_; }
  Scene& KeptScene() { return *keptScene_; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    // A system added while the game is suspended (audio, on the first sound) starts suspended.
    if (ApplicationPaused()) ref.OnApplicationPause(true);
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // While a batch is open, new components wait to wake until the batch closes, so that a tree
  // built in code is wired completely before any Awake or OnEnable runs.
  class LifecycleBatch {
   public:
    LifecycleBatch();
    ~LifecycleBatch();
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;
  };

  size_t LiveComponentCount() const;

  // The platform reports the application going to the background (true) and back (false): a
  // phone's app under another one, a window minimised, hidden or left for another, a page's tab
  // hidden. A host's full-screen activity (an ad) covers the game the same way while it is up.
  // While either holds, the game is suspended: no game (scaled) time passes, no fixed step runs
  // and the sound is held; the first frame back is one frame long, whatever time went by. Every
  // live component and system hears of each change of the whole once, at once, on the main thread.
  void SetApplicationPaused(bool paused);
  void BeginHostCover();
  void EndHostCover();
  bool ApplicationPaused() const { return applicationPaused_ || hostCovers_ > 0; }

  size_t RunningRoutineCount() const { return routines_.size(); }

  // Goes up whenever nodes that exist change their place among each other: a new parent, a new
  // sibling index, a tree kept across loads. Lists kept in scene order sort again when it moves.
  unsigned long long HierarchyVersion() const { return hierarchyVersion_; }

 private:
  // By index: a system may be added while the others run (an audio system on the first sound).
  template <class F>
  void ForEachSystem(F&& call) {
    for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
  }

  friend class Node;
  friend class Component;

  struct RunningRoutine {
    Ref<Component> owner;
    Routine routine;
  };
  struct DelayedDestroy {
    Ref<Node> node;
    double dueTime;
  };

  void Register(Component* c);
  void Unregister(Component* c);
  void ComponentAttached(Component* c);
  void ScheduleDestroy(Node* n, float delay);
  void ScheduleDestroy(Component* c);
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(const Component* owner);

  void AdvanceClocks(float unscaledDeltaSeconds);
  void SuspensionMayHaveChanged(bool wasSuspended);
  void RunFixedSteps();
  void RunUpdates();
  void AdvanceRoutines(bool fixedStep);
  void RunLateUpdates();
  void DestroyDue();
  void CompactRegistry();
  void UnloadActiveScene();

  EngineState state_;
  Clocks clocks_;
  DispatchQueue dispatch_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> keptScene_;
  std::map<int, std::function<void()>> sceneBuilders_;
  int pendingSceneLoad_ = -1;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<Component*> registry_;  // creation order; null where a component died
  size_t registryHoles_ = 0;
  std::vector<RunningRoutine> routines_;
  std::vector<Ref<Node>> endOfFrameNodes_;
  std::vector<Ref<Component>> endOfFrameComponents_;
  std::vector<DelayedDestroy> delayed_;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> batched_;
  Engine* previous_ = nullptr;
  bool applicationPaused_ = false;
  int hostCovers_ = 0;
  bool firstFrameBack_ = false;
  unsigned long long hierarchyVersion_ = 0;
};

}  // namespace engine
