#pragma once
#include <functional>
#include <vector>

namespace engine {

// The listener list of a widget event (a click, a value change).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // Listeners belong to whoever registered them (they usually capture that owner), so a copied
  // widget starts with none and is wired by its new owner.
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // Calls the listeners registered before the call, in order, even if one of them changes the
  // list (a click that rewires its own button).
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
