/*
 * Holds triangle data, keeps bounds and version in step with it, derives flat or smooth normals
 * and validates the arrays. Every edit ends in Changed, which rebuilds the bounds and bumps the
 * version. Facet and RecalculateNormals index the arrays directly, so they need consistent data;
 * Check tests for that but has to be called separately.
 */
#include "engine/render/mesh.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

uint64_t NextMeshId() {
  static uint64_t next = 0;
  return ++next;
}

template <class T>
bool SizeFits(const std::vector<T>& attribute, size_t vertices) {
  // Empty means the mesh lacks the attribute, which is allowed.
  return attribute.empty() || attribute.size() == vertices;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

Mesh::Mesh(std::string name, Data data) : Mesh(std::move(name)) { SetData(std::move(data)); }

void Mesh::SetData(Data data) {
  data_ = std::move(data);
  Changed();
}

void Mesh::Changed() {
  // Starts from empty bounds, so the box can shrink when points move inwards or go away.
  bounds_ = {};
  for (const glm::vec3& p : data_.positions) bounds_.Add(p);
  ++version_;
}

void Mesh::Facet() {
  Data flat;
  // Bind poses belong to bones, not vertices, so they carry over whole while the per-vertex arrays
  // are rebuilt.
  flat.bindPoses = data_.bindPoses;
  const bool uvs = !data_.uvs.empty(), colours = !data_.colours.empty(), bones = !data_.boneIndices.empty();
  // Stops before a trailing group of fewer than three indices.
  for (size_t i = 0; i + 2 < data_.indices.size(); i += 3) {
    const uint32_t corner[3] = {data_.indices[i], data_.indices[i + 1], data_.indices[i + 2]};
    const glm::vec3 a = data_.positions[corner[0]], b = data_.positions[corner[1]], c = data_.positions[corner[2]];
    // Left-handed and counter-clockwise from outside: (c - a) x (b - a) points out.
    glm::vec3 normal = glm::cross(c - a, b - a);
    // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) the cross product is (0, 0, -1). A triangle
    // without area gives length zero and takes the up vector, as dividing would yield NaN.
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : glm::vec3(0, 1, 0);
    for (uint32_t v : corner) {
      // Taken before the push, so the new indices simply count up: a quad of four vertices and six
      // indices ends with six vertices, numbered 0 to 5.
      flat.indices.push_back(static_cast<uint32_t>(flat.positions.size()));
      flat.positions.push_back(data_.positions[v]);
      flat.normals.push_back(normal);
      if (uvs) flat.uvs.push_back(data_.uvs[v]);
      if (colours) flat.colours.push_back(data_.colours[v]);
      if (bones) {
        flat.boneIndices.push_back(data_.boneIndices[v]);
        flat.boneWeights.push_back(data_.boneWeights[v]);
      }
    }
  }
  // Comes last, because the loop reads the old data_ throughout.
  SetData(std::move(flat));
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(data_.positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < data_.indices.size(); i += 3) {
    const uint32_t a = data_.indices[i], b = data_.indices[i + 1], c = data_.indices[i + 2];
    // Unnormalised, so bigger triangles weigh more.
    const glm::vec3 n = glm::cross(data_.positions[c] - data_.positions[a], data_.positions[b] - data_.positions[a]);
    // Each corner collects the normals of all triangles that index it. Vertices duplicated at one
    // position do not share, so a seam between them stays hard.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex in no triangle, or whose triangle normals cancel out, has a zero sum and points up.
    n = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
  }
  data_.normals = std::move(normals);
  Changed();
}

std::string Mesh::Check() const {
  const size_t vertices = data_.positions.size();
  if (!SizeFits(data_.normals, vertices)) return "normals: " + std::to_string(data_.normals.size()) + " for " + std::to_string(vertices) + " vertices";
  if (!SizeFits(data_.uvs, vertices)) return "uvs: " + std::to_string(data_.uvs.size()) + " for " + std::to_string(vertices) + " vertices";
  if (!SizeFits(data_.colours, vertices)) return "colours: " + std::to_string(data_.colours.size()) + " for " + std::to_string(vertices) + " vertices";
  // Also ties the weight count to the index count, which lets the loop over bones below read both
  // arrays with one subscript.
  if (!SizeFits(data_.boneIndices, vertices) || data_.boneWeights.size() != data_.boneIndices.size()) {
    return "bone indices and weights must both be empty or one per vertex";
  }
  if (data_.indices.size() % 3 != 0) return "index count " + std::to_string(data_.indices.size()) + " is not a multiple of three";
  for (size_t i = 0; i < data_.indices.size(); ++i) {
    // With no vertices, any index at all fails here.
    if (data_.indices[i] >= vertices) return "index " + std::to_string(i) + " is " + std::to_string(data_.indices[i]) + ", past the last vertex";
  }
  for (size_t v = 0; v < vertices; ++v) {
    if (!Finite(data_.positions[v])) return "position " + std::to_string(v) + " is not finite";
    if (!data_.normals.empty() && std::abs(glm::length(data_.normals[v]) - 1.0f) > 1e-3f) {
      return "normal " + std::to_string(v) + " is not unit length";
    }
  }
  // The limit itself is allowed: 48 bind poses pass, 49 do not.
  if (data_.bindPoses.size() > static_cast<size_t>(kMaxBones)) {
    return std::to_string(data_.bindPoses.size()) + " bones, more than " + std::to_string(kMaxBones);
  }
  for (size_t v = 0; v < data_.boneIndices.size(); ++v) {
    float sum = 0.0f;
    for (int k = 0; k < kMaxBoneInfluences; ++k) {
      const float weight = data_.boneWeights[v][k];
      if (weight < 0.0f) return "vertex " + std::to_string(v) + " has a negative bone weight";
      // Slots of zero weight are not checked, so unused influences may hold any bone number.
      if (weight > 0.0f && data_.boneIndices[v][k] >= data_.bindPoses.size()) {
        return "vertex " + std::to_string(v) + " uses bone " + std::to_string(data_.boneIndices[v][k]) + " of " +
               std::to_string(data_.bindPoses.size());
      }
      sum += weight;
    }
    // Leaves room for rounding: weights summing to 0.9995 pass, 0.99 does not. A vertex with four
    // zero weights fails too, so each vertex of a skinned mesh needs a bone.
    if (std::abs(sum - 1.0f) > 1e-3f) return "vertex " + std::to_string(v) + " bone weights sum to " + std::to_string(sum);
  }
  return {};
}

}  // namespace engine
