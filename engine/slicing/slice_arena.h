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
#include "engine/slicing/slice_vertex.h"
#include "engine/slicing/vertex_runs.h"

namespace engine {

struct SliceArena {
  // Grows the arrays for meshes of about this size, so even the first cut of
  // a baked body does not allocate.
  void Reserve(std::size_t vertices, std::size_t triangles);

  // Per source vertex.
  std::vector<float> distances;  // signed, model units
  std::vector<std::int8_t> classes;  // +1 front, -1 back, 0 on the plane
  // Source vertex off the plane -> vertex of its side, shifted up by two bits
  // over its class + 1, so one load gives a triangle corner both.
  std::vector<std::uint32_t> ranks;
  std::vector<std::uint32_t> remap[2];  // source vertex on the plane -> side vertex, or none yet
  std::vector<std::uint32_t> sources[2];  // side vertex -> source vertex, for the side's first ones
  std::vector<std::uint32_t> onPlane;   // source vertices within the tolerance, first the cutter's count of them
  // Per part span of the source: +1 wholly in front, -1 wholly behind, 0 cut.
  std::vector<std::int8_t> spanSides;
  // The stretches of the source the cut walks, and where each one's vertices
  // and whole triangles start on either side.
  struct CutSpan {
    PartSpan span;
    std::uint32_t part;  // or ~0u: the whole mesh, its parts' places not known
    std::uint32_t firstSideVertex[2];
    std::uint32_t firstSideTriangle[2];
  };
  std::vector<CutSpan> cutSpans;
  std::vector<std::uint32_t> cutOfPart;  // per part: its entry in cutSpans, when cut
  std::vector<std::uint8_t> onLoop;     // per source position id; zero between cuts

  // Split vertices by source edge, and their position ids by position-id edge,
  // so seam copies of an edge get their own attributes but one position id.
  EdgeKeyTable splitOfEdge;
  EdgeKeyTable idOfEdge;
  std::vector<glm::uvec2> splits;  // side vertex in front, in back
  std::vector<std::uint32_t> splitIdParts;  // per position id made by the cut: its part
  std::vector<std::uint32_t> clipped;  // triangles crossing the plane

  // Both sides while they are built; positionIds hold cut-wide ids here.
  // A side's attributes are only filled in when it goes out whole: pieces
  // take theirs from the source and from `made`.
  SliceMesh sides[2];
  std::vector<SliceVertex> made[2];  // the vertices a cut makes on each side, in order
  // The sides' triangles: they keep their size between cuts, so a cut fills
  // no more than it writes.
  std::vector<std::uint32_t> sideIndices[2];
  std::vector<std::uint16_t> sideMaterials[2];
  std::vector<std::uint32_t> sideParts[2];  // part of each whole triangle, when the input's are known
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
  std::vector<std::uint32_t> pieceVertices;  // side vertex -> vertex of its piece
  std::vector<std::uint32_t> madeCuts;       // made side vertex -> its entry in cutSpans
  std::vector<std::uint32_t> localIds;
  std::vector<glm::uvec2> pieceSizes;  // vertices, triangles
  struct PieceArrays {
    std::uint32_t* indices;
    std::uint16_t* materials;
    std::uint32_t* positionIds;
  };
  std::vector<PieceArrays> pieceArrays;  // each piece's arrays, sized up front
  std::vector<std::uint32_t> vertexOrder;   // every piece's vertices in order, by where their values are
  std::vector<std::uint32_t> orderOffsets;  // piece p's start at vertexOrder[orderOffsets[p]]
  std::vector<VertexRun> runs;              // of the piece being filled
  // Meshes handed back by the previous result, reused for the next.
  std::vector<SliceMesh> spareMeshes;
};

}  // namespace engine
