#pragma once
// The interface's geometry for one frame, pure CPU: triangles in window pixels
// (y down from the top left) or on a world canvas's plane, batched by texture,
// clip rectangle and view in drawing order, back to front. The GL back-end uploads it as is; tests read it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_texture.h"

namespace engine {

struct UiVertex {
  glm::vec2 position{0.0f};  // window pixels
  glm::vec2 uv{0.0f};        // 0..1, v down
  glm::u8vec4 colour{255};   // straight alpha
};

struct UiClip {
  bool enabled = false;
  UiRect rect;  // window pixels
  bool operator==(const UiClip&) const = default;
};

// Geometry on a world-space canvas's plane: positions are plane pixels, seen
// through a camera and tested against the scene's depth.
struct UiWorldView {
  glm::mat4 planeToClip{1.0f};
  glm::vec4 viewport{0.0f};  // the camera's rect: window pixels from the top left, x, y, width, height
  bool operator==(const UiWorldView&) const = default;
};

struct UiDrawBatch {
  std::shared_ptr<const UiTexture> texture;
  UiClip clip;  // screen batches only
  std::optional<UiWorldView> world;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class UiDrawList {
 public:
  void Clear();

  // Following geometry uses this texture and clip; starts a batch when either changes.
  void Use(const std::shared_ptr<const UiTexture>& texture, const UiClip& clip);
  // Following geometry lies on this world plane (none: in window pixels).
  void SetWorldView(const std::optional<UiWorldView>& view) { world_ = view; }
  uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, glm::u8vec4 colour);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Corners clockwise on screen from the top left.
  void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::u8vec4 colour);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<UiDrawBatch>& Batches() const { return batches_; }
  bool Empty() const { return indices_.empty(); }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawBatch> batches_;
  std::shared_ptr<const UiTexture> texture_;
  UiClip clip_;
  std::optional<UiWorldView> world_;
};

}  // namespace engine
