#pragma once

// A static property of a static class: reading it calls Get, assigning calls Set, so call sites
// read like plain variables (`SettingData::MusicEnable = false;`) while the class decides what a
// read or a write does (a cache, a side effect, a save).
template <class T, T (*Get)(), void (*Set)(T)>
class StaticProperty {
 public:
  constexpr StaticProperty() = default;
  StaticProperty(const StaticProperty&) = delete;

  operator T() const { return Get(); }
  StaticProperty& operator=(T value) {
    Set(value);
    return *this;
  }
  // `P = P` reads the property and writes it back, the way settings are re-applied; it must not
  // be the default member-wise copy, which would silently do nothing.
  StaticProperty& operator=(const StaticProperty& other) { return *this = static_cast<T>(other); }
};
