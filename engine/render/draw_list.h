#pragma once
#include <functional>
#include <vector>

namespace engine {

class Node;
class Renderer;

// The renderers of some subtrees, sorted back to front: by sorting layer, then sorting order,
// then scene order (depth first, parents before children). A node with a SortingGroup takes its
// subtree out of the surrounding sort and puts it back as one block at the group's layer and
// order; the block is sorted the same way inside. Rebuilt every frame; keeps its storage.
class DrawList {
 public:
  // A subtree whose root this answers true for is left out (a canvas draws its own).
  using SkipRule = std::function<bool(const Node&)>;

  void Clear();
  void Add(const Node& root, const SkipRule& skip = nullptr);
  // Sorts what was added since Clear; valid until the next Clear or Add.
  const std::vector<const Renderer*>& Sorted();
  bool Empty() const { return entryCount_ == 0; }

 private:
  struct Entry {
    int layer;
    int order;
    int sequence;
    const Renderer* renderer;  // null for a sorting group's block
    int block;                 // the group's block index, for group entries
  };

  int NewBlock();
  void Collect(const Node& node, int block, const SkipRule& skip);
  void Flatten(int block);

  std::vector<std::vector<Entry>> blocks_ = std::vector<std::vector<Entry>>(1);  // block 0 is the top level
  int blockCount_ = 1;
  int sequence_ = 0;
  int entryCount_ = 0;
  std::vector<const Renderer*> sorted_;
};

}  // namespace engine
