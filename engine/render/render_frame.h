#pragma once
// What the front end hands a back-end each frame: per camera, the visible draws in
// the order they are to be issued. Pointers in it are good for this frame only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_settings.h"

namespace engine {

class Camera;
class Drawable;
class Material;
class Mesh;

// Camera-facing and ground-hugging geometry built on the CPU each frame: particles,
// lines, trails and blob shadows. Three per triangle.
struct DynamicVertex {
  glm::vec3 position{0.0f};  // world space, metres
  glm::vec2 uv{0.0f};
  glm::vec4 colour{1.0f};
};

struct DrawItem {
  const Drawable* source = nullptr;  // null for submitted particles
  const Mesh* mesh = nullptr;        // null: a range of the pass's dynamic vertices
  const Material* material = nullptr;
  glm::mat4 model{1.0f};             // identity for skinned and dynamic draws (already world space)
  glm::vec4 colour{1.0f};            // the material's colour or the renderer's override
  uint32_t firstBone = 0;            // into CameraPass::bones
  uint32_t boneCount = 0;            // zero: not skinned
  uint32_t firstVertex = 0;          // into CameraPass::vertices
  uint32_t vertexCount = 0;
  float depth = 0.0f;                // metres in front of the camera, for sorting
};

struct CameraPass {
  const Camera* camera = nullptr;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec4 pixelRect{0.0f};  // window pixels from the top left: x, y, width, height
  std::vector<DrawItem> opaque;       // grouped by GL state, then mesh, then material
  std::vector<DrawItem> shadows;      // blob shadows, over the opaque world
  std::vector<DrawItem> transparent;  // back to front
  std::vector<glm::mat4> bones;       // skinning matrices, bone to world after the bind pose
  std::vector<DynamicVertex> vertices;
  int culled = 0;  // drawables outside this camera's view
};

struct FrameStats {
  int cameras = 0;
  int visible = 0;  // draw items over all cameras
  int culled = 0;
  int drawCalls = 0;        // including one sky per camera
  int shaderChanges = 0;    // program switches within passes
  int materialChanges = 0;  // material switches within passes
  int batches = 0;          // mesh draws as the back-end issues them: a run of one mesh in alike materials is one
};

struct LightState {
  bool present = false;
  glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit, world space
  glm::vec3 colour{0.0f};                    // colour times intensity
};

struct RenderFrame {
  std::vector<CameraPass> passes;  // in camera depth order; only the first passCount are this frame's
  size_t passCount = 0;
  RenderSettings settings;
  LightState light;
  glm::ivec2 windowSize{0};
  FrameStats stats;
};

}  // namespace engine
