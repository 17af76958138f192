#pragma once
#include <string>
#include <vector>

namespace engine {

// The named sorting layers, back to front. A renderer's layer counts before its order; a name
// that is not in the table sorts as "Default" (and is reported once).
class SortingLayer {
 public:
  static const std::vector<std::string>& Names();
  // Position in the table, back to front.
  static int IndexOf(const std::string& name);
  static int DefaultIndex();
};

}  // namespace engine
