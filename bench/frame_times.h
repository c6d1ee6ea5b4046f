#pragma once
// Frame timing for the benchmarks that play a level: the thread's CPU clock,
// which the machine's other load does not stretch, and the summary counters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

double ThreadCpuMilliseconds();

// Mean, p99 and max of a set of frame times, under `prefix`.
void CountFrames(benchmark::State& state, std::vector<double> frames, const std::string& prefix);
