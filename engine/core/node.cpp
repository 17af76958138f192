#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Positive angles turn from x towards y: (1, 0) by 90 degrees becomes (0, 1).
Vec2 RotateZ(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Node* Node::Create(const std::string& name, Node* parent) {
  std::unique_ptr<Node> owned(new Node(name));
  Node* raw = owned.get();
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    Engine::Current().ActiveScene().roots_.push_back(std::move(owned));
  }
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return raw;
}

Node* Node::CloneTree(const Node& original, Node* parent) {
  Node* copy = Create(original.name_, parent);
  copy->layer_ = original.layer_;
  copy->tag_ = original.tag_;
  copy->localPosition_ = original.localPosition_;
  copy->localEuler_ = original.localEuler_;
  copy->localScale_ = original.localScale_;
  copy->activeSelf_ = original.activeSelf_;
  // Written directly, with no hooks, because the copy has no components yet; it must be right
  // before Attach reads it below.
  copy->activeInHierarchy_ = original.activeSelf_ && (!parent || parent->activeInHierarchy_);
  for (auto& c : original.components_) {
    if (c->destroying_) continue;
    if (auto cloned = c->Clone()) copy->Attach(std::move(cloned));
  }
  for (auto& child : original.children_)
    if (!child->destroying_) CloneTree(*child, copy);
  return copy;
}

Node* Node::Instantiate(const Node& original, Node* parent) {
  // Holds back Awake and OnEnable until the whole copy is wired. Unless an outer batch is open,
  // they run before this call returns to its caller.
  Engine::LifecycleBatch batch;
  return CloneTree(original, parent);
}

Node* Node::Find(const std::string& path) {
  std::string rest = path;
  if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
  const auto slash = rest.find('/');
  const std::string rootName = rest.substr(0, slash);
  // For "/A/B/C" the root is A and FindChild gets "B/C". The active scene wins: if it has a root A
  // without that child, the kept scene is not tried.
  Node* root = Engine::Current().ActiveScene().FindRoot(rootName);
  if (!root) root = Engine::Current().KeptScene().FindRoot(rootName);
  if (!root || slash == std::string::npos) return root;
  return root->FindChild(rest.substr(slash + 1));
}

Node::~Node() {
  // Children and components die with their node; the engine has already told them.
  children_.clear();
  components_.clear();
}

void Node::Destroy(Node* node, float delaySeconds) {
  if (node) Engine::Current().ScheduleDestroy(node, delaySeconds);
}

void Node::Destroy(Component* component) {
  if (component) Engine::Current().ScheduleDestroy(component);
}

void Node::DestroyImmediate(Node* node) {
  if (!node || node->destroying_) return;
  // Mark the whole subtree first so that no handler sees a half-destroyed tree as alive, then
  // tell each component (parents first) and free the tree at once.
  node->VisitSubtree(true, [](Node& n) {
    n.destroying_ = true;
    return true;
  });
  node->VisitSubtree(true, [](Node& n) {
    for (auto& c : n.components_) {
      if (c->destroying_) continue;
      // Set before the hooks, so a handler that destroys this component again returns at once.
      c->destroying_ = true;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      Engine::Current().StopRoutines(c.get());
      if (c->awoken_) c->OnDestroy();
    }
    return true;
  });
  // Unlinks the tree from its owner and frees it; the component destructors then take themselves
  // out of the engine's registry.
  node->DetachFromOwner().reset();
}

void Node::DestroyImmediate(Component* component) {
  if (!component || component->destroying_) return;
  Node* owner = component->node_;
  component->destroying_ = true;
  if (component->live_) {
    component->live_ = false;
    component->OnDisable();
  }
  Engine::Current().StopRoutines(component);
  if (component->awoken_) component->OnDestroy();
  // Erasing the owning pointer frees the component, so it comes after the hooks and the caller's
  // pointer is dead afterwards.
  auto& list = owner->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; }), list.end());
}

void Node::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  while (node->parent_) node = node->parent_;  // only whole trees can be kept
  if (node->keep_) return;
  Engine& e = Engine::Current();
  auto owned = node->DetachFromOwner();
  node->keep_ = true;
  e.KeptScene().roots_.push_back(std::move(owned));
  ++e.hierarchyVersion_;
}

bool Node::IsKeptAcrossLoads() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->keep_;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Under an inactive parent, SetActive stops here: the node's own flag is stored and takes effect
  // once the parent becomes active.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  RefreshComponents();
  // Copy: a handler may reorder or destroy children.
  std::vector<Ref<Node>> kids;
  for (auto& c : children_) kids.emplace_back(c.get());
  for (auto& k : kids)
    if (k) k->UpdateActiveInHierarchy(activeInHierarchy_);
}

void Node::RefreshComponents() {
  // Refs rather than plain pointers, because a hook may destroy other components in the list.
  std::vector<Ref<Component>> list;
  for (auto& c : components_) list.emplace_back(c.get());
  for (auto& c : list)
    if (c) Engine::Current().ComponentAttached(c.Get());
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  Engine::Current().Register(raw);
  // Comes last because Awake may run inside it and needs the node, the ownership and the registry
  // slot in place.
  Engine::Current().ComponentAttached(raw);
}

std::unique_ptr<Node> Node::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_
                       : (keep_ ? Engine::Current().KeptScene().roots_ : Engine::Current().ActiveScene().roots_);
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return owned;
}

void Node::AdoptChild(std::unique_ptr<Node> child, int index) {
  child->parent_ = this;
  // A negative index or one past the end appends.
  if (index < 0 || index > ChildCount()) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  const Vec3 worldPos = Position();
  const Vec3 worldEuler = EulerAngles();
  const bool wasKept = IsKeptAcrossLoads();
  auto owned = DetachFromOwner();
  keep_ = false;
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    keep_ = wasKept;
    (keep_ ? Engine::Current().KeptScene() : Engine::Current().ActiveScene()).roots_.push_back(std::move(owned));
  }
  ++Engine::Current().hierarchyVersion_;
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    localEuler_ = parent ? worldEuler - parent->EulerAngles() : worldEuler;
  }
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

Node* Node::FindChild(const std::string& name) const {
  const auto slash = name.find('/');
  const std::string first = name.substr(0, slash);
  for (auto& c : children_) {
    if (c->name_ != first) continue;
    if (slash == std::string::npos) return c.get();
    // Follows the first child with a matching name; a later sibling of the same name is not tried
    // if the rest of the path is missing.
    return c->FindChild(name.substr(slash + 1));
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  for (int i = 0; i < parent_->ChildCount(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  Node* p = parent_;
  auto owned = DetachFromOwner();
  p->AdoptChild(std::move(owned), std::clamp(index, 0, p->ChildCount()));
  ++Engine::Current().hierarchyVersion_;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : "/" + name_; }

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  NotifyMoved();
}

void Node::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  NotifyMoved();
}

void Node::SetLocalScale(Vec3 s) {
  localScale_ = s;
  NotifyMoved();
}

Vec3 Node::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

// Angles are summed per axis, which is exact for turns about z, the one axis TransformPoint
// applies.
Vec3 Node::EulerAngles() const { return parent_ ? parent_->EulerAngles() + localEuler_ : localEuler_; }

Vec3 Node::LossyScale() const { return parent_ ? engine::Scale(parent_->LossyScale(), localScale_) : localScale_; }

void Node::SetPosition(Vec3 worldPosition) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
  NotifyMoved();
}

void Node::SetEulerAngles(Vec3 worldEuler) {
  localEuler_ = parent_ ? worldEuler - parent_->EulerAngles() : worldEuler;
  NotifyMoved();
}

// Scales, then turns about z, then moves. With the node at (10, 0), scale 2 and 90 degrees, local
// (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Node::TransformPoint(Vec3 local) const {
  const Vec3 scale = LossyScale();
  const Vec2 turned = RotateZ({local.x * scale.x, local.y * scale.y}, EulerAngles().z);
  const Vec3 origin = Position();
  return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

// Undoes TransformPoint in reverse order: in the same example (10, 2) becomes (0, 2), then (2, 0),
// then (1, 0).
Vec3 Node::InverseTransformPoint(Vec3 world) const {
  const Vec3 scale = LossyScale();
  const Vec3 origin = Position();
  const Vec2 back = RotateZ({world.x - origin.x, world.y - origin.y}, -EulerAngles().z);
  // A zero scale has no inverse; answering 0 keeps infinities and NaN out of the local position.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(back.x, scale.x), safeDiv(back.y, scale.y), safeDiv(world.z - origin.z, scale.z)};
}

// Sets the pose without OnNodeMoved, so components are not told of it as a move made by game code.
// The local x and y angles stay as they were.
void Node::SetWorldPoseQuietly(Vec3 position, float rotationZDegrees) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  const float parentZ = parent_ ? parent_->EulerAngles().z : 0.0f;
  localEuler_.z = rotationZDegrees - parentZ;
}

void Node::NotifyMoved() {
  // Descendants are told too, since their world pose follows this node; inactive ones are
  // included.
  VisitSubtree(true, [](Node& n) {
    for (auto& c : n.components_)
      if (!c->destroying_) c->OnNodeMoved();
    return true;
  });
}

// A false from visit ends the entire walk, not just this branch. A skipped inactive branch answers
// true, so its siblings are still visited.
bool Node::VisitSubtree(bool includeInactive, const std::function<bool(const Node&)>& visit) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(*this)) return false;
  for (auto& c : children_)
    if (!static_cast<const Node&>(*c).VisitSubtree(includeInactive, visit)) return false;
  return true;
}

bool Node::VisitSubtree(bool includeInactive, const std::function<bool(Node&)>& visit) {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(*this)) return false;
  // Walks by index and reads the size again each time, because hooks called by the visitor may
  // change the child list.
  for (size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->VisitSubtree(includeInactive, visit)) return false;
  return true;
}

}  // namespace engine
