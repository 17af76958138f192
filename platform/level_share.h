#pragma once
#include <string>

// Where a shared level goes. In the browser the link becomes the page's own address
// (?play=<link>), which the player copies from the address bar or sends from the browser's own
// share menu; elsewhere the address is printed and logged, to be copied from there.
class LevelShare {
 public:
  // The address part a link is carried in.
  static std::string Query(const std::string& link) { return "?play=" + link; }
  // Hands the link on; answers what the player is told of it.
  static std::string Publish(const std::string& link);
};
