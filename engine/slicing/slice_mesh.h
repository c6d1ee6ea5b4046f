#pragma once
// The mesh as the slicer reads and writes it: flat arrays, one entry per
// vertex for every attribute the mesh has, an empty array for one it lacks.
// Vertices that share a position but not their other attributes (UV or
// normal seams) keep one position id, so connectivity and closedness are
// judged on positions, never on split attribute copies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {

// Where one part lies when every part's vertices and triangles are each one
// consecutive stretch, parts in order: a part the plane misses then goes to
// its side in block copies, without entering the cut.
struct PartSpan {
  std::uint32_t firstVertex, vertexCount;
  std::uint32_t firstTriangle, triangleCount;
};

struct SliceMesh {
  std::vector<glm::vec3> positions;        // model units
  std::vector<glm::vec3> normals;          // unit length; empty: none
  std::vector<glm::vec2> uvs;              // empty: none
  std::vector<glm::vec4> colours;          // RGBA, 0..1; empty: none
  std::vector<glm::u16vec4> boneIndices;   // empty: not skinned
  std::vector<glm::vec4> boneWeights;      // beside boneIndices, summing to 1
  // Per vertex, the lowest vertex index at the same position; empty: every
  // vertex is its own position.
  std::vector<std::uint32_t> positionIds;
  std::vector<std::uint32_t> indices;      // three per triangle, counter-clockwise seen from outside
  std::vector<std::uint16_t> materials;    // submesh per triangle
  // Connected parts by position, so the slicer can tell a side's pieces from
  // its section loops instead of walking every triangle. partCount 0: not
  // known; 1: one part and partIds empty; more: partIds names each vertex's.
  std::vector<std::uint32_t> partIds;
  std::uint32_t partCount = 0;
  std::vector<PartSpan> partSpans;  // one per part, or empty: not known or not consecutive

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  bool HasNormals() const { return !normals.empty(); }
  bool HasUvs() const { return !uvs.empty(); }
  bool HasColours() const { return !colours.empty(); }
  bool HasBones() const { return !boneIndices.empty(); }
  std::uint32_t PositionId(std::uint32_t vertex) const {
    return positionIds.empty() ? vertex : positionIds[vertex];
  }

  // Empties every array but keeps its capacity, so a reused mesh stops allocating.
  void Clear();
  // Fills positionIds from exact position equality.
  void WeldPositions();
  // Fills partIds and partCount from the triangles; parts are numbered in
  // order of their first vertex. Also partSpans, when the parts lie in
  // consecutive stretches. Allocates: call it when the mesh is baked.
  void LabelParts();
  // Drops the part labels and spans: the mesh is one part.
  void SetOnePart();
  std::uint32_t PartId(std::uint32_t vertex) const { return partIds.empty() ? 0 : partIds[vertex]; }
  // The first problem found, or an empty string for a mesh the slicer accepts:
  // attribute arrays of the vertex count, indices in range, finite values,
  // position ids that really share positions, part labels that match the
  // triangles, no triangle of area at or below minTriangleArea (model units squared).
  std::string Check(float minTriangleArea = 0.0f) const;

 private:
  std::string CheckParts() const;
  std::string CheckSpans() const;
  void FindSpans();
};

}  // namespace engine
