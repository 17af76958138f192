#include "engine/store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#ifdef __EMSCRIPTEN__
#include <set>
#include <string>
#endif

namespace engine {

InstanceLock::~InstanceLock() { Release(); }

#ifdef __EMSCRIPTEN__
namespace {
// A page's files live in its own memory, where flock always succeeds; the claims are kept here
// instead, so that two of them on one file still never both succeed. Another tab of the page
// has a memory of its own and is not seen.
std::set<std::string>& PageClaims() {
  static std::set<std::string> claims;
  return claims;
}
}  // namespace

InstanceLock::Result InstanceLock::Acquire(const std::string& path) {
  Release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Result::Unavailable;
  if (!PageClaims().insert(path).second) {
    ::close(fd);
    return Result::HeldElsewhere;
  }
  fd_ = fd;
  path_ = path;
  return Result::Held;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  PageClaims().erase(path_);
  fd_ = -1;
}
#else
InstanceLock::Result InstanceLock::Acquire(const std::string& path) {
  Release();
  // flock, not fcntl: an fcntl lock belongs to the process and vanishes when any descriptor of the
  // file is closed, and it never refuses a second claim from the same process.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Result::Unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Result::HeldElsewhere : Result::Unavailable;
  }
  fd_ = fd;
  return Result::Held;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the descriptor drops the claim
  fd_ = -1;
}
#endif

}  // namespace engine
