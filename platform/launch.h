#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/state_field.h"

namespace engine {
class Image;
}

// The controller of the start-up scene. The first time in a run of the game (an engine) it
// prepares settings, the culture and input, recognises a first run, starts the ad service and
// reports the start; every time, it fills the loading bar over three seconds and then opens the
// game scene with its music.
class Launch : public engine::Component {
  struct Shared {
    bool sdkEnabled = false;
  };

 public:
  // The ad service has been started in this run.
  static inline engine::StateField<Shared, bool, &Shared::sdkEnabled> _sdkEnabled;
  engine::Ref<engine::Image> Bar;  // the loading bar's fill

  static constexpr float kLoadingSeconds = 3.0f;

  void Start() override;
  void InitSDK();
  void LoadMenu();

 private:
  engine::Routine StartSequence();
  static void PrepareProcess();
  static void OnAdServiceStarted(const std::string& identifier);
};
