/*
 * Packs texel blocks into shared 1024-texel pages, filling shelves from left to right and stacking
 * them downward. A request tries the pages in order and opens a new one only when none has room,
 * up to the page limit.
 */
#include "engine/ui/ui_atlas.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

UiAtlas& UiAtlas::Shared() {
  static UiAtlas atlas;
  return atlas;
}

bool UiAtlas::Allocate(glm::ivec2 size, AtlasRegion& out) {
  // The two extra texels are the gap, so 1022 is the longest side that fits; a refused request
  // leaves out untouched.
  if (size.x <= 0 || size.y <= 0 || size.x + 2 > kPageSize || size.y + 2 > kPageSize) return false;
  for (Page& page : pages_) {
    if (AllocateOn(page, size, out)) return true;
  }
  if (static_cast<int>(pages_.size()) >= kMaxPages) {
    if (!warnedFull_) LogWarning("Interface atlas is full; new glyphs are not drawn");
    warnedFull_ = true;
    return false;
  }
  pages_.push_back({std::make_shared<UiTexture>("UiAtlas" + std::to_string(pages_.size()),
                                                glm::ivec2(kPageSize), UiTextureFormat::Alpha8)});
  return AllocateOn(pages_.back(), size, out);
}

bool UiAtlas::AllocateOn(Page& page, glm::ivec2 size, AtlasRegion& out) {
  const glm::ivec2 padded = size + 2;
  if (page.cursorX + padded.x > kPageSize) {
    // The next shelf starts below the tallest block of this one, so blocks of mixed heights never
    // overlap.
    page.shelfY += page.shelfHeight;
    page.shelfHeight = 0;
    page.cursorX = 0;
  }
  if (page.shelfY + padded.y > kPageSize) return false;
  out.page = page.texture;
  out.position = {page.cursorX + 1, page.shelfY + 1};
  out.size = size;
  const glm::vec2 texel(1.0f / kPageSize);
  out.uv = {glm::vec2(out.position) * texel, glm::vec2(out.position + size) * texel};
  page.cursorX += padded.x;
  page.shelfHeight = std::max(page.shelfHeight, padded.y);
  return true;
}

}  // namespace engine
