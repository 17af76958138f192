#include "engine/core/scene_order.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

SceneOrder::Key SceneOrder::Of(const Node& node) {
  Key key;
  const Node* root = &node;
  for (; root->Parent(); root = root->Parent()) key.push_back(root->SiblingIndex());
  Engine& e = Engine::Current();
  const bool kept = root->IsKeptAcrossLoads();
  key.push_back((kept ? e.KeptScene() : e.ActiveScene()).RootIndex(*root));
  key.push_back(kept ? 1 : 0);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace engine
