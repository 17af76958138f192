#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Node;
class Text;

// A one-line text entry. A press on it focuses it; while focused it takes the text typed into
// Input each frame (backspace deletes the last character, enter ends the edit); a press anywhere
// else ends the edit too. The text label shows the text, the placeholder node is active while
// the text is empty.
class InputField : public CloneableComponent<InputField, Selectable> {
 public:
  Ref<Text> textComponent;
  Ref<Node> placeholder;
  int characterLimit = 0;  // in characters (not bytes); 0 for none
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Cut to the character limit; raises onValueChanged when the text changes.
  void SetText(const std::string& text);
  bool IsFocused() const { return focused_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void RemapCopiedReferences() override;

 private:
  void TakeTypedText(const std::string& typed);
  bool Full(const std::string& text) const;
  void EndEdit();
  void ShowText();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
