#pragma once

namespace boltfall_test {

// An SQLite file layer over the system's, installed as the default, that counts every write SQLite
// makes to any file (a write, a truncate, a sync, a delete) and ends the process right after write
// number `killAt` — as a phone's system would kill the game, without a chance to finish or clean
// up. Counting starts at Arm; Disarm stops it. Meant for a child process only.
class WriteKillVfs {
 public:
  static constexpr int kExitCode = 86;

  // Installs the layer; idempotent. Must run before the store opens its file.
  static void Install();
  // killAt 0 counts without killing.
  static void Arm(int killAt);
  // Stops counting; returns the number of writes counted since Arm.
  static int Disarm();
};

}  // namespace boltfall_test
