#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/text_cache.h"

namespace engine {

class Canvas;
class Image;
class Node;
class Text;

// Draws one canvas over the world, in screen pixels: its tree depth first, each UI node's
// graphics (images, labels) in child order, later on top. A plain node placed under a UI node
// (a level copy shown inside a dialog) is world content: its renderers are sorted among
// themselves by the draw list and drawn in place, seen at the UI's scale. Canvas-group alpha
// multiplies down the tree.
class CanvasDrawer {
 public:
  CanvasDrawer(SpriteDrawer& drawer, TextCache& texts) : drawer_(drawer), texts_(texts) {}

  void Draw(Canvas& canvas);
  // Asks for the textures that `root` (a screen of `canvas`, shown or not) will draw with at
  // its layout size, until `more` answers false; the drawer is meant to draw nowhere (see
  // TexturesOnlyDevice). Answers whether it got through the whole subtree.
  bool Prepare(Canvas& canvas, const Node& root, const std::function<bool()>& more);

 private:
  void DrawUiNode(const Node& node);
  void DrawWorldContent(const Node& node);
  void DrawImage(const Image& image);
  void DrawText(const Text& text);
  // One line's texture drawn centred at a world point, with the label's shadow or outline.
  std::vector<CachedText> RenderLines(const std::vector<std::string>& strings, const TextStyle& style);
  void DrawLine(const Text& text, const std::string& string, const TextStyle& style, const CachedText& line,
                Vec2 centre, float angle, Color color, float scale);

  SpriteDrawer& drawer_;
  TextCache& texts_;
  DrawList worldContent_;
  float canvasScale_ = 1;
  bool preparing_ = false;  // asking for textures at layout sizes, hidden nodes included  // screen pixels per canvas
                            // unit, of the canvas being drawn
};

}  // namespace engine
