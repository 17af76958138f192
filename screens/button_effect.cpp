#include "screens/button_effect.h"

#include "audio/audio_manager.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"

void ButtonEffect::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  // The button may outlive this component; a removed effect plays nothing.
  button->onClick.AddListener([self = engine::Ref<ButtonEffect>(this)] {
    if (self) AudioManager::Instance()->PlaySoundEffect(self->audioPath, 1, 0, true);
  });
}
