/*
 * Splits a piece's vertex names into runs of consecutive values, then replays the same runs for
 * each attribute, so the output arrays all share one vertex order.
 */
#include "engine/slicing/vertex_runs.h"

namespace engine {

void AppendRuns(const std::uint32_t* names, std::size_t count, std::vector<VertexRun>& runs) {
  std::size_t k = 0;
  while (k < count) {
    const std::uint32_t first = names[k];
    // Names 5, 6, 7, 12 give the runs {5, 3} and {12, 1}; a repeated or smaller name starts a new
    // run.
    std::size_t end = k + 1;
    // first + n never reaches kMadeVertex from a source vertex: meshes stay below 2^31 vertices.
    while (end < count && names[end] == first + (end - k)) ++end;
    runs.push_back({first, static_cast<std::uint32_t>(end - k)});
    k = end;
  }
}

void CopyAttributes(const SliceMesh& source, const std::vector<SliceVertex>& made, const std::vector<VertexRun>& runs,
                    SliceMesh& out) {
  // An attribute the source lacks is skipped, so its output array may stay empty.
  CopyRuns(source.positions, made, &SliceVertex::position, runs, out.positions.data());
  CopyRuns(source.normals, made, &SliceVertex::normal, runs, out.normals.data());
  CopyRuns(source.uvs, made, &SliceVertex::uv, runs, out.uvs.data());
  CopyRuns(source.colours, made, &SliceVertex::colour, runs, out.colours.data());
  CopyRuns(source.boneIndices, made, &SliceVertex::bones, runs, out.boneIndices.data());
  CopyRuns(source.boneWeights, made, &SliceVertex::weights, runs, out.boneWeights.data());
}

}  // namespace engine
