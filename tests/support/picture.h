#pragma once
// A picture the game wrote (a PNG screenshot), read back as RGBA to check by
// the colours where things were drawn.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace testing_support {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  bool Empty() const { return rgba.empty(); }
  // The colour at a pixel of the picture (x from the left, y from the top).
  glm::ivec3 At(int x, int y) const;
  // The share of the pixels in the rectangle from..to (inclusive, clipped to the
  // picture) that pass the test; 0 where the rectangle misses the picture.
  float ShareWhere(glm::ivec2 from, glm::ivec2 to, const std::function<bool(int x, int y)>& test) const;
  float Share(glm::ivec2 from, glm::ivec2 to, const std::function<bool(glm::ivec3)>& colour) const;
};

// Empty when the file is not a picture.
Picture LoadPicture(const std::string& path);

}  // namespace testing_support
