#pragma once
// Median and p99 of single cuts, the same way for our slicer, the floor and
// the CGAL peer (the manifold-3d script does it alike).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace slice_bench {

// Nearest rank, so a short run reports a time that was really measured.
inline double Percentile(std::vector<double> times, double fraction) {
  std::sort(times.begin(), times.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(times.size())));
  return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
}

}  // namespace slice_bench
