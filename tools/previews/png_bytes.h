#pragma once
// A picture as the bytes of a PNG file, encoded in memory so the previews can
// be compared with the committed files before anything is written.
#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace previews {

std::vector<uint8_t> EncodePng(const engine::Image& image);

}  // namespace previews
