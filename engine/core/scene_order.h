#pragma once
#include <vector>

namespace engine {

class Node;

// Where a node stands in the order a walk of the loaded scenes meets it: the active scene's roots
// in turn, each before its children and children in sibling order, then the roots kept across
// loads. Keys compare the way that walk would order their nodes.
class SceneOrder {
 public:
  using Key = std::vector<int>;

  // From the scene down to the node: the scene (active 0, kept 1), the root's index, then the
  // sibling index at each level below.
  static Key Of(const Node& node);
  static bool Precedes(const Node& a, const Node& b) { return Of(a) < Of(b); }
};

}  // namespace engine
