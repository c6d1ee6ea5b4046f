#pragma once
// The shop's pictures of a skin: the figure standing in its idle pose, seen
// from the front three-quarters and a little above, lit by one warm key light
// over a soft ambient, with a dark rim around it on a transparent background;
// and its locked look, the same outline as a dark silhouette under a padlock.
#include "engine/render/image.h"
#include "skin_figure.h"

namespace previews {

inline constexpr int kPreviewSize = 192;  // pixels, square

engine::Image PaintPreview(const SkinFigure& figure);
engine::Image PaintLocked(const SkinFigure& figure);

}  // namespace previews
