#pragma once
#include <functional>
#include <string>

#include "engine/core/math_types.h"

namespace engine {
class Node;
}

// A plain dialog (dimmed backdrop, panel, title, a row of buttons) for the screens that are not
// built yet, so that every screen the controller opens can be closed again.
namespace placeholder_dialog {

// The dialog's root stretches over `parent` and starts hidden; its panel is the child "Panel".
engine::Node* Make(engine::Node* parent, const std::string& name, const std::string& title);
// Sets the text in the middle of the panel, between the title and the buttons.
void SetMessage(engine::Node* dialog, const std::string& message);
// Adds a button to the bottom row of the dialog's panel, left to right.
void AddButton(engine::Node* dialog, const std::string& caption, engine::Color color, std::function<void()> onClick);

}  // namespace placeholder_dialog
