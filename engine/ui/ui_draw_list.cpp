/*
 * Collects vertices and triangles, and groups consecutive triangles that share a texture, clip and
 * world view into one batch. Changing that state only records it; the next triangle compares it
 * with the last batch and opens another on a difference, so batches keep drawing order.
 */
#include "engine/ui/ui_draw_list.h"

namespace engine {

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  texture_.reset();
  clip_ = {};
  world_.reset();
}

void UiDrawList::Use(const std::shared_ptr<const UiTexture>& texture, const UiClip& clip) {
  texture_ = texture;
  clip_ = clip;
}

uint32_t UiDrawList::AddVertex(glm::vec2 position, glm::vec2 uv, glm::u8vec4 colour) {
  vertices_.push_back({position, uv, colour});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void UiDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Batches open lazily so a texture switch with nothing drawn costs no draw call.
  if (batches_.empty() || batches_.back().texture != texture_ || !(batches_.back().clip == clip_) ||
      batches_.back().world != world_) {
    batches_.push_back({texture_, clip_, world_, static_cast<uint32_t>(indices_.size()), 0});
  }
  indices_.insert(indices_.end(), {a, b, c});
  batches_.back().indexCount += 3;
}

void UiDrawList::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::u8vec4 colour) {
  // Corners 0 and 2 are shared by both triangles, so a quad costs four vertices and six indices.
  const uint32_t first = AddVertex(corners[0], uvs[0], colour);
  for (int i = 1; i < 4; ++i) AddVertex(corners[i], uvs[i], colour);
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

}  // namespace engine
