/*
 * Reads the calling thread's CPU time and condenses a run's frame times into summary counters.
 */
#include "frame_times.h"

#include <algorithm>
#include <ctime>

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Needs at least one frame, since the mean divides by the count and the max reads the last entry.
void CountFrames(benchmark::State& state, std::vector<double> frames, const std::string& prefix) {
  std::sort(frames.begin(), frames.end());
  double sum = 0.0;
  for (const double f : frames) sum += f;
  state.counters[prefix + "mean_ms"] = sum / static_cast<double>(frames.size());
  // The times are sorted, so 200 frames give index 198, and a single frame gives index 0.
  state.counters[prefix + "p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters[prefix + "max_ms"] = frames.back();
}
