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
  std::vector<std::uint32_t> onPlane;   // source vertices within the tolerance
  std::vector<std::uint8_t> onLoop;     // per source position id; zero between cuts

  // Split vertices by source edge, and their position ids by position-id edge,
  // so seam copies of an edge get their own attributes but one position id.
  EdgeKeyTable splitOfEdge;
  EdgeKeyTable idOfEdge;
  std::vector<glm::uvec2> splits;  // side vertex in front, in back
  std::vector<std::uint32_t> splitIdParts;  // per position id made by the cut: its part
  std::vector<std::uint32_t> clipped;  // triangles crossing the plane

  // Both sides while they are built; positionIds hold cut-wide ids here.
  SliceMesh sides[2];
  std::vector<SectionSegment> segments[2];
  SectionLoops loops;
  CapTriangulator triangulator;
  std::vector<std::uint32_t> loopOrder;  // loops sorted by piece
  std::vector<std::uint32_t> loopGroups;
  std::vector<std::uint32_t> loopsOfPart;
  std::vector<std::uint32_t> capCorners;
  std::vector<std::uint32_t> capOffsets;
  std::vector<glm::vec2> capPoints;
  std::vector<std::uint32_t> capTriangles;
  std::vector<std::uint32_t> capVertices;

  // Pieces: the input's parts when they tell, else union-find over position
  // ids; then vertices and triangles sorted out by piece.
  std::vector<std::uint32_t> parents;
  std::vector<std::uint32_t> pieceOfGroup;
  std::vector<std::uint32_t> trianglePieces;
  std::vector<std::uint32_t> vertexPieces;
  std::vector<std::uint32_t> pieceVertices;  // side vertex -> vertex of its piece
  std::vector<std::uint32_t> localIds;
  std::vector<glm::uvec2> pieceSizes;  // vertices, triangles
  std::vector<void*> pieceTargets;     // one attribute's array in each piece
  // Meshes handed back by the previous result, reused for the next.
  std::vector<SliceMesh> spareMeshes;
};

}  // namespace engine
