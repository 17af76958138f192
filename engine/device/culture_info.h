#pragma once
#include <string>

namespace engine {

// A culture by its tag ("en-US", "de-DE"), the name number and date texts are formatted under.
// The current one starts as the user's locale from the environment; start-up replaces it.
class CultureInfo {
 public:
  explicit CultureInfo(std::string name) : name_(std::move(name)) {}

  // The invariant culture has the empty name.
  const std::string& Name() const { return name_; }
  bool operator==(const CultureInfo&) const = default;

  static const CultureInfo& CurrentCulture();
  // For the current engine; a new engine reads the environment's again.
  static void SetCurrentCulture(const CultureInfo& culture);

  // A POSIX locale name ("de_DE.UTF-8", "en_US@euro") as a culture tag ("de-DE"); the C and
  // POSIX locales and an empty name give the invariant culture.
  static CultureInfo FromLocaleName(const std::string& locale);

 private:
  std::string name_;
};

}  // namespace engine
