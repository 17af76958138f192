#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

class Graphic;
class RectTransform;

// The root of a screen-space UI tree, on a root node ("/Canvas", "/TopCanvas"). Its children are
// laid out on a canvas of the reference resolution (1080 x 1920, portrait) scaled uniformly by
// min(screen width / 1080, screen height / 1920): the whole reference area is always visible
// and the canvas grows along the axis the screen has to spare (taller on a tall phone, wider on
// a tablet). The canvas node is kept at the screen centre with that scale, so world positions
// of UI nodes are screen pixels.
//
// Canvases are drawn and hit in sorting order, higher on top; equal orders follow the scene's
// root order, later on top. Inside a canvas, later in depth-first child order is on top.
class Canvas : public CloneableComponent<Canvas> {
 public:
  Vec2 referenceResolution{1080, 1920};

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas size in canvas units.
  Vec2 Size() const;
  // Canvas units are measured from the canvas's bottom-left corner.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

  // Fits the canvas to the current screen size (adding its RectTransform if the node has none);
  // cheap when nothing changed. The event system calls it every frame before hit testing, and
  // the canvas itself before drawing.
  void UpdateLayout();
  // Laid out at once, so that code building a screen can read positions before the first frame.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override { UpdateLayout(); }

  // Active and enabled canvases that are not inside another canvas's tree, bottom first. Read from
  // the order the canvases keep of themselves: no walk of the scene.
  static std::vector<Canvas*> InDrawOrder();
  // Not inside another canvas's tree: a canvas there is drawn and hit with the outer one.
  bool IsOutermost() const;
  // The active graphics of this canvas, bottom first.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // Appends the raycast-target graphics under a screen point, top first.
  void Raycast(Vec2 screen, std::vector<Graphic*>& hits) const;

 private:
  RectTransform& EnsureRect();

  int sortingOrder_ = 0;
  int laidOutWidth_ = -1;
  int laidOutHeight_ = -1;
};

}  // namespace engine
