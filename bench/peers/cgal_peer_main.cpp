// cutline_cgal_peer CASES.json [--repeat N] [--seconds S]: cuts every case
// with CGAL's Polygon_mesh_processing::clip, both halves closed, and prints
// one JSON line per mesh and plane: median and p99 of a cut, the volumes.
// clip refuses self-intersecting input, and the figure's boxes overlap, so
// each connected part is clipped on its own (split once, untimed, as our
// parts are labelled when a body is baked); a cut is the two clips of every
// part, and copying the input for them is not timed.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/IO/polygon_mesh_io.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/connected_components.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#include <nlohmann/json.hpp>

#include "bench/peers/cut_timings.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace pmp = CGAL::Polygon_mesh_processing;

struct Budget {
  int repeat = 200;
  double seconds = 2.0;  // per plane; a few cuts run however long they take
};
constexpr int kLeastCuts = 5;

struct Halves {
  std::vector<Mesh> front, back;
};

// Empty when every clip went through.
std::string ClipAll(std::vector<Mesh>& parts, const Kernel::Plane_3& keep) {
  try {
    for (Mesh& part : parts) {
      // Keeps the side where a*x + b*y + c*z + d < 0, closed.
      if (!pmp::clip(part, keep, CGAL::parameters::clip_volume(true))) return "clip failed";
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

nlohmann::ordered_json Measure(const Halves& halves) {
  nlohmann::ordered_json line;
  double volumes[2] = {0.0, 0.0};
  std::size_t triangles[2] = {0, 0};
  bool closed = true;
  for (int side = 0; side < 2; ++side) {
    for (const Mesh& part : side == 0 ? halves.front : halves.back) {
      if (part.is_empty()) continue;
      closed = closed && CGAL::is_closed(part);
      if (closed) volumes[side] += pmp::volume(part);
      triangles[side] += part.number_of_faces();
    }
  }
  line["closed"] = closed;
  if (closed) {
    line["frontVolume"] = volumes[0];
    line["backVolume"] = volumes[1];
  }
  line["frontTriangles"] = triangles[0];
  line["backTriangles"] = triangles[1];
  return line;
}

nlohmann::ordered_json CutCase(const std::string& name, int planeIndex, const std::vector<Mesh>& parts,
                               const nlohmann::json& plane, const Budget& budget) {
  const double nx = plane["normal"][0], ny = plane["normal"][1], nz = plane["normal"][2];
  const double d = plane["distance"];
  const Kernel::Plane_3 keepBack(nx, ny, nz, -d), keepFront(-nx, -ny, -nz, d);
  std::vector<double> milliseconds;
  Halves halves;
  std::string error;
  // One cut untimed first, as the other timings start warm too.
  halves.front = parts;
  error = ClipAll(halves.front, keepFront);
  const auto began = std::chrono::steady_clock::now();
  for (int run = 0; run < budget.repeat && error.empty(); ++run) {
    halves.front = parts;
    halves.back = parts;
    const auto start = std::chrono::steady_clock::now();
    error = ClipAll(halves.front, keepFront);
    if (error.empty()) error = ClipAll(halves.back, keepBack);
    const auto stop = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    if (run + 1 >= kLeastCuts && std::chrono::duration<double>(stop - began).count() > budget.seconds) break;
  }
  nlohmann::ordered_json line;
  line["peer"] = "cgal";
  line["mesh"] = name;
  line["plane"] = planeIndex;
  line["parts"] = parts.size();
  line["cuts"] = milliseconds.size();
  if (!milliseconds.empty()) {
    line["medianMs"] = slice_bench::Percentile(milliseconds, 0.5);
    line["p99Ms"] = slice_bench::Percentile(milliseconds, 0.99);
  }
  if (!error.empty()) {
    line["error"] = error;
    return line;
  }
  line.update(Measure(halves));
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  Budget budget;
  std::string casesPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc) {
      budget.repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--seconds" && i + 1 < argc) {
      budget.seconds = std::atof(argv[++i]);
    } else if (casesPath.empty()) {
      casesPath = arg;
    } else {
      casesPath.clear();
      break;
    }
  }
  std::ifstream casesFile(casesPath);
  if (casesPath.empty() || !casesFile) {
    std::cerr << "usage: cutline_cgal_peer CASES.json [--repeat N] [--seconds S]\n";
    return 2;
  }
  const nlohmann::json cases = nlohmann::json::parse(casesFile, nullptr, false);
  if (cases.is_discarded()) {
    std::cerr << "cutline_cgal_peer: " << casesPath << " is not JSON\n";
    return 2;
  }
  const std::string dir = casesPath.substr(0, casesPath.find_last_of('/') + 1);
  for (const nlohmann::json& entry : cases) {
    const std::string name = entry["mesh"];
    Mesh mesh;
    if (!pmp::IO::read_polygon_mesh(dir + entry["file"].get<std::string>(), mesh) || !CGAL::is_closed(mesh)) {
      std::cerr << "cutline_cgal_peer: cannot read " << name << " as a closed mesh\n";
      return 2;
    }
    std::vector<Mesh> parts;
    pmp::split_connected_components(mesh, parts);
    for (std::size_t p = 0; p < entry["planes"].size(); ++p)
      std::cout << CutCase(name, static_cast<int>(p), parts, entry["planes"][p], budget).dump() << std::endl;
  }
  return 0;
}
