#pragma once
// A piece's vertices, named by where their values are, as runs of
// consecutive ones. Most of a piece is an untouched stretch of the source
// mesh kept in the source's order, so its attributes go over in block copies
// instead of one vertex at a time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Names at or past this are vertices the cut made (kMadeVertex + their index
// among them); below it, vertices of the source.
inline constexpr std::uint32_t kMadeVertex = 0x80000000u;

struct VertexRun {
  std::uint32_t first;  // a name as above
  std::uint32_t count;
};

// Appends the runs of `count` names; runs never mix source and made vertices.
void AppendRuns(const std::uint32_t* names, std::size_t count, std::vector<VertexRun>& runs);

// Writes the runs' values one after the other from `out` on; nothing when the
// mesh lacks the attribute.
template <class T>
void CopyRuns(const std::vector<T>& source, const std::vector<T>& made, const std::vector<VertexRun>& runs, T* out) {
  if (source.empty()) return;
  for (const VertexRun& run : runs) {
    const T* from = run.first < kMadeVertex ? source.data() + run.first : made.data() + (run.first - kMadeVertex);
    out = std::copy_n(from, run.count, out);
  }
}

}  // namespace engine
