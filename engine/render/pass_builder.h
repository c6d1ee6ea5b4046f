#pragma once
// Fills one camera's pass: drawables call it from AddDraws, the renderer for
// submitted particles. It sorts each draw into its queue and builds the
// camera-facing geometry on the CPU. The renderer keeps one and starts it on each
// pass, so its buffers are reused from frame to frame.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/particle_quad.h"
#include "engine/render/render_frame.h"

namespace engine {

class PassBuilder {
 public:
  struct StripPoint {
    glm::vec3 position{0.0f};  // world space, metres
    float width = 0.1f;        // metres
    glm::vec4 colour{1.0f};    // times the drawable's colour
  };

  // Clears nothing: the pass is expected empty, its camera fields filled in.
  void Begin(CameraPass& pass);

  const CameraPass& Pass() const { return *pass_; }

  void AddMesh(const Drawable& source, const Mesh& mesh, const glm::mat4& model);
  void AddSkinned(const Drawable& source, const Mesh& mesh, std::span<const glm::mat4> bones);
  // A ribbon through the points, turned to face the camera.
  void AddStrip(const Drawable& source, std::span<const StripPoint> points);
  // A soft disc lying on the ground plane (y = centre.y).
  void AddBlobShadow(const Drawable& source, glm::vec3 centre, float radius, glm::vec4 colour);
  void AddQuads(std::span<const ParticleQuad> quads, const Material& material);

  // Reused buffers so drawables need not allocate each frame.
  std::vector<glm::mat4>& ScratchMatrices() { return matrices_; }
  std::vector<StripPoint>& ScratchStrip() { return strip_; }

  // Orders the queues: opaque by program, texture and face culling, then mesh, then
  // material, near to far; transparent by sorting order, then back to front.
  void Sort();

 private:
  const Material& MaterialOf(const Drawable& source) const;
  float DepthOf(glm::vec3 world) const;
  void Queue(DrawItem item);
  void Triangle(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c);

  // A draw's place in its queue, packed so sorting compares integers, not pointers.
  struct SortEntry {
    uint64_t major = 0;
    uint64_t minor = 0;
    uint32_t last = 0;
    uint32_t index = 0;
    bool operator<(const SortEntry& other) const {
      if (major != other.major) return major < other.major;
      if (minor != other.minor) return minor < other.minor;
      if (last != other.last) return last < other.last;
      return index < other.index;
    }
  };

  void SortQueue(std::vector<DrawItem>& queue, bool transparent);

  CameraPass* pass_ = nullptr;
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  glm::vec3 right_{1.0f, 0.0f, 0.0f};
  glm::vec3 up_{0.0f, 1.0f, 0.0f};
  bool orthographic_ = false;
  std::vector<glm::mat4> matrices_;
  std::vector<StripPoint> strip_;
  std::vector<std::pair<float, uint32_t>> quadOrder_;
  std::vector<SortEntry> order_;
  std::vector<DrawItem> sorted_;
};

}  // namespace engine
