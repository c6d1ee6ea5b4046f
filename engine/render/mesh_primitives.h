#pragma once
// Generated primitive meshes, the building blocks of the figures and the levels.
// All are centred on the origin, faceted (flat normals) for the low-poly look, with
// UVs, and wound counter-clockwise from outside. Sizes are metres.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace engine {

std::shared_ptr<Mesh> CreateBoxMesh(glm::vec3 size = glm::vec3(1.0f));  // full edge lengths
std::shared_ptr<Mesh> CreateSphereMesh(float radius = 0.5f, int segments = 12, int rings = 8);
// Along Y; height is end to end, caps included.
std::shared_ptr<Mesh> CreateCapsuleMesh(float radius = 0.5f, float height = 2.0f, int segments = 12);
std::shared_ptr<Mesh> CreateCylinderMesh(float radius = 0.5f, float height = 1.0f, int segments = 12);
// Base at y = -height/2, tip at +height/2.
std::shared_ptr<Mesh> CreateConeMesh(float radius = 0.5f, float height = 1.0f, int segments = 12);
// On the XZ plane facing +Y, size along X and Z.
std::shared_ptr<Mesh> CreatePlaneMesh(glm::vec2 size = glm::vec2(10.0f), int divisions = 1);
// On the XY plane facing -Z (towards a camera that looks along +Z).
std::shared_ptr<Mesh> CreateQuadMesh(glm::vec2 size = glm::vec2(1.0f));

}  // namespace engine
