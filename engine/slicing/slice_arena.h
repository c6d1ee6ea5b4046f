#pragma once
// Workspace of one slicer user (a knife, a tool): every array a cut needs,
// kept between cuts so a warm arena makes no allocation. Contents mean
// nothing outside a cut. Not shared: one arena per caller.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/slicing/cap_triangulator.h"
#include "engine/slicing/edge_key_table.h"
#include "engine/slicing/section_loops.h"
#include "engine/slicing/slice_mesh.h"

namespace engine {

struct SliceArena {
  // Grows the arrays for meshes of about this size, so even the first cut of
  // a baked body does not allocate.
  void Reserve(std::size_t vertices, std::size_t triangles);

  // Per source vertex.
  std::vector<float> distances;  // signed, model units
  std::vector<std::int8_t> classes;  // +1 front, -1 back, 0 on the plane
  std::vector<std::uint32_t> remap[2];  // source vertex -> side vertex

  // Split vertices by source edge, and their position ids by position-id edge,
  // so seam copies of an edge get their own attributes but one position id.
  EdgeKeyTable splitOfEdge;
  EdgeKeyTable idOfEdge;
  std::vector<glm::uvec2> splits;  // side vertex in front, in back

  // Both sides while they are built; positionIds hold cut-wide ids here.
  SliceMesh sides[2];
  std::vector<SectionSegment> segments[2];
  SectionLoops loops;
  CapTriangulator triangulator;
  std::vector<std::uint32_t> loopOrder;  // loops sorted by piece
  std::vector<std::uint32_t> loopRoots;
  std::vector<std::uint32_t> capCorners;
  std::vector<std::uint32_t> capOffsets;
  std::vector<glm::vec2> capPoints;
  std::vector<std::uint32_t> capTriangles;
  std::vector<std::uint32_t> capVertices;

  // Pieces: union-find over position ids, then triangles sorted out by root.
  std::vector<std::uint32_t> parents;
  std::vector<std::uint32_t> pieceOfRoot;
  std::vector<std::uint32_t> trianglePieces;
  std::vector<std::uint32_t> pieceVertices;
  std::vector<std::uint32_t> localIds;
  // Meshes handed back by the previous result, reused for the next.
  std::vector<SliceMesh> spareMeshes;
};

}  // namespace engine
