#pragma once
#include <algorithm>
#include <limits>
#include <string>

#include "engine/store/prefs.h"

// A persisted value read straight from the preference store on every use and written (and saved)
// on every assignment, so call sites read like plain variables: `GameData::CoinCount += 200;`.
// Inside an engine::PreferenceBatch the save waits for the batch, so that the several values of
// one game action (a win, a purchase) reach the disk together or not at all.
class PrefInt {
 public:
  constexpr PrefInt(const char* key, int defaultValue) : key_(key), default_(defaultValue) {}

  operator int() const { return engine::Prefs::GetInt(key_, default_); }
  PrefInt& operator=(int value) {
    engine::Prefs::SetInt(key_, value);
    engine::Prefs::Save();
    return *this;
  }
  // A count stops at the ends of what it can hold: a balance near the limit (from a damaged or
  // hand-edited store) must not wrap round to a debt on the next win.
  PrefInt& operator+=(int delta) { return *this = Saturated(static_cast<long long>(*this) + delta); }
  PrefInt& operator-=(int delta) { return *this = Saturated(static_cast<long long>(*this) - delta); }
  const char* Key() const { return key_; }

  PrefInt(const PrefInt&) = delete;
  PrefInt& operator=(const PrefInt&) = delete;

 private:
  static int Saturated(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }

  const char* key_;
  int default_;
};

// A flag stored as 1 or 0. Most flags read as set when the stored value is above 0; a few
// count only an exact 1.
class PrefBool {
 public:
  enum class Rule { AboveZero, ExactlyOne };
  constexpr PrefBool(const char* key, Rule rule = Rule::AboveZero) : key_(key), rule_(rule) {}

  operator bool() const {
    const int stored = engine::Prefs::GetInt(key_, 0);
    return rule_ == Rule::ExactlyOne ? stored == 1 : stored > 0;
  }
  PrefBool& operator=(bool value) {
    engine::Prefs::SetInt(key_, value ? 1 : 0);
    engine::Prefs::Save();
    return *this;
  }
  const char* Key() const { return key_; }

  PrefBool(const PrefBool&) = delete;
  PrefBool& operator=(const PrefBool&) = delete;

 private:
  const char* key_;
  Rule rule_;
};
