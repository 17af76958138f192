#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

// A toast: a short message that pops in, drifts up, fades out and removes itself, on the
// unscaled clock so that it plays while the game is paused. The same message shown again
// replaces itself; different messages stack.
class GlobalGameTip : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/GlobalGameTip";

  // Wired by the template.
  engine::Ref<engine::Text> txtInfo;

  // The toast created last; it may have gone since.
  static inline engine::Ref<GlobalGameTip> instance;

  // The new toast, or null when its template is missing.
  static GlobalGameTip* Show(const std::string& info);
  static void ShowVideoNotReady();
  static void ShowVideoFail();

  void Awake() override { instance = this; }
  void Start() override;

 private:
  static void PlaceOnCanvas(engine::Node* toast);
};
