#pragma once
// The shared alpha atlas: glyphs of every font and size, and the built-in shapes
// (a white block, a rounded rectangle, a disc) on its first page, so that text and
// plain rounded buttons draw from one texture and batch together. Pages are added
// as they fill; nothing is ever evicted (an interface uses a few hundred glyphs).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_texture.h"

namespace engine {

struct AtlasRegion {
  std::shared_ptr<UiTexture> page;
  glm::ivec2 position{0};  // texels
  glm::ivec2 size{0};
  UiRect uv;  // 0..1
};

class UiAtlas {
 public:
  static constexpr int kPageSize = 1024;  // texels
  static constexpr int kMaxPages = 16;

  static UiAtlas& Shared();

  // Room for a block of texels (a one-texel gap is kept around it); false when
  // every page is full, with one warning.
  bool Allocate(glm::ivec2 size, AtlasRegion& out);
  size_t PageCount() const { return pages_.size(); }

 private:
  struct Page {
    std::shared_ptr<UiTexture> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  bool AllocateOn(Page& page, glm::ivec2 size, AtlasRegion& out);

  std::vector<Page> pages_;
  bool warnedFull_ = false;
};

}  // namespace engine
