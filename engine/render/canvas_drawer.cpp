#include "engine/render/canvas_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/material.h"
#include "engine/render/paint_scale.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  // Starting with one empty line means empty text gives one line, and a trailing newline gives a
  // last empty one.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// -1, 0 or 1 for left, centre, right (and lower, middle, upper).
int Column(Text::Alignment a) { return static_cast<int>(a) % 3 - 1; }
// Both functions rely on the order of the enum: value 5 gives column 1 and row 0, the right of the
// middle row.
int Row(Text::Alignment a) { return 1 - static_cast<int>(a) / 3; }

// The font's own outlined glyphs: round and even, where shifted copies would look jagged.
TextStyle OutlinedStyle(const TextStyle& style) {
  TextStyle outlined = style;
  outlined.outline = std::max(1, static_cast<int>(std::lround(style.pixelSize * 0.08f)));
  return outlined;
}

// The rect's centre in world (screen) units, its size in screen pixels and its turn.
struct RectPlacement {
  Vec2 centre;
  Vec2 size;
  float angle = 0;
};
RectPlacement PlaceRect(const RectTransform& rt) {
  const Node& node = *rt.GetNode();
  const Rect r = rt.LocalRect();
  const Vec3 scale = node.LossyScale();
  return {node.TransformPoint({r.Center().x, r.Center().y, 0}).xy(),
          {r.width * scale.x, r.height * scale.y},
          node.EulerAngles().z};
}

}  // namespace

void CanvasDrawer::Draw(Canvas& canvas) {
  canvas.UpdateLayout();
  // UI world positions are screen pixels; the device may have more or fewer pixels than the
  // screen's resolution (a lowered resolution is scaled up to the display).
  const float devicePerScreen = static_cast<float>(drawer_.Device().Height()) / static_cast<float>(Screen::Height());
  drawer_.SetSpace({0, static_cast<float>(drawer_.Device().Height())}, devicePerScreen);
  canvasScale_ = canvas.ScaleFactor();
  DrawUiNode(*canvas.GetNode());
  drawer_.SetAlpha(1);
}

bool CanvasDrawer::Prepare(Canvas& canvas, const Node& root, const std::function<bool()>& more) {
  const float devicePerScreen = static_cast<float>(drawer_.Device().Height()) / static_cast<float>(Screen::Height());
  drawer_.SetSpace({0, static_cast<float>(drawer_.Device().Height())}, devicePerScreen);
  canvasScale_ = canvas.ScaleFactor();
  preparing_ = true;
  const bool whole = root.VisitSubtree(true, [&](const Node& node) {
    if (!more()) return false;
    for (const auto& component : node.Components()) {
      if (const auto* image = dynamic_cast<const Image*>(component.get())) DrawImage(*image);
      if (const auto* text = dynamic_cast<const Text*>(component.get())) DrawText(*text);
      // World content under the screen, as it will be seen at the screen's scale.
      if (const auto* renderer = dynamic_cast<const Renderer*>(component.get());
          renderer && !node.GetComponent<RectTransform>())
        renderer->Draw(drawer_);
    }
    return true;
  });
  preparing_ = false;
  return whole;
}

void CanvasDrawer::DrawUiNode(const Node& node) {
  // Returning here drops the whole subtree, whereas a disabled component below is skipped alone
  // and the node's children are still drawn.
  if (!node.ActiveInHierarchy() || node.IsBeingDestroyed()) return;
  for (const auto& component : node.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) DrawImage(*image);
    if (const auto* text = dynamic_cast<const Text*>(component.get())) DrawText(*text);
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.GetChild(i);
    if (child.GetComponent<RectTransform>()) {
      DrawUiNode(child);
    } else {
      DrawWorldContent(child);
    }
  }
}

void CanvasDrawer::DrawWorldContent(const Node& node) {
  // The list is a member reused between calls, so the previous node's renderers must be cleared
  // out.
  worldContent_.Clear();
  worldContent_.Add(node);
  if (worldContent_.Empty()) return;
  // This alpha applies to whatever the drawer paints next, so it is put back to 1 before the walk
  // returns to images and texts.
  drawer_.SetAlpha(CanvasGroup::GroupAlpha(node));
  for (const Renderer* r : worldContent_.Sorted()) r->Draw(drawer_);
  drawer_.SetAlpha(1);
}

void CanvasDrawer::DrawImage(const Image& image) {
  const RectTransform* rt = image.GetRectTransform();
  if (!rt || image.sprite.kind == SpriteKind::None) return;
  const RectPlacement place = PlaceRect(*rt);
  // Corner radii are given in the rect's own units; the sprite is painted for the rect's size.
  Sprite sprite = image.sprite;
  sprite.size = rt->Size();
  SpritePlacement placement;
  placement.centre = place.centre;
  placement.size = place.size;
  placement.angleDegrees = place.angle;
  placement.layoutSize = rt->Size() * canvasScale_;
  // A hidden screen's widgets may stand at the scale a pop-in starts from: their layout's.
  if (preparing_) placement.size = placement.layoutSize;
  const Color color = image.EffectiveColor();
  if (image.type == Image::Type::Filled) {
    drawer_.DrawFilledSprite(sprite, placement, color, image.FillAmount(),
                             image.fillOrigin == Image::FillOrigin::Right);
  } else {
    drawer_.DrawSprite(sprite, placement, color, *Material::DefaultSprite());
  }
}

void CanvasDrawer::DrawText(const Text& text) {
  const RectTransform* rt = text.GetRectTransform();
  if (!rt || text.text.empty()) return;
  const Node& node = *text.GetNode();
  // The node's scale in device pixels per local unit: letters are rendered at the size they show.
  const Vec3 scale = node.LossyScale() * drawer_.PixelsPerUnit();
  // Letters are set at the size the label is laid out at (or a half of it, see PaintScale) and
  // scaled to the size it shows, so that a label popping in sets its lines a few times only.
  const float layoutSize = text.fontSize * canvasScale_ * drawer_.PixelsPerUnit();
  const float shownSize = preparing_ ? layoutSize : text.fontSize * std::fabs(scale.y);
  const float share = layoutSize > 0 ? PaintScale::For(shownSize / layoutSize) : 0.0f;
  int pixelSize = static_cast<int>(std::lround(share > 0 ? layoutSize * share : shownSize));
  if (pixelSize < 2 || (scale.x == 0 && !preparing_) || shownSize < 1.0f) return;
  // Device pixels per letter pixel: 1 where the shown size rounds to the size set, as letters
  // are sharpest drawn 1:1.
  float drawScale = pixelSize == std::lround(shownSize) ? 1.0f : shownSize / static_cast<float>(pixelSize);
  const Rect r = rt->LocalRect();
  const std::vector<std::string> strings = Lines(text.text);
  std::vector<CachedText> lines = RenderLines(strings, {pixelSize, text.bold});
  if (text.shrinkToFit) {
    const float across = preparing_ ? canvasScale_ * drawer_.PixelsPerUnit() : std::fabs(scale.x);
    const float roomPixels = r.width * across / drawScale;
    int widest = 0;
    for (const CachedText& line : lines) widest = std::max(widest, line.width);
    if (widest > roomPixels && roomPixels > 0) {
      const int fitted = static_cast<int>(std::floor(pixelSize * roomPixels / widest));
      if (fitted < 2) return;
      pixelSize = fitted;
      lines = RenderLines(strings, {pixelSize, text.bold});
    }
  }
  const TextStyle style{pixelSize, text.bold};
  if (preparing_) {
    if (text.effect == Text::Effect::Outline)
      for (const std::string& line : strings) texts_.Get(line, OutlinedStyle(style));
    return;
  }
  float blockHeight = 0;
  for (const CachedText& line : lines) blockHeight += (line.height > 0 ? line.height : pixelSize * 1.17f) * drawScale;
  // Lay the lines out in the rect's local units, then take each line's centre to the world.
  const float toLocalX = 1.0f / scale.x, toLocalY = 1.0f / std::fabs(scale.y);
  const int column = Column(text.alignment), row = Row(text.alignment);
  const float blockLocal = blockHeight * toLocalY;
  float top = row == 1 ? r.YMax() : row == -1 ? r.YMin() + blockLocal : r.Center().y + blockLocal * 0.5f;
  const Color color = text.EffectiveColor();
  for (size_t i = 0; i < lines.size(); ++i) {
    const CachedText& line = lines[i];
    const float h = (line.height > 0 ? line.height : pixelSize * 1.17f) * drawScale * toLocalY;
    const float w = line.width * drawScale * toLocalX;
    const float x = column < 0 ? r.XMin() + w * 0.5f : column > 0 ? r.XMax() - w * 0.5f : r.Center().x;
    const Vec2 centre = node.TransformPoint({x, top - h * 0.5f, 0}).xy();
    if (line.id) DrawLine(text, strings[i], style, line, centre, node.EulerAngles().z, color, drawScale);
    top -= h;
  }
}

std::vector<CachedText> CanvasDrawer::RenderLines(const std::vector<std::string>& strings, const TextStyle& style) {
  std::vector<CachedText> lines;
  // Gives one entry per string in the same order, which lets DrawText pair lines[i] with
  // strings[i].
  for (const std::string& line : strings) lines.push_back(texts_.Get(line, style));
  return lines;
}

void CanvasDrawer::DrawLine(const Text& text, const std::string& string, const TextStyle& style, const CachedText& line,
                            Vec2 centre, float angle, Color color, float scale) {
  const Color effect{text.effectColor.r, text.effectColor.g, text.effectColor.b, text.effectColor.a * color.a};
  if (text.effect == Text::Effect::Shadow) {
    const float offset = std::max(1.0f, line.height * scale * 0.05f) / drawer_.PixelsPerUnit();
    drawer_.DrawTexture(line.id, {static_cast<float>(line.width), static_cast<float>(line.height)},
                        centre + Vec2{offset, -offset * 1.5f}, scale, angle, effect);
  } else if (text.effect == Text::Effect::Outline) {
    const CachedText rim = texts_.Get(string, OutlinedStyle(style));
    if (rim.id)
      drawer_.DrawTexture(rim.id, {static_cast<float>(rim.width), static_cast<float>(rim.height)}, centre, scale, angle,
                          effect);
  }
  drawer_.DrawTexture(line.id, {static_cast<float>(line.width), static_cast<float>(line.height)}, centre, scale, angle,
                      color);
}

}  // namespace engine
