/*
 * Runs one plane cut from the command line. RunSliceTool checks all arguments before it opens the
 * mesh, then slices the same input as often as asked while timing each run. The figures and the
 * piece files come from the result of the last run, while the times cover all runs. The JSON line
 * is printed last, so a failure on the way leaves the output stream empty.
 */
#include "tools/slice/slice_tool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/slicing/slicing.h"
#include "tools/slice/obj_file.h"

namespace slice_tool {

namespace {

constexpr const char* kUsage = "usage: cutline-slice IN.obj NX NY NZ D [--out PREFIX] [--repeat N]";

// from_chars also reads "inf" and "nan", which are refused here because they describe no plane.
bool ParseFloat(const std::string& text, float& value) {
  auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && at == text.data() + text.size() && std::isfinite(value);
}

// Nearest rank, so a short run reports a time that was really measured.
double Percentile(std::vector<double> sorted, double fraction) {
  // For 10 runs, 0.5 gives rank 5 and 0.99 gives ceil(9.9) = 10, so entries 4 and 9 are returned.
  // The list must be in ascending order and not empty.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int RunSliceTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 5) {
    err << kUsage << '\n';
    return 2;
  }
  engine::SlicePlane plane;
  float values[4];
  for (int k = 0; k < 4; ++k) {
    if (!ParseFloat(args[1 + k], values[k])) {
      err << "cutline-slice: '" << args[1 + k] << "' is not a number\n" << kUsage << '\n';
      return 2;
    }
  }
  plane.normal = glm::vec3(values[0], values[1], values[2]);
  plane.distance = values[3];
  std::string prefix;
  int repeat = 1;
  for (std::size_t i = 5; i < args.size(); ++i) {
    // An option in last place has no value and falls through to the "unexpected" message.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--out" && hasValue) {
      prefix = args[++i];
    } else if (args[i] == "--repeat" && hasValue) {
      const std::string& text = args[++i];
      auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), repeat);
      if (ec != std::errc() || at != text.data() + text.size() || repeat < 1) {
        err << "cutline-slice: --repeat needs a count of at least 1\n";
        return 2;
      }
    } else {
      err << "cutline-slice: unexpected '" << args[i] << "'\n" << kUsage << '\n';
      return 2;
    }
  }

  std::ifstream file(args[0]);
  if (!file) {
    err << "cutline-slice: cannot open " << args[0] << '\n';
    return 2;
  }
  engine::SliceMesh mesh;
  std::string error;
  if (!ReadObj(file, args[0], mesh, error)) {
    err << error << '\n';
    return 2;
  }
  // An open mesh is still sliced; the warning prepares the reader for "closed" entries that may be
  // false.
  if (const std::size_t open = engine::OpenEdgeCount(mesh); open > 0) {
    engine::LogWarning(args[0] + ": mesh is not closed (" + std::to_string(open) +
                       " open edges); caps close what the section allows");
  }

  // The arena and the result live outside the loop, so all runs share them, and reserving is done
  // before the clock starts.
  engine::SliceArena arena;
  arena.Reserve(mesh.VertexCount(), mesh.TriangleCount());
  engine::SliceResult result;
  std::vector<double> milliseconds;
  milliseconds.reserve(repeat);
  for (int run = 0; run < repeat; ++run) {
    const auto start = std::chrono::steady_clock::now();
    engine::Slice(mesh, plane, {}, arena, result);
    const auto stop = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    // Checked after the clock stops, and it ends the tool before files or JSON are written.
    if (result.outcome == engine::SliceOutcome::Rejected) return 2;  // the slicer said why
  }
  // Percentile picks by position and relies on this order.
  std::sort(milliseconds.begin(), milliseconds.end());

  // ordered_json keeps the keys in the order they are added, so the line always reads the same
  // way.
  nlohmann::ordered_json line;
  std::size_t outputTriangles = 0;
  double outputVolume = 0.0;
  nlohmann::json closed = nlohmann::json::array();
  for (const engine::SlicePiece& piece : result.pieces) {
    outputTriangles += piece.mesh.TriangleCount();
    outputVolume += engine::SignedVolume(piece.mesh);
    closed.push_back(engine::IsClosed(piece.mesh));
  }
  line["inputTriangles"] = mesh.TriangleCount();
  line["pieces"] = result.pieces.size();
  line["outputTriangles"] = outputTriangles;
  line["closed"] = closed;
  line["inputVolume"] = engine::SignedVolume(mesh);
  line["outputVolume"] = outputVolume;
  line["capArea"] = result.capArea;
  line["medianMs"] = Percentile(milliseconds, 0.5);
  line["p99Ms"] = Percentile(milliseconds, 0.99);

  if (!prefix.empty()) {
    for (std::size_t p = 0; p < result.pieces.size(); ++p) {
      const std::string path = prefix + std::to_string(p) + ".obj";
      std::ofstream piece(path);
      WriteObj(piece, result.pieces[p].mesh);
      // The stream keeps its failed state, so this one test catches a file that did not open as
      // well as a failed write.
      if (!piece.flush()) {
        err << "cutline-slice: cannot write " << path << '\n';
        return 2;
      }
    }
  }
  out << line.dump() << std::endl;
  return 0;
}

}  // namespace slice_tool
