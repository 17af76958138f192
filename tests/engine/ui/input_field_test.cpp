/*
 * Drives a text field through fed input, the way a player would use it. A tap gives the field
 * focus, and typed text and keys then reach it when the engine steps. The fixture's listeners
 * record each value change and each finished edit, so the tests can check which events were raised
 * as well as the resulting text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::Input;
using engine::InputField;
using engine::Node;

namespace {

class InputFieldTest : public ui_testing::UiTest {
 protected:
  InputFieldTest() {
    Node* canvas = MakeCanvas("Canvas");
    Node* node = MakeImage(canvas, "lvIpt", {540, 960}, {400, 100})->GetNode();
    label = MakeRect(node, "Text", {200, 50}, {380, 80})->AddComponent<engine::Text>();
    hint = MakeRect(node, "Placeholder", {200, 50}, {380, 80});
    field = node->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }

  // Text is only queued by the feed; the step delivers it.
  void Type(const std::string& text) {
    Input::FeedText(text);
    game.Step();
  }

  InputField* field;
  engine::Text* label;
  Node* hint;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingGoesNowhereUntilTheFieldIsPressed) {
  // This step uses the text up without focus. Were it kept for later, the field would read "1212"
  // below.
  Type("12");
  EXPECT_EQ(field->GetText(), "");
  Tap({540, 960});
  EXPECT_TRUE(field->IsFocused());
  Type("12");
  EXPECT_EQ(field->GetText(), "12");
  EXPECT_EQ(label->text, "12");
  EXPECT_FALSE(hint->ActiveSelf());
  // Two characters delivered in one frame raise a single change.
  EXPECT_EQ(changes, (std::vector<std::string>{"12"}));
}

TEST_F(InputFieldTest, BackspaceAndEnterEdit) {
  Tap({540, 960});
  Type("37");
  // All four inputs are handled in one step and in the order they were fed: "37" becomes "3", then
  // "38", and Enter closes the edit before "9" arrives.
  Input::FeedKey(engine::Key::Backspace);
  Input::FeedText("8");
  Input::FeedKey(engine::Key::Enter);
  Input::FeedText("9");  // after the edit ended: not taken
  game.Step();
  EXPECT_EQ(field->GetText(), "38");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"38"}));
  // The intermediate "3" is not reported, since changes are raised once for the frame.
  EXPECT_EQ(changes, (std::vector<std::string>{"37", "38"}));

  Type("5");
  EXPECT_EQ(field->GetText(), "38");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  Tap({540, 960});
  Type("7");
  // The field spans x from 340 to 740 and y from 910 to 1010, so this tap misses it.
  Tap({100, 100});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"7"}));
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndStopsAtEmpty) {
  field->SetText("a\xC3\xA9");  // "aé"
  Tap({540, 960});
  // The last character takes two bytes in UTF-8. Removing just one would leave a broken sequence.
  Input::FeedKey(engine::Key::Backspace);
  game.Step();
  EXPECT_EQ(field->GetText(), "a");
  Input::FeedKey(engine::Key::Backspace);
  // One press more than there are characters: it must do nothing on empty text.
  Input::FeedKey(engine::Key::Backspace);
  game.Step();
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field->characterLimit = 3;
  field->SetText("12345");
  EXPECT_EQ(field->GetText(), "123");
  field->SetText("");
  Tap({540, 960});
  // Four characters in six bytes. The limit of 3 keeps the first three, which take five bytes; a
  // byte count would have cut inside the second character.
  Type("\xC3\xA9\xC3\xA9xy");
  EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA9x");
}

TEST_F(InputFieldTest, SettingTheSameTextRaisesNothing) {
  field->SetText("5");
  field->SetText("5");
  EXPECT_EQ(changes, (std::vector<std::string>{"5"}));
  EXPECT_EQ(label->text, "5");
}

TEST_F(InputFieldTest, ADeactivatedFieldDropsItsFocusQuietly) {
  Tap({540, 960});
  field->GetNode()->SetActive(false);
  // Coming back to life must not restore the focus, and losing it this way does not count as a
  // finished edit.
  field->GetNode()->SetActive(true);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(ends.empty());
  Type("1");
  EXPECT_EQ(field->GetText(), "");
}

TEST_F(InputFieldTest, AFieldDestroyedByItsOwnValueListenerIsSafe) {
  // Added after the recording listener, so the change is logged before the field disappears.
  field->onValueChanged.AddListener([this](const std::string&) { Node::DestroyImmediate(field->GetNode()); });
  Tap({540, 960});
  Input::FeedText("4");
  // Already queued when the field is destroyed. It must not reach the dead field or raise an end
  // of edit.
  Input::FeedKey(engine::Key::Enter);
  game.Step();
  EXPECT_EQ(changes, (std::vector<std::string>{"4"}));
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(engine::EventSystem::Current()->CurrentSelected(), nullptr);
}

}  // namespace
