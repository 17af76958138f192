#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/store/preference_store.h"
#include "temp_directory.h"

namespace {

using engine::PreferenceStore;

// Child side: saves two keys together, forever, and reports once the first save is done so that
// every round is known to have made progress before it is killed. Only the store and raw system
// calls run here, as befits the child of a possibly multithreaded process.
[[noreturn]] void RunWriter(const std::string& path, int readyFd) {
  auto store = PreferenceStore::Open(path);
  for (int i = store->GetInt("a", 0) + 1;; ++i) {
    store->SetInt("a", i);
    store->SetInt("b", i);
    store->Save();
    if (readyFd >= 0) {
      const char ready = 1;
      if (write(readyFd, &ready, 1) != 1) _exit(2);
      close(readyFd);
      readyFd = -1;
    }
  }
}

// Returns the pid of a writer that has completed one save, or -1.
pid_t StartWriter(const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    RunWriter(path, fds[1]);
  }
  close(fds[1]);
  char ready = 0;
  const bool started = child > 0 && read(fds[0], &ready, 1) == 1;
  close(fds[0]);
  return started ? child : -1;
}

TEST(PreferenceStoreKillTest, KilledWriterAlwaysLeavesOneWholeSave) {
  boltfall_test::TempDirectory dir;
  const std::string path = dir.File("prefs.db");
  std::mt19937 random(7);
  std::uniform_int_distribution<int> killDelayMicros(0, 3000);
  int previous = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t writer = StartWriter(path);
    ASSERT_GT(writer, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicros(random)));
    ASSERT_EQ(kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself";

    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    const int a = store->GetInt("a", -1);
    ASSERT_EQ(a, store->GetInt("b", -2)) << "a save was split by the kill";
    ASSERT_GT(a, previous) << "a completed save went missing";
    previous = a;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1")) << "a kill damaged the file";
}

}  // namespace
