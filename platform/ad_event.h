#pragma once
#include <functional>
#include <utility>
#include <vector>

// A multi-subscriber event of the ad listeners: subscribers run in the order they subscribed,
// synchronously, on the thread that raises it (always the main thread here).
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  size_t SubscriberCount() const { return handlers_.size(); }

  void Raise(Args... args) const {
    // A copy, so that a subscriber that subscribes again does not disturb this round.
    const std::vector<Handler> round = handlers_;
    for (const Handler& h : round) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};
