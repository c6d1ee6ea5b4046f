/*
 * Turns OBJ text into a SliceMesh and back. ReadObj collects the v, vt and vn lines in local
 * lists, and each face line then looks up its corners there, adds a mesh vertex for each new index
 * triple and appends fan triangles. Texture coordinates and normals are filled in after the last
 * line, once it is known whether a vertex uses them. WriteObj goes the other way and uses the
 * position ids to write shared points once.
 */
#include "tools/slice/obj_file.h"

#include <charconv>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <tuple>
#include <vector>

namespace slice_tool {

namespace {

// The number must fill the whole text: "1.5x" parses as 1.5 but stops before the end, so it is
// refused.
bool ParseFloat(std::string_view text, float& value) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end;
}

bool ParseInt(std::string_view text, long& value) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end;
}

// 1-based, or negative from the end; 0 and out-of-range are errors. Empty means absent.
bool ResolveIndex(std::string_view text, std::size_t count, long& index) {
  if (text.empty()) {
    // -1 marks an absent reference; the fill loops at the end of ReadObj test for it with >= 0.
    index = -1;
    return true;
  }
  long raw = 0;
  if (!ParseInt(text, raw) || raw == 0) return false;
  // With 8 entries, 3 becomes 2 and -1 becomes 7, while -9 becomes -1 and fails the range test
  // below.
  index = raw > 0 ? raw - 1 : static_cast<long>(count) + raw;
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

bool ReadObj(std::istream& in, std::string_view name, engine::SliceMesh& mesh, std::string& error) {
  mesh.Clear();
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  // Keyed by zero-based v, vt and vn, with -1 for an absent part, so corners with the same triple
  // share one mesh vertex.
  std::map<std::tuple<long, long, long>, std::uint32_t> vertexOf;
  // Both run parallel to mesh.positions: one entry is pushed for each new vertex.
  std::vector<long> uvOf, normalOf;
  // Indexed by v: the first mesh vertex made from that position, or UINT32_MAX while there is
  // none.
  std::vector<std::uint32_t> firstOfPosition;
  std::map<std::string, std::uint16_t> materials;
  std::uint16_t material = 0;
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    // getline removes only the newline, so files with CRLF line ends would leave a carriage return
    // on the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword[0] == '#') continue;
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    if (keyword == "v" || keyword == "vn" || keyword == "vt") {
      // Numbers beyond these are ignored, such as a third texture coordinate.
      const std::size_t need = keyword == "vt" ? 2 : 3;
      float value[3] = {0, 0, 0};
      if (args.size() < need) return fail(keyword + " needs " + std::to_string(need) + " numbers");
      for (std::size_t k = 0; k < need; ++k) {
        if (!ParseFloat(args[k], value[k])) return fail("'" + args[k] + "' is not a number");
      }
      if (keyword == "v") positions.emplace_back(value[0], value[1], value[2]);
      if (keyword == "vn") normals.emplace_back(value[0], value[1], value[2]);
      if (keyword == "vt") uvs.emplace_back(value[0], value[1]);
    } else if (keyword == "f") {
      if (args.size() < 3) return fail("a face needs at least 3 corners");
      std::vector<std::uint32_t> corners;
      for (const std::string& arg : args) {
        std::string_view parts[3];
        std::string_view rest = arg;
        int count = 0;
        // Splits at the slashes: "3//5" gives "3", "" and "5" and breaks out with count 2.
        // Reaching 3 means a third slash was found.
        for (; count < 3; ++count) {
          const std::size_t slash = rest.find('/');
          parts[count] = rest.substr(0, slash);
          if (slash == std::string_view::npos) break;
          rest.remove_prefix(slash + 1);
        }
        if (count == 3) return fail("'" + arg + "' has too many parts");
        long v = -1, t = -1, n = -1;
        // ResolveIndex accepts empty text as absent, but a corner needs its position, so that case
        // is ruled out first. Indices resolve against the lines read so far, which is what makes
        // negative ones relative to this face.
        if (parts[0].empty() || !ResolveIndex(parts[0], positions.size(), v)) {
          return fail("'" + arg + "' names no vertex of the " + std::to_string(positions.size()) + " so far");
        }
        if (!ResolveIndex(parts[1], uvs.size(), t)) return fail("'" + arg + "' names no texture coordinate");
        if (!ResolveIndex(parts[2], normals.size(), n)) return fail("'" + arg + "' names no normal");
        // The proposed number is the slot the push below fills, so a new vertex must be added
        // before the next corner is looked up.
        auto [it, added] = vertexOf.try_emplace({v, t, n}, static_cast<std::uint32_t>(mesh.positions.size()));
        if (added) {
          if (firstOfPosition.size() <= static_cast<std::size_t>(v)) firstOfPosition.resize(v + 1, UINT32_MAX);
          // If 1/1 and 1/2 are the first two corners, they become vertices 0 and 1, and both get
          // position id 0.
          if (firstOfPosition[v] == UINT32_MAX) firstOfPosition[v] = it->second;
          mesh.positions.push_back(positions[v]);
          mesh.positionIds.push_back(firstOfPosition[v]);
          uvOf.push_back(t);
          normalOf.push_back(n);
        }
        corners.push_back(it->second);
      }
      // Fans around the first corner: a, b, c, d gives (a, b, c) and (a, c, d). One material is
      // pushed per triangle, keeping materials in step with indices.
      for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
        mesh.indices.insert(mesh.indices.end(), {corners[0], corners[k], corners[k + 1]});
        mesh.materials.push_back(material);
      }
    } else if (keyword == "usemtl") {
      if (args.empty()) return fail("usemtl needs a name");
      // Names are numbered from 0 in order of first use, and a repeated name gets its earlier
      // number back.
      material = materials.try_emplace(args[0], static_cast<std::uint16_t>(materials.size())).first->second;
    }
    // Other statements (o, g, s, mtllib, l, ...) carry nothing the slicer uses.
  }
  const std::size_t count = mesh.positions.size();
  auto any = [](const std::vector<long>& refs) {
    for (long r : refs) {
      if (r >= 0) return true;
    }
    return false;
  };
  // Filled only if some vertex has a texture coordinate; the vertices without one then get zero.
  if (any(uvOf)) {
    mesh.uvs.resize(count, glm::vec2(0.0f));
    for (std::size_t i = 0; i < count; ++i) {
      if (uvOf[i] >= 0) mesh.uvs[i] = uvs[uvOf[i]];
    }
  }
  if (any(normalOf)) {
    // Vertices without a normal get +Y as soon as another vertex has one, so the array covers all
    // vertices.
    mesh.normals.resize(count, glm::vec3(0.0f, 1.0f, 0.0f));
    for (std::size_t i = 0; i < count; ++i) {
      if (normalOf[i] >= 0) mesh.normals[i] = normals[normalOf[i]];
    }
  }
  if (mesh.indices.empty()) {
    lineNumber = 0;
    return fail("no faces");
  }
  return true;
}

void WriteObj(std::ostream& out, const engine::SliceMesh& mesh) {
  // Nine significant digits are enough for a float to read back as the same value.
  out.precision(9);
  // One v per position id, so seam copies stay joined when read back.
  std::vector<std::uint32_t> positionNumber(mesh.VertexCount(), 0);
  std::uint32_t written = 0;
  for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v) {
    // A vertex whose position id is its own number stands for its group. With ids 0, 0, 2,
    // vertices 0 and 2 are written as v 1 and v 2, and vertex 1 refers to v 1 through its id.
    if (mesh.PositionId(v) != v) continue;
    const glm::vec3& p = mesh.positions[v];
    out << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    positionNumber[v] = ++written;
  }
  for (const glm::vec2& t : mesh.uvs) out << "vt " << t.x << ' ' << t.y << '\n';
  for (const glm::vec3& n : mesh.normals) out << "vn " << n.x << ' ' << n.y << ' ' << n.z << '\n';
  auto corner = [&](std::uint32_t v) {
    const std::string p = std::to_string(positionNumber[mesh.PositionId(v)]);
    // vt and vn lines are written one per vertex, so both use the vertex number plus one, unlike
    // the shared v number.
    const std::string i = std::to_string(v + 1);
    if (mesh.HasUvs() && mesh.HasNormals()) return p + '/' + i + '/' + i;
    if (mesh.HasUvs()) return p + '/' + i;
    if (mesh.HasNormals()) return p + "//" + i;
    return p;
  };
  // ReadObj never gives out -1, so the first triangle writes its usemtl line. Reading the file
  // back renumbers materials by first use: if material3 comes first, it becomes 0.
  int material = -1;
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    if (mesh.materials[t] != material) {
      material = mesh.materials[t];
      out << "usemtl material" << material << '\n';
    }
    out << "f " << corner(mesh.indices[3 * t]) << ' ' << corner(mesh.indices[3 * t + 1]) << ' '
        << corner(mesh.indices[3 * t + 2]) << '\n';
  }
}

}  // namespace slice_tool
