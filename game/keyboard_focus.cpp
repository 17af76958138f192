#include "game/keyboard_focus.h"

#include <cmath>
#include <limits>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"

namespace {

using engine::Node;
using engine::Vec2;

// A round piece's target: its screen centre and the screen size of a circle of `radius` world
// units around it.
KeyboardFocus::Target RoundTarget(Node* node, float radius) {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Vec3 at = node->Position();
  const Vec2 centre = camera->WorldToScreenPoint(at);
  const Vec2 edge = camera->WorldToScreenPoint({at.x + radius, at.y, at.z});
  const float side = 2 * std::abs(edge.x - centre.x);
  return {node, centre, {side, side}};
}

void AddControls(std::vector<KeyboardFocus::Target>& out, Node* under) {
  if (!under || !under->ActiveInHierarchy()) return;
  // Buttons, switches and fields alike: whatever a pointer could press.
  for (engine::Selectable* control : under->GetComponentsInChildren<engine::Selectable>()) {
    auto* rect = control->GetNode()->GetComponent<engine::RectTransform>();
    if (!rect || !control->AcceptsPointer()) continue;
    const engine::Rect r = rect->WorldRect();
    out.push_back({control->GetNode(), r.Center(), r.Size()});
  }
}

// The control `node` is under `under`, as AddControls would list it.
std::optional<KeyboardFocus::Target> ControlTarget(Node& node, Node* under) {
  if (!under || !under->ActiveInHierarchy() || (&node != under && !node.IsDescendantOf(under))) return std::nullopt;
  auto* rect = node.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  for (const auto& c : node.Components()) {
    auto* control = dynamic_cast<engine::Selectable*>(c.get());
    if (!control || !control->AcceptsPointer()) continue;
    const engine::Rect r = rect->WorldRect();
    return KeyboardFocus::Target{&node, r.Center(), r.Size()};
  }
  return std::nullopt;
}

constexpr float kBoltRadius = 0.43f;
constexpr float kHoleRadius = 0.5f;

engine::Button* NamedButton(Node* under, const std::string& name) {
  if (!under) return nullptr;
  for (engine::Button* button : under->GetComponentsInChildren<engine::Button>())
    if (button->GetNode()->Name() == name && button->AcceptsPointer()) return button;
  return nullptr;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Node* KeyboardFocus::OpenScreen() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return nullptr;
  // Built in this order, each over the one before: the last one open is on top.
  Node* open = nullptr;
  for (Node* screen : {gm->WinPanel.Get(), gm->LosePanel.Get(), gm->SettingsPanel.Get(), gm->DailyPanel.Get(),
                       gm->screwShopPanel.Get(), gm->bombShopPanel.Get()})
    if (screen && screen->ActiveInHierarchy()) open = screen;
  return open;
}

std::vector<KeyboardFocus::Target> KeyboardFocus::Targets() {
  std::vector<Target> targets;
  if (Node* screen = OpenScreen()) {
    AddControls(targets, screen);
    return targets;
  }
  GameManager* gm = GameManager::instance.Get();
  if (engine::Camera::Main()) {
    for (Bolt* bolt : Node::FindObjectsOfType<Bolt>()) targets.push_back(RoundTarget(bolt->GetNode(), kBoltRadius));
    const size_t bolts = targets.size();
    for (BoardHole* hole : Node::FindObjectsOfType<BoardHole>()) {
      Target t = RoundTarget(hole->GetNode(), kHoleRadius);
      // A hole with a bolt in it is reached through the bolt: one tap there means the bolt.
      bool filled = false;
      for (size_t i = 0; i < bolts; ++i) filled = filled || Distance(targets[i].centre, t.centre) < t.size.x / 2;
      if (!filled) targets.push_back(t);
    }
  }
  if (gm) {
    AddControls(targets, gm->GamePanel.Get());
    AddControls(targets, gm->toolPop.Get());
  }
  return targets;
}

std::vector<KeyboardFocus::Target> KeyboardFocus::Gather() {
  std::vector<Target> targets = Targets();
  bolts_.clear();
  for (const Target& t : targets)
    if (Bolt* bolt = t.node->GetComponent<Bolt>()) bolts_.emplace_back(bolt);
  return targets;
}

std::optional<KeyboardFocus::Target> KeyboardFocus::TargetOf(Node* node) const {
  // Every target is on a node active in the hierarchy: the walk that lists them sees no other.
  if (!node || !node->ActiveInHierarchy()) return std::nullopt;
  if (Node* screen = OpenScreen()) return ControlTarget(*node, screen);
  if (engine::Camera::Main()) {
    if (node->GetComponent<Bolt>()) return RoundTarget(node, kBoltRadius);
    if (node->GetComponent<BoardHole>()) {
      const Target hole = RoundTarget(node, kHoleRadius);
      for (const engine::Ref<Bolt>& bolt : bolts_) {
        if (!bolt || !bolt->GetNode()->ActiveInHierarchy()) continue;
        if (Distance(RoundTarget(bolt->GetNode(), kBoltRadius).centre, hole.centre) < hole.size.x / 2)
          return std::nullopt;
      }
      return hole;
    }
  }
  const GameManager* gm = GameManager::instance.Get();
  if (!gm) return std::nullopt;
  if (std::optional<Target> control = ControlTarget(*node, gm->GamePanel.Get())) return control;
  return ControlTarget(*node, gm->toolPop.Get());
}

const KeyboardFocus::Target* KeyboardFocus::Nearest(const std::vector<Target>& targets, Vec2 from, Vec2 direction) {
  const Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    const Vec2 d{t.centre.x - from.x, t.centre.y - from.y};
    const float ahead = d.x * direction.x + d.y * direction.y;
    if (ahead < 1) continue;
    const float aside = std::abs(d.x * direction.y - d.y * direction.x);
    // Off to the side counts more than ahead, so the ring goes where the arrow points.
    const float score = ahead + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = &t;
    }
  }
  return best;
}

void KeyboardFocus::Move(Vec2 direction, const std::vector<Target>& targets) {
  if (targets.empty()) return;
  if (!shown_ || !focused_) {
    // The first key only shows where the ring is.
    focused_ = engine::Ref<Node>(targets.front().node);
    return;
  }
  if (const Target* next = Nearest(targets, lastCentre_, direction)) focused_ = engine::Ref<Node>(next->node);
}

void KeyboardFocus::Tap(Vec2 centre) { engine::Input::ScriptTap(centre); }

bool KeyboardFocus::AnyFocusKeyDown() {
  using engine::Key;
  for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::Escape})
    if (engine::Input::GetKeyDown(key)) return true;
  return false;
}

void KeyboardFocus::Update() {
  using engine::Input;
  using engine::Key;
  // Gathering what can be focused walks the scene: a player with a pointer never pays for it, and
  // one with the keys only when a key is pressed or the ring must find a new place.
  if (!shown_ && !AnyFocusKeyDown()) return;
  std::optional<std::vector<Target>> gathered;
  auto targets = [&]() -> const std::vector<Target>& {
    if (!gathered) gathered = Gather();
    return *gathered;
  };
  Node* screen = OpenScreen();
  // A screen that opens or closes takes the ring to its own first button (or back to the board).
  if (scope_.Get() != screen) {
    scope_ = engine::Ref<Node>(screen);
    focused_ = engine::Ref<Node>(targets().empty() ? nullptr : targets().front().node);
  }
  std::optional<Target> current = TargetOf(focused_.Get());
  if (!current && focused_) {
    // What was ringed is gone (a button that hid): the nearest one left takes the ring.
    const Target* nearest = nullptr;
    for (const Target& t : targets())
      if (!nearest || Distance(t.centre, lastCentre_) < Distance(nearest->centre, lastCentre_)) nearest = &t;
    focused_ = engine::Ref<Node>(nearest ? nearest->node : nullptr);
    if (nearest) current = *nearest;
  }
  if (current) lastCentre_ = current->centre;

  const struct {
    Key key;
    Vec2 direction;
  } kArrows[] = {{Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
  for (const auto& arrow : kArrows) {
    if (!Input::GetKeyDown(arrow.key)) continue;
    Move(arrow.direction, targets());
    shown_ = true;
  }
  if (Input::GetKeyDown(Key::Enter)) {
    // A screen's first button is its answer, so Enter confirms it at once; on the board the first
    // Enter only shows where the ring is, so no piece is picked blind.
    if ((shown_ || screen) && current) Tap(current->centre);
    shown_ = true;
  }
  if (Input::GetKeyDown(Key::Escape)) {
    GameManager* gm = GameManager::instance.Get();
    engine::Button* button =
        screen ? NamedButton(screen, "Close") : NamedButton(gm ? gm->GamePanel.Get() : nullptr, "Settings Button");
    if (auto* rect = button ? button->GetNode()->GetComponent<engine::RectTransform>() : nullptr)
      Tap(rect->WorldRect().Center());
  }
}

void KeyboardFocus::LateUpdate() {
  Node* ring = this->ring.Get();
  if (!ring) return;
  if (!shown_) {
    if (ring->ActiveSelf()) ring->SetActive(false);
    return;
  }
  const std::optional<Target> current = TargetOf(focused_.Get());
  ring->SetActive(shown_ && current);
  if (!shown_ || !current) return;
  // The ring's canvas is scaled from its reference size to the screen: size it in canvas units.
  const float scale = ring->Parent() ? ring->Parent()->LossyScale().x : 1.0f;
  constexpr float kMargin = 1.35f;
  if (auto* rect = ring->GetComponent<engine::RectTransform>())
    rect->SetSizeDelta({current->size.x * kMargin / scale, current->size.y * kMargin / scale});
  ring->SetPosition({current->centre.x, current->centre.y, 0});
}
