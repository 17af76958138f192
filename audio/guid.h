#pragma once
#include <string>

// Random identifiers in the standard 36-character text form: 32 lower-case hexadecimal digits in
// groups of 8, 4, 4, 4 and 12, joined by hyphens (version 4, RFC 4122 variant).
class Guid {
 public:
  static std::string NewText();
};
