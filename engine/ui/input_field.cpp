/*
 * Edits UTF-8 text while the field is focused and reports changes and the end of the edit. Focus
 * follows the event system's selection: OnSelect turns it on and OnDeselect ends the edit. Typed
 * text is applied to a working copy that then goes through SetText, so one batch of typing raises
 * at most one change event.
 */
#include "engine/ui/input_field.h"

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the other bytes counts
// characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
  return n;
}

// The byte length of the first `characters` UTF-8 characters of `s`.
size_t PrefixBytes(const std::string& s, size_t characters) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size(); ++i) {
    // Stops at the first byte of the character after the last wanted one: in "aéb" with 2
    // characters, seen is 2 at byte 3, so 3 is returned and é stays whole.
    if (!IsContinuationByte(s[i]) && seen++ == characters) break;
  }
  return i;
}

void PopCharacter(std::string& s) {
  while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::SetText(const std::string& text) {
  std::string cut = text;
  if (characterLimit > 0) cut.resize(PrefixBytes(cut, static_cast<size_t>(characterLimit)));
  if (cut == text_) return;
  text_ = std::move(cut);
  ShowText();
  const std::string changed = text_;  // a listener may destroy this field
  onValueChanged.Invoke(changed);
}

void InputField::Awake() {
  Selectable::Awake();
  ShowText();
}

void InputField::Update() {
  if (focused_) TakeTypedText(Input::InputString());
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field that goes away mid-edit drops its focus quietly: that is no finished edit to report,
  // and listeners must not run while its screen is being torn down.
  focused_ = false;
  if (EventSystem* events = EventSystem::Current(); events && events->CurrentSelected() == this)
    events->SetSelected(nullptr);
}

void InputField::OnSelect() { focused_ = true; }

void InputField::OnDeselect() { EndEdit(); }

void InputField::RemapCopiedReferences() {
  Selectable::RemapCopiedReferences();
  if (Text* label = textComponent.Get()) {
    Node* mapped = MapFromOriginal(label->GetNode());
    textComponent = mapped ? mapped->GetComponent<Text>() : nullptr;
  }
  placeholder = MapFromOriginal(placeholder.Get());
}

void InputField::TakeTypedText(const std::string& typed) {
  if (typed.empty()) return;
  std::string edited = text_;
  bool submitted = false;
  for (size_t i = 0; i < typed.size();) {
    size_t length = 1;
    while (i + length < typed.size() && IsContinuationByte(typed[i + length])) ++length;
    const std::string character = typed.substr(i, length);
    i += length;
    const unsigned char lead = static_cast<unsigned char>(character[0]);
    if (lead == '\n' || lead == '\r') {
      submitted = true;
      // Whatever follows the enter in the same batch is dropped.
      break;
    }
    // Works on the copy, so "ab" and a backspace in one batch add just "a".
    if (lead == '\b') {
      PopCharacter(edited);
    } else if (lead >= 0x20 && lead != 0x7f && !Full(edited)) {
      edited += character;
    }
  }
  // SetText runs listeners that may destroy this field, so the reference is checked before EndEdit
  // touches it.
  Ref<InputField> self(this);
  SetText(edited);
  if (self && submitted) EndEdit();
}

bool InputField::Full(const std::string& text) const {
  return characterLimit > 0 && CharacterCount(text) >= static_cast<size_t>(characterLimit);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before SetSelected, which calls OnDeselect and so enters EndEdit again; the check
  // above then returns at once and onEndEdit is raised once.
  focused_ = false;
  if (EventSystem* events = EventSystem::Current(); events && events->CurrentSelected() == this)
    events->SetSelected(nullptr);
  const std::string finished = text_;
  onEndEdit.Invoke(finished);
}

void InputField::ShowText() {
  if (Text* label = textComponent.Get()) label->text = text_;
  if (Node* hint = placeholder.Get()) hint->SetActive(text_.empty());
}

}  // namespace engine
