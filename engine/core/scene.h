#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

// The root nodes of one loaded scene. The engine has the active scene and the scene of nodes
// kept across loads.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int Index() const { return index_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  Node* GetRoot(int i) const { return roots_[i].get(); }
  Node* FindRoot(const std::string& name) const;
  // Where `root` stands among this scene's roots; -1 when it is not one of them.
  int RootIndex(const Node& root) const;

  // Every root of the active scene, then every kept root.
  static void ForEachRoot(const std::function<void(Node&)>& visit);

 private:
  friend class Node;
  friend class Engine;
  int index_ = -1;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
