#pragma once
// A mesh's triangles as the previews' facets, each placed in the figure.
#include <functional>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "skin_figure.h"

namespace previews {

// `place` gives the model-space matrix for the bone a triangle's part follows
// (its index in the mesh's bones; 0 for a static mesh). Colours are the part
// colours times `tint`.
void AddFacets(const engine::Mesh::Data& data, glm::vec4 tint, const std::function<glm::mat4(size_t bone)>& place,
               SkinFigure& figure);

}  // namespace previews
