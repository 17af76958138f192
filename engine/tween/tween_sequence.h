#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/playable.h"

namespace engine {

// A timeline of tweens (or other sequences) and callbacks. The sequence owns the timing of what it
// holds: their own clocks are ignored, while their delays and loops count as part of their length.
// Moving the sequence places every item at the matching point of its own timeline, so a looping
// sequence replays (or, with Yoyo, rewinds) its items and passes its callbacks again.
class TweenSequence : public Playable {
 public:
  // After everything placed so far.
  void Append(std::shared_ptr<Playable> item);
  // At the same time as the item appended or joined last.
  void Join(std::shared_ptr<Playable> item);
  // At `time` seconds into the sequence, whatever else is placed around it.
  void Insert(double time, std::shared_ptr<Playable> item);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> callback);

 protected:
  void RenderContent(double contentTime) override;
  void RestartContent() override;

 private:
  struct Entry {
    double start;
    std::shared_ptr<Playable> item;  // either an item
    std::function<void()> callback;  // or a callback
  };

  // Marks the item as the sequence's; false (with a log line) for one that cannot join.
  bool Adopt(const std::shared_ptr<Playable>& item);
  void Place(Entry entry);
  void Visit(size_t index, double from, double to);

  // Before the first render a callback at time 0 is still ahead.
  static constexpr double kBeforeStart = -1;

  std::vector<Entry> entries_;  // by start time, then in the order they were placed
  double lastStart_ = 0;
  double cursor_ = kBeforeStart;
};

}  // namespace engine
