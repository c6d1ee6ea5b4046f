#pragma once
// A skinned figure as the slicer kit reads it: a bind-pose mesh with four
// weights per vertex, the bones that move it and their bind poses. A
// skinned renderer can fill one from its own mesh and bone list (same
// layout: bone i is bones[i], bindPoses[i] maps model space to its space).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/slicing/slice_mesh.h"

namespace engine {

struct SkinnedFigure {
  SliceMesh mesh;  // bind pose, model units; boneIndices index bones
  std::vector<Ref<SceneObject>> bones;
  std::vector<glm::mat4> bindPoses;  // model space -> bone space at bind time
};

// The renderer's bind-pose mesh in the slicer's layout, parts labelled, with
// its bones. Null when the renderer has no mesh.
std::shared_ptr<const SkinnedFigure> FigureOf(const SkinnedMeshRenderer& renderer);

// The figure as posed now, in the space of `into` (world to that space):
// positions and normals blended over the bones' current matrices, every
// other attribute (weights too, so cut vertices still interpolate them) and
// the part labels copied. A bone whose object is gone keeps its vertices at
// rest. `out` keeps its storage between bakes.
void BakePose(const SkinnedFigure& figure, const glm::mat4& worldToSpace, SliceMesh& out,
              std::vector<glm::mat4>& boneScratch);

}  // namespace engine
