/*
 * Checks how loose directed segments are joined into closed loops of side-mesh vertices, and how
 * open chains, doubled edges and dropped loops are counted. Each case is built by a new object and
 * by one reused throughout, and both must give the same answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/slicing/section_loops.h"

namespace {

using Loops = std::vector<std::vector<std::uint32_t>>;

// Side-mesh vertex of a position id, so the loops show which they hold.
std::uint32_t Vertex(std::uint32_t id) { return 100 + id; }

// The pair {1, 2} becomes {101, 102, 1, 2}: the side vertices first, then the position ids.
std::vector<engine::SectionSegment> Segments(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& ids) {
  std::vector<engine::SectionSegment> segments;
  for (auto [from, to] : ids) segments.push_back({Vertex(from), Vertex(to), from, to});
  return segments;
}

// A loop's corners run from its own offset up to the next one, so loops of 3 and 4 corners have
// offsets 0, 3, 7.
Loops LoopsOf(const engine::SectionLoops& loops) {
  Loops out;
  for (std::size_t loop = 0; loop < loops.LoopCount(); ++loop) {
    const auto corners = loops.Corners().begin();
    out.emplace_back(corners + loops.Offsets()[loop], corners + loops.Offsets()[loop + 1]);
  }
  return out;
}

// Clean cuts take a shortcut; the rest, and every build after one, must come
// out as they would on their own.
TEST(SectionLoops, LoopsAndRepairsWhateverCameBefore) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> segments;
    // Compared exactly, so the order of the loops and the corner each starts from count too.
    Loops loops;
    // In "a doubled edge" the spare 1 to 2 adds one to all three: a repeated edge, left as an open
    // chain, whose two corners make no loop.
    int openChains, nonManifoldEdges, droppedLoops;
  };
  const Case cases[] = {
      {"two cycles, interleaved",
       {{1, 2}, {4, 5}, {2, 3}, {5, 6}, {3, 1}, {6, 7}, {7, 4}},
       {{101, 102, 103}, {104, 105, 106, 107}},
       0, 0, 0},
      {"a cancelled pair hanging on a cycle",
       {{1, 2}, {3, 8}, {2, 3}, {8, 3}, {3, 1}},
       {{101, 102, 103}},
       0, 0, 0},
      {"an open chain, closed by its ends", {{2, 3}, {1, 2}, {3, 4}}, {{101, 102, 103, 104}}, 1, 0, 0},
      {"a chain running into a cycle",
       {{8, 9}, {9, 1}, {1, 2}, {2, 3}, {3, 1}},
       {{101, 102, 103}, {108, 109, 101}},
       1, 0, 0},
      {"two cycles pinched at one corner",
       {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 1}},
       {{101, 102, 103}, {101, 104, 105}},
       0, 0, 0},
      {"a doubled edge", {{1, 2}, {2, 3}, {3, 1}, {1, 2}}, {{101, 102, 103}}, 1, 1, 1},
      {"a segment from a corner to itself", {{1, 2}, {2, 2}, {2, 3}, {3, 1}}, {{101, 102, 103}}, 0, 0, 0},
      {"a lone pair", {{1, 2}, {2, 1}}, {}, 0, 0, 0},
      {"nothing", {}, {}, 0, 0, 0},
  };
  engine::SectionLoops reused;
  // The second round runs the early, clean cases after the repairs too.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      engine::SectionLoops fresh;
      for (engine::SectionLoops* loops : {&reused, &fresh}) {
        // Every position id in the table is below 10.
        loops->Build(Segments(c.segments), 10);
        EXPECT_EQ(LoopsOf(*loops), c.loops);
        EXPECT_EQ(loops->OpenChains(), c.openChains);
        EXPECT_EQ(loops->NonManifoldEdges(), c.nonManifoldEdges);
        EXPECT_EQ(loops->DroppedLoops(), c.droppedLoops);
      }
    }
  }
}

}  // namespace
