#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene_order.h"

namespace engine {

// The live components of one kind, kept by the components themselves as they are enabled and
// disabled, in the order a walk of the scene would find them. Finding them no longer costs a walk
// of every node: the list sorts again only after one joined it or the hierarchy changed, and
// leaving it keeps the others' order. Holds no component that is not live, so nothing in it dangles.
template <class T>
class SceneOrderedList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) return;
    items_.push_back(item);
    sorted_ = false;
    ++revision_;
  }
  void Remove(const T* item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    ++revision_;
  }
  bool Contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }

  const std::vector<T*>& InSceneOrder() {
    const unsigned long long hierarchy = Engine::Current().HierarchyVersion();
    if (!sorted_ || hierarchy != sortedAt_) Sort(hierarchy);
    return items_;
  }
  // Goes up whenever InSceneOrder's answer or the hierarchy around its items may have changed, so
  // a list built from it (which may depend on where the items hang) knows when to build again.
  // Read it after InSceneOrder.
  unsigned long long Revision() const { return revision_; }

 private:
  void Sort(unsigned long long hierarchy) {
    std::vector<std::pair<SceneOrder::Key, T*>> keyed;
    keyed.reserve(items_.size());
    for (T* item : items_) keyed.emplace_back(SceneOrder::Of(*item->GetNode()), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> sorted;
    sorted.reserve(keyed.size());
    for (auto& [key, item] : keyed) sorted.push_back(item);
    ++revision_;
    items_ = std::move(sorted);
    sorted_ = true;
    sortedAt_ = hierarchy;
  }

  std::vector<T*> items_;
  bool sorted_ = true;
  unsigned long long sortedAt_ = 0;
  unsigned long long revision_ = 0;
};

}  // namespace engine
