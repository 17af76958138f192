#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every weak reference to it; cleared when the object dies.
struct LifeToken {
  Object* target = nullptr;
};

// Base of nodes and components: gives each a life token so references can tell it is gone.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->target = nullptr; }

  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// A weak reference to a node or component. Once the target is destroyed it compares equal to
// nullptr and dereferences to nullptr, however many copies of the reference exist.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? static_cast<const Object*>(target)->Life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  // Takes T* exactly as callers hold it: with const T* the built-in pointer comparison (through
  // the conversion above) would match the pointer better and C++20 overload resolution could not
  // choose. A const T* still compares through that built-in comparison.
  friend bool operator==(const Ref& a, T* b) { return a.Get() == b; }

  void Reset() { life_.reset(); }

 private:
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
