#pragma once
// The slicing kit: knives on blades cut sliceable bodies by the plane of
// their motion; a character's Slicer counts the cuts, reports its death and
// bleeds; pieces fall as bodies and are culled. Game code includes this.
// - World units are metres; planes given to Sliceable::Cut are in world space.
// - Pieces are root scene objects owned by the World; SliceDebris destroys
//   them after their lifetime, oldest first over its cap.
// - Each knife owns its slicer arena; a cut allocates only the new pieces.
#include "engine/slicing/kit/knife.h"
#include "engine/slicing/kit/skinned_figure.h"
#include "engine/slicing/kit/sliceable.h"
#include "engine/slicing/kit/sliced_piece.h"
#include "engine/slicing/kit/slicer.h"
