#pragma once
// A piece's vertices, named by where their values are, as runs of
// consecutive ones. Most of a piece is an untouched stretch of the source
// mesh kept in the source's order, so its attributes go over in block copies
// instead of one vertex at a time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/slicing/slice_mesh.h"
#include "engine/slicing/slice_vertex.h"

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

// Writes the runs' values of one attribute one after the other from `out`
// on; nothing when the mesh lacks the attribute.
template <class T>
void CopyRuns(const std::vector<T>& source, const std::vector<SliceVertex>& made, T SliceVertex::*attribute,
              const std::vector<VertexRun>& runs, T* out) {
  if (source.empty()) return;
  for (const VertexRun& run : runs) {
    if (run.first < kMadeVertex) {
      out = std::copy_n(source.data() + run.first, run.count, out);
      continue;
    }
    const SliceVertex* from = made.data() + (run.first - kMadeVertex);
    for (std::uint32_t k = 0; k < run.count; ++k) *out++ = from[k].*attribute;
  }
}

// Every attribute the source has, into `out`'s arrays sized for the runs.
void CopyAttributes(const SliceMesh& source, const std::vector<SliceVertex>& made, const std::vector<VertexRun>& runs,
                    SliceMesh& out);

}  // namespace engine
