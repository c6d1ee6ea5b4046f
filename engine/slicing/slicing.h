#pragma once
// Mesh plane slicing: cut a closed mesh by a plane, cap both sides, split
// them into pieces. Game code includes this header.
// - Units are the mesh's model units; planes are given in model space.
// - Meshes are closed, counter-clockwise seen from outside; open input is
//   cut too, with a warning, and its caps closed where the section allows.
// - A SliceArena belongs to one caller and carries all scratch memory
//   between cuts; a SliceResult owns its pieces until the next cut reuses it.
#include "engine/slicing/mesh_measure.h"
#include "engine/slicing/slice_arena.h"
#include "engine/slicing/slice_mesh.h"
#include "engine/slicing/slicer.h"
