#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

// Defined here, where Node is complete, as destroying roots_ requires.
Scene::Scene() = default;
Scene::~Scene() = default;

Node* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->Name() == name) return r.get();
  return nullptr;
}

int Scene::RootIndex(const Node& root) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == &root) return static_cast<int>(i);
  return -1;
}

void Scene::ForEachRoot(const std::function<void(Node&)>& visit) {
  Engine& e = Engine::Current();
  for (Scene* s : {&e.ActiveScene(), &e.KeptScene()}) {
    // By index: a visitor may create roots.
    for (size_t i = 0; i < s->roots_.size(); ++i) visit(*s->roots_[i]);
  }
}

}  // namespace engine
