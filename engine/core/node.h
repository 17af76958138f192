#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {

class Engine;

// A scene-graph node: name, active flag, layer, tag, parent, ordered children, transform and the
// components it owns. Nodes are created through Node::Create and owned by their parent (or by
// the scene when they are roots); game code holds Ref<Node> where a node may die first.
class Node : public Object {
 public:
  // Creates a node under `parent`, or as a root of the active scene.
  static Node* Create(const std::string& name, Node* parent = nullptr);
  // Copies `original` with its subtree and copyable components under `parent` (scene root when
  // null); components wake only once the whole copy exists.
  static Node* Instantiate(const Node& original, Node* parent = nullptr);
  // Finds a node by "/Root/Child/..." path, or a root by plain name, in any loaded scene.
  static Node* Find(const std::string& path);

  // Destruction at the end of the frame, after `delaySeconds` of scaled time, or at once.
  static void Destroy(Node* node, float delaySeconds = 0.0f);
  static void Destroy(Component* component);
  static void DestroyImmediate(Node* node);
  static void DestroyImmediate(Component* component);
  static void DontDestroyOnLoad(Node* node);

  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsKeptAcrossLoads() const;
  bool IsBeingDestroyed() const { return destroying_; }

  // Hierarchy.
  Node* Parent() const { return parent_; }
  void SetParent(Node* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const;
  Node* FindChild(const std::string& name) const;  // a direct child; "a/b" walks down
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  std::string Path() const;
  bool IsDescendantOf(const Node* ancestor) const;

  // Transform: local values relative to the parent; rotation is Euler degrees (z turns in the
  // board plane, x and y tilt the drawing only).
  Vec3 LocalPosition() const { return localPosition_; }
  Vec3 LocalEulerAngles() const { return localEuler_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalEulerAngles(Vec3 e);
  void SetLocalScale(Vec3 s);
  Vec3 Position() const;
  Vec3 EulerAngles() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 worldPosition);
  void SetEulerAngles(Vec3 worldEuler);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // For the physics write-back: moves the node without telling its components.
  void SetWorldPoseQuietly(Vec3 position, float rotationZDegrees);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  // This node and its descendants, depth first; inactive nodes only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const Node& n) {
      if (!found) found = n.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const Node& n) {
      for (auto& c : n.components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Every component of type T in the loaded scenes (active ones unless asked).
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Visits this node and its descendants depth first until `visit` returns false.
  bool VisitSubtree(bool includeInactive, const std::function<bool(const Node&)>& visit) const;
  bool VisitSubtree(bool includeInactive, const std::function<bool(Node&)>& visit);

 private:
  friend class Engine;
  friend class Scene;
  explicit Node(std::string name) : name_(std::move(name)) {}

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void RefreshComponents();
  void NotifyMoved();
  std::unique_ptr<Node> DetachFromOwner();
  void AdoptChild(std::unique_ptr<Node> child, int index = -1);
  static Node* CloneTree(const Node& original, Node* parent);

  std::string name_;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool keep_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
};

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/scene.h"

namespace engine {
template <class T>
std::vector<T*> Node::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  Scene::ForEachRoot([&](Node& root) {
    auto found = root.GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  });
  return out;
}
}  // namespace engine
