#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layer.h"

namespace engine {

void DrawList::Clear() {
  // Clearing the blocks in place keeps their capacity for the next fill.
  for (int i = 0; i < blockCount_; ++i) blocks_[i].clear();
  blockCount_ = 1;
  sequence_ = 0;
  entryCount_ = 0;
  sorted_.clear();
}

void DrawList::Add(const Node& root, const SkipRule& skip) { Collect(root, 0, skip); }

// May reallocate blocks_, so no reference to a block may be held across this call.
int DrawList::NewBlock() {
  if (blockCount_ == static_cast<int>(blocks_.size())) blocks_.emplace_back();
  return blockCount_++;
}

void DrawList::Collect(const Node& node, int block, const SkipRule& skip) {
  if (!node.ActiveInHierarchy() || node.IsBeingDestroyed()) return;
  if (skip && skip(node)) return;
  if (const auto* group = node.GetComponent<SortingGroup>(); group && group->IsActiveAndEnabled()) {
    const int inner = NewBlock();
    blocks_[block].push_back(
        {SortingLayer::IndexOf(group->sortingLayerName), group->sortingOrder, sequence_++, nullptr, inner});
    block = inner;
  }
  for (const auto& component : node.Components()) {
    const auto* renderer = dynamic_cast<const Renderer*>(component.get());
    if (!renderer || !renderer->IsActiveAndEnabled()) continue;
    blocks_[block].push_back(
        {SortingLayer::IndexOf(renderer->sortingLayerName), renderer->sortingOrder, sequence_++, renderer, -1});
    ++entryCount_;
  }
  for (int i = 0; i < node.ChildCount(); ++i) Collect(*node.GetChild(i), block, skip);
}

const std::vector<const Renderer*>& DrawList::Sorted() {
  sorted_.clear();
  Flatten(0);
  return sorted_;
}

void DrawList::Flatten(int block) {
  auto& entries = blocks_[block];
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // The sequence is unique, so ties keep scene order although std::sort is not stable.
    return a.sequence < b.sequence;
  });
  for (const Entry& e : entries) {
    if (e.renderer) {
      sorted_.push_back(e.renderer);
    } else {
      Flatten(e.block);
    }
  }
}

}  // namespace engine
