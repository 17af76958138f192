#include "tools/gallery/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace gallery {
namespace {
// Works on a copy because nth_element reorders it. An even count gives the upper middle value: 1,
// 2, 3, 4 yields 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto mid = values.begin() + static_cast<long>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}
}  // namespace

double FrameStats::ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameStats::BeginFrame() {
  const Clock::time_point now = Clock::now();
  const double cpu = ProcessCpuSeconds();
  if (started_) {
    interval_.push_back(std::chrono::duration<double, std::milli>(now - frameStart_).count());
    cpu_.push_back((cpu - cpuAtStart_) * 1000.0);
  }
  started_ = true;
  frameStart_ = now;
  cpuAtStart_ = cpu;
}

void FrameStats::EndFrame() {
  if (started_) work_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count());
}

std::string FrameStats::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line,
                "frames %d, interval median %.2f ms, frame work median %.2f ms, CPU per frame median %.2f ms", Frames(),
                Median(interval_), Median(work_), Median(cpu_));
  return line;
}

}  // namespace gallery
