#pragma once
// Joins the pieces of one side whose bounds overlap into one piece. Figures
// are built of parts that sink into each other (a neck in the chest, eyes in
// the head); as separate rigid bodies they would start interpenetrating and
// burst apart, and the small ones jitter forever. Pieces of opposite sides
// are never joined. Joined meshes are labelled again, so they cut again.
#include <vector>

#include "engine/slicing/slicer.h"

namespace engine {

void JoinOverlappingPieces(std::vector<SlicePiece>& pieces);

}  // namespace engine
