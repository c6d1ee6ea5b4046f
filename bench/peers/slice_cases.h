#pragma once
// The slicing benchmark's meshes and planes, as bench_slice.cpp cuts them, for
// the program that hands them to the peer slicers.
#include "engine/slicing/slicing.h"

namespace slice_bench {

int CaseMeshCount();
const char* CaseMeshName(int mesh);
const engine::SliceMesh& CaseMesh(int mesh);
int CasePlaneCount(int mesh);
engine::SlicePlane CasePlane(int mesh, int plane);

}  // namespace slice_bench
