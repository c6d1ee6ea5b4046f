#pragma once
// Wavefront OBJ in and out for the slicer tool: v, vt, vn and f (polygons
// fanned, negative indices relative to the end), usemtl as the material id.
// Each distinct v/vt/vn corner becomes a vertex; corners sharing a v share
// a position id, so seams stay one surface.
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/slicing/slice_mesh.h"

namespace slice_tool {

// False with "NAME:LINE: why" in error when a line cannot be read.
bool ReadObj(std::istream& in, std::string_view name, engine::SliceMesh& mesh, std::string& error);
void WriteObj(std::ostream& out, const engine::SliceMesh& mesh);

}  // namespace slice_tool
