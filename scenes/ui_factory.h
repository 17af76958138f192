#pragma once
#include <functional>
#include <string>

#include "engine/core/math_types.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

// Small builders for the scene layouts, so that a layout reads as a list of widgets with their
// places rather than as component plumbing. Positions are anchored positions in canvas units
// (reference pixels) from an anchor point given as fractions of the parent rect.
namespace ui_factory {

struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 position{0, 0};
  engine::Vec2 size{100, 100};
};

// A rect node without a picture.
engine::Node* Rect(engine::Node* parent, const std::string& name, const Place& place);
// A rect node that stretches over its whole parent.
engine::Node* FullRect(engine::Node* parent, const std::string& name);
engine::Image* Picture(engine::Node* parent, const std::string& name, const Place& place, engine::SpriteKind kind,
                       engine::Color color, float cornerRadius = 0);
engine::Text* Label(engine::Node* parent, const std::string& name, const Place& place, const std::string& text,
                    float fontSize, engine::Color color, bool bold = true);
// A button with a picture and, when `caption` is not empty, a label child.
engine::Button* PushButton(engine::Node* parent, const std::string& name, const Place& place, engine::SpriteKind kind,
                           engine::Color color, const std::string& caption, std::function<void()> onClick);
// A picture that only decorates: taps go to whatever it lies on.
engine::Image* Decoration(engine::Node* parent, const std::string& name, const Place& place, engine::SpriteKind kind,
                          engine::Color color, float cornerRadius = 0);
// A place measured from the middle of the parent rect.
inline Place Centred(float x, float y, engine::Vec2 size) { return {{0.5f, 0.5f}, {x, y}, size}; }
// A dark, tap-swallowing backdrop over the whole parent, for dialogs.
engine::Image* Dimmer(engine::Node* parent);
// An invisible overlay over the whole parent that swallows taps while shown; it starts hidden.
// Screens show it while they wait (for a video, an animation) so nothing can be pressed twice.
engine::Node* Blocker(engine::Node* parent);

}  // namespace ui_factory
