#pragma once
// The text of a caption in a picture as a mask of its ink, cut into glyphs, to
// tell drawn glyphs from the hollow boxes a font draws for missing ones.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "support/picture.h"

namespace testing_support {

struct InkMask {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;

  bool At(int x, int y) const { return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  int Count() const;
};

struct GlyphBox {
  int left, right, top, bottom;  // inclusive, in mask pixels
};

// The pixels of the box centre ± halfSize of the picture whose colour is ink;
// an empty mask (width 0) when the picture is.
InkMask CaptionInk(const Picture& picture, glm::ivec2 centre, glm::ivec2 halfSize,
                   const std::function<bool(glm::ivec3)>& isInk);

// The glyphs (or glyph clusters) of a line: runs of inked columns, each with
// its ink's bounding box.
std::vector<GlyphBox> GlyphRuns(const InkMask& mask);

// A missing glyph is drawn as a hollow rectangle: inked all round its edges
// (within a pixel of them), empty inside.
bool LooksLikeMissingGlyphBox(const InkMask& mask, const GlyphBox& box);

// How many pixels are ink in one mask and not the other.
int Difference(const InkMask& a, const InkMask& b);

}  // namespace testing_support
