#pragma once
#include <functional>
#include <string>

#include "platform/stats_params.h"

// Where statistics events go. By default nowhere; the command line can name a file that gets
// one JSON line per event, and tests listen in.
class StatsSink {
 public:
  using Listener = std::function<void(const std::string& name, const StatsParams& params)>;

  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // While held, events are dropped: a trial of a level being made is not the player's game.
  static void SetHeld(bool held);
  static void Deliver(const std::string& name, const StatsParams& params);
  // {"name":"Level_Start","params":{"Level_ID":1,...}}
  static std::string ToJsonLine(const std::string& name, const StatsParams& params);
};
