#pragma once
#include <string>

namespace engine {

// An exclusive claim on a file that lasts as long as this object or the process, whichever ends
// first: the system drops it when the process dies, however it dies, so a crash never leaves a
// stale lock behind. Two claims on one file never both succeed, even from one process.
class InstanceLock {
 public:
  enum class Result { Held, HeldElsewhere, Unavailable };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Creates `path` if needed and claims it without waiting. Unavailable: the file cannot be
  // created or locked at all (a read-only folder), which says nothing about other processes.
  Result Acquire(const std::string& path);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
#ifdef __EMSCRIPTEN__
  std::string path_;  // the claim, which the page itself keeps
#endif
};

}  // namespace engine
