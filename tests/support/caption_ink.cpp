/*
 * Turns a rectangle of a picture into a mask of inked pixels and measures it. CaptionInk fills the
 * mask row by row, GlyphRuns cuts it into boxes in mask coordinates, and LooksLikeMissingGlyphBox
 * judges one such box against the mask it came from. Difference pairs pixels by index, so its
 * result means something only for masks of the same size.
 */
#include "support/caption_ink.h"

#include <algorithm>

namespace testing_support {

int InkMask::Count() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }

InkMask CaptionInk(const Picture& picture, glm::ivec2 centre, glm::ivec2 halfSize,
                   const std::function<bool(glm::ivec3)>& isInk) {
  InkMask mask;
  if (picture.Empty()) return mask;
  // The far edge is left out: a half size of 200 around 360 covers columns 160 to 559.
  mask.width = 2 * halfSize.x;
  mask.height = 2 * halfSize.y;
  mask.ink.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), false);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const int px = centre.x - halfSize.x + x, py = centre.y - halfSize.y + y;
      // Pixels off the picture stay without ink, and the mask keeps its full size.
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      mask.ink[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)] =
          isInk(picture.At(px, py));
    }
  }
  return mask;
}

std::vector<GlyphBox> GlyphRuns(const InkMask& mask) {
  std::vector<GlyphBox> runs;
  auto columnHasInk = [&mask](int x) {
    for (int y = 0; y < mask.height; ++y) {
      if (mask.At(x, y)) return true;
    }
    return false;
  };
  for (int x = 0; x < mask.width; ++x) {
    if (!columnHasInk(x)) continue;
    // Top and bottom start beyond the opposite ends, so the first inked pixel sets both.
    GlyphBox box{x, x, mask.height, -1};
    while (box.right + 1 < mask.width && columnHasInk(box.right + 1)) ++box.right;
    for (int cx = box.left; cx <= box.right; ++cx) {
      for (int y = 0; y < mask.height; ++y) {
        if (mask.At(cx, y)) box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
      }
    }
    runs.push_back(box);
    // The loop's own step then lands on the blank column that ended the run.
    x = box.right;
  }
  return runs;
}

bool LooksLikeMissingGlyphBox(const InkMask& mask, const GlyphBox& box) {
  const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
  // Too small to judge; the limit also keeps the second row and column from each edge inside the
  // box.
  if (w < 6 || h < 10) return false;
  auto rowShare = [&](int y) {
    int n = 0;
    for (int x = box.left; x <= box.right; ++x) n += mask.At(x, y) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(w);
  };
  auto columnShare = [&](int x) {
    int n = 0;
    for (int y = box.top; y <= box.bottom; ++y) n += mask.At(x, y) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(h);
  };
  // Each side takes the fuller of its two outer lines, and the weakest side decides: an L has a
  // full left and bottom but fails at the top.
  const float edges = std::min({std::max(rowShare(box.top), rowShare(box.top + 1)),
                                std::max(rowShare(box.bottom), rowShare(box.bottom - 1)),
                                std::max(columnShare(box.left), columnShare(box.left + 1)),
                                std::max(columnShare(box.right), columnShare(box.right - 1))});
  int inside = 0, all = 0;
  // Looks at the middle only. A 20 by 40 box leaves columns 5 to 14 and rows 10 to 29, 200 pixels,
  // of which fewer than 10 may be inked.
  for (int y = box.top + h / 4; y <= box.bottom - h / 4; ++y) {
    for (int x = box.left + w / 4; x <= box.right - w / 4; ++x) {
      ++all;
      inside += mask.At(x, y) ? 1 : 0;
    }
  }
  return edges > 0.85f && all > 0 && inside < all / 20;
}

int Difference(const InkMask& a, const InkMask& b) {
  int differ = 0;
  for (size_t i = 0; i < a.ink.size() && i < b.ink.size(); ++i) differ += a.ink[i] != b.ink[i] ? 1 : 0;
  return differ;
}

}  // namespace testing_support
