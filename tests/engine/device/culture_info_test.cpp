#include "engine/device/culture_info.h"

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::CultureInfo;

TEST(CultureInfo, LocaleNamesBecomeCultureTags) {
  struct Case {
    const char* locale;
    const char* tag;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "de-DE"},
      {"en_US", "en-US"},
      {"sr_RS@latin", "sr-RS"},
      {"fr", "fr"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CultureInfo::FromLocaleName(c.locale).Name(), c.tag) << c.locale;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // A later setenv may invalidate getenv's pointer, so the text is copied. An empty optional
    // means the variable was unset, which is not the same as set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(CultureInfo, CurrentFollowsTheEnvironmentUntilSetForThatEngine) {
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  {
    engine::Engine engine;
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
    CultureInfo::SetCurrentCulture(CultureInfo("en-US"));
    EXPECT_EQ(CultureInfo::CurrentCulture(), CultureInfo("en-US"));
  }
  // A new engine consults the environment again, where LC_ALL outranks LANG.
  ScopedEnv allSet("LC_ALL", "fr_FR.UTF-8");
  engine::Engine next;
  EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "fr-FR");
}

}  // namespace
