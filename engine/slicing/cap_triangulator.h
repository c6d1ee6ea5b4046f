#pragma once
// Triangulates a cap from its loops in the cap's own 2D frame. Loops are
// nested even-odd (a loop inside one other is a hole, inside two an island
// again), so a cap with holes comes out right whatever the loops' winding;
// holes are bridged into their outer loop and the result ear-clipped.
// Ear clipping only tests reflex corners, and a convex section is zipped up
// without any ear test, so it costs O(n).
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class CapTriangulator {
 public:
  // points: one per corner; loop i is corners [offsets[i], offsets[i+1]).
  // Appends triangles as corner triples, counter-clockwise; returns how many
  // loops were wound against their nesting (outer loops are expected
  // counter-clockwise, holes clockwise).
  int Triangulate(std::span<const glm::vec2> points, std::span<const std::uint32_t> offsets,
                  std::vector<std::uint32_t>& triangles);

 private:
  bool Contains(std::uint32_t loop, glm::vec2 point) const;
  glm::vec2 InsidePoint(std::uint32_t loop) const;
  void AppendLoop(std::uint32_t loop, bool counterClockwise);
  void BridgeHole(std::uint32_t hole);
  void ClipEars(std::vector<std::uint32_t>& triangles, bool bridged);
  bool Zip(std::vector<std::uint32_t>& triangles) const;

  std::span<const glm::vec2> points_;
  std::span<const std::uint32_t> offsets_;
  std::vector<float> areas_;
  std::vector<int> depths_;
  std::vector<std::uint32_t> holes_;
  std::vector<std::uint32_t> ring_;      // corners of the outer loop with its holes bridged in
  std::vector<std::uint32_t> holeRing_;
  std::vector<glm::vec2> corners_;  // of ring_, in its order
  std::vector<std::int8_t> turns_;   // per ring_ corner: +1 convex, -1 reflex, 0 straight
  std::vector<std::uint32_t> prev_, next_, reflex_;
  std::vector<std::uint8_t> isReflex_;
};

}  // namespace engine
