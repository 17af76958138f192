#include "engine/ui/canvas_group.h"

#include "engine/core/node.h"

namespace engine {
namespace {

// Every active group on the node and its ancestors must agree.
template <class Predicate>
bool AllGroups(const Node& node, Predicate allows) {
  for (const Node* n = &node; n; n = n->Parent())
    for (const auto& c : n->Components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
          group && group->IsActiveAndEnabled() && !allows(*group))
        return false;
  return true;
}

}  // namespace

float CanvasGroup::GroupAlpha(const Node& node) {
  float alpha = 1;
  // The predicate returns true whatever the alpha, so the walk reaches each active group; two
  // nested groups at 0.5 give 0.25.
  AllGroups(node, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
  return AllGroups(node, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const Node& node) {
  return AllGroups(node, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
