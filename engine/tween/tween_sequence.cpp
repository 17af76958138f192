#include "engine/tween/tween_sequence.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void TweenSequence::Append(std::shared_ptr<Playable> item) {
  if (!Adopt(item)) return;
  lastStart_ = ContentDuration();
  Place({lastStart_, std::move(item), nullptr});
}

void TweenSequence::Join(std::shared_ptr<Playable> item) {
  if (Adopt(item)) Place({lastStart_, std::move(item), nullptr});
}

void TweenSequence::Insert(double time, std::shared_ptr<Playable> item) {
  if (Adopt(item)) Place({std::max(0.0, time), std::move(item), nullptr});
}

void TweenSequence::AppendInterval(double seconds) { SetContentDuration(ContentDuration() + std::max(0.0, seconds)); }

void TweenSequence::AppendCallback(std::function<void()> callback) {
  Place({ContentDuration(), nullptr, std::move(callback)});
}

// An endless item would make the sequence endless with everything after it unreachable, and an
// item that already runs has its own place in time; both keep playing on their own instead.
bool TweenSequence::Adopt(const std::shared_ptr<Playable>& item) {
  if (!item || item.get() == this) return false;
  if (item->IsEndless() || item->IsNested() || item->HasStarted()) {
    Log::Warning("tween sequence: an endless, started or already placed tween cannot join; it plays alone");
    return false;
  }
  item->MarkNested();
  return true;
}

void TweenSequence::Place(Entry entry) {
  const double end = entry.start + (entry.item ? entry.item->FullDuration() : 0.0);
  SetContentDuration(std::max(ContentDuration(), end));
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                             [](double start, const Entry& e) { return start < e.start; });
  entries_.insert(at, std::move(entry));
}

// Going forward items are visited in time order, going back in reverse, so callbacks fire in the
// order they are passed and the earliest item has the last word on a value shared by several.
void TweenSequence::RenderContent(double contentTime) {
  const double from = cursor_;
  cursor_ = contentTime;
  if (contentTime >= from) {
    for (size_t i = 0; i < entries_.size() && !IsHalted(); ++i) Visit(i, from, contentTime);
  } else {
    for (size_t i = entries_.size(); i-- > 0 && !IsHalted();) Visit(i, from, contentTime);
  }
}

// Indexes rather than references: a callback may append to this very sequence.
void TweenSequence::Visit(size_t index, double from, double to) {
  const Entry& entry = entries_[index];
  if (entry.item) {
    entry.item->MoveTo(to - entry.start);
    return;
  }
  // Placed a hair early, by the same slack that lets a tween end in the frame one counts on.
  const double at = entry.start - kTimeSlack;
  const bool passed = from < to ? (from < at && at <= to) : (to <= at && at < from);
  if (!passed) return;
  const std::function<void()> callback = entry.callback;
  callback();
}

void TweenSequence::RestartContent() {
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].item) entries_[i].item->Rewind();
  cursor_ = kBeforeStart;
}

}  // namespace engine
