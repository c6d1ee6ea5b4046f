#include "mesh_facets.h"

namespace previews {

void AddFacets(const engine::Mesh::Data& data, glm::vec4 tint, const std::function<glm::mat4(size_t bone)>& place,
               SkinFigure& figure) {
  for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    const uint32_t first = data.indices[i];
    // Every part follows one bone, and the primitives are faceted: a triangle's
    // vertices share their bone, normal and colour.
    const glm::mat4 move = place(data.boneIndices.empty() ? 0 : data.boneIndices[first].x);
    Facet facet;
    for (size_t k = 0; k < 3; ++k) facet.corners[k] = glm::vec3(move * glm::vec4(data.positions[data.indices[i + k]], 1.0f));
    const glm::vec3 cross = glm::cross(facet.corners[1] - facet.corners[0], facet.corners[2] - facet.corners[0]);
    facet.normal = data.normals.empty() ? glm::normalize(cross) : glm::normalize(glm::mat3(move) * data.normals[first]);
    facet.colour = (data.colours.empty() ? glm::vec4(1.0f) : data.colours[first]) * tint;
    figure.facets.push_back(facet);
  }
}

}  // namespace previews
