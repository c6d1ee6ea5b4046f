// cutline_slice_cases OUT_DIR: writes the slicing benchmark's meshes as OBJ
// (welded positions and triangles only, what the peers read) and cases.json
// with each mesh's planes, triangle count and volume.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/peers/slice_cases.h"

namespace {

// One OBJ vertex per position id, so seams stay closed for the peers.
bool WritePositionsObj(const std::string& path, const engine::SliceMesh& mesh) {
  // The folder must already exist, because opening a stream does not create one.
  std::ofstream out(path);
  // Holds each vertex's number in the OBJ file, where counting starts at 1; 0 stays on vertices
  // that are not written.
  std::vector<std::uint32_t> objIndex(mesh.VertexCount(), 0);
  std::uint32_t written = 0;
  char line[96];
  for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v) {
    // Only the vertex that is its own position id is written. With position ids 0, 1, 0, 3 the
    // vertices 0, 1 and 3 become 1, 2 and 3, and a triangle corner at vertex 2 is written as 1.
    if (mesh.PositionId(v) != v) continue;
    objIndex[v] = ++written;
    const glm::vec3& p = mesh.positions[v];
    // Nine significant digits are enough to read back exactly the same float.
    std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n", p.x, p.y, p.z);
    out << line;
  }
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    out << 'f';
    for (int k = 0; k < 3; ++k) out << ' ' << objIndex[mesh.PositionId(mesh.indices[3 * t + k])];
    out << '\n';
  }
  // Flushing here brings out a write error that would otherwise stay hidden in the buffer until
  // the stream closes.
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cutline_slice_cases OUT_DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  nlohmann::ordered_json cases = nlohmann::ordered_json::array();
  for (int m = 0; m < slice_bench::CaseMeshCount(); ++m) {
    const engine::SliceMesh& mesh = slice_bench::CaseMesh(m);
    const std::string file = std::string(slice_bench::CaseMeshName(m)) + ".obj";
    if (!WritePositionsObj(dir + "/" + file, mesh)) {
      std::cerr << "cutline_slice_cases: cannot write " << dir << "/" << file << '\n';
      return 2;
    }
    nlohmann::ordered_json planes = nlohmann::ordered_json::array();
    for (int p = 0; p < slice_bench::CasePlaneCount(m); ++p) {
      const engine::SlicePlane plane = slice_bench::CasePlane(m, p);
      // The plane is the set of points whose dot product with the normal equals the distance; the
      // CGAL peer negates the distance to get its own plane form.
      planes.push_back({{"normal", {plane.normal.x, plane.normal.y, plane.normal.z}}, {"distance", plane.distance}});
    }
    cases.push_back({{"mesh", slice_bench::CaseMeshName(m)},
                     {"file", file},
                     {"triangles", mesh.TriangleCount()},
                     {"volume", engine::SignedVolume(mesh)},
                     {"planes", planes}});
  }
  std::ofstream out(dir + "/cases.json");
  out << cases.dump(2) << '\n';
  if (!out.flush()) {
    std::cerr << "cutline_slice_cases: cannot write " << dir << "/cases.json\n";
    return 2;
  }
  return 0;
}
