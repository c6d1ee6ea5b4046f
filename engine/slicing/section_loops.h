#pragma once
// The section of one side: its boundary edges on the plane, with opposite
// pairs cancelled (both triangles of an edge on one side), linked into
// closed loops. A walk that comes back to a corner it already passed splits
// the loop there, so a pinch gives two loops; a chain that ends (open input)
// is closed by joining its ends.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct SectionSegment {
  std::uint32_t from, to;      // vertices of the side mesh
  std::uint32_t fromId, toId;  // their position ids, < idCount
};

class SectionLoops {
 public:
  // Segments run the way the side's triangles run them.
  void Build(const std::vector<SectionSegment>& segments, std::uint32_t idCount);

  std::size_t LoopCount() const { return offsets_.size() - 1; }
  // Side-mesh vertices of every loop, one after the other, in boundary order.
  const std::vector<std::uint32_t>& Corners() const { return corners_; }
  // Loop i is Corners()[Offsets()[i] .. Offsets()[i + 1]).
  const std::vector<std::uint32_t>& Offsets() const { return offsets_; }
  int OpenChains() const { return openChains_; }
  int NonManifoldEdges() const { return nonManifoldEdges_; }
  // Walks too short to enclose anything (fewer than three corners), left out.
  int DroppedLoops() const { return droppedLoops_; }

 private:
  enum class NetShape : std::uint8_t {
    Cycles,   // every corner starts one segment and ends one
    Simple,   // every corner starts one segment at most, nothing cancels
    Tangled,  // anything else
  };
  NetShape BucketClean(const std::vector<SectionSegment>& segments);
  void Bucket(const std::vector<SectionSegment>& segments);
  bool Cancel();
  void ClearDegrees();
  void WalkCycles();
  void Walk(std::uint32_t first);
  std::uint32_t NextFrom(std::uint32_t id) const;
  void EmitLoop(std::size_t from, bool open);

  std::vector<SectionSegment> net_;      // bucketed by start corner
  std::vector<std::uint32_t> placeOf_;   // per input segment: where net_ holds it
  std::vector<std::uint8_t> kept_;       // per net_ segment: survives the cancelling
  std::vector<SectionSegment> survivors_;
  std::vector<std::uint8_t> used_;
  std::vector<std::uint32_t> successors_;  // per net_ segment, while cycles are walked
  std::vector<std::uint32_t> stack_;      // segments of the walk in progress
  std::vector<std::uint32_t> stackSlot_;  // per id: where the walk left it, or kNone
  std::vector<std::uint32_t> inDegree_;   // per id
  std::vector<std::uint32_t> outDegree_;  // per id
  std::vector<std::uint32_t> outStart_;   // per id: its first segment in net_
  std::vector<std::uint32_t> corners_;
  std::vector<std::uint32_t> offsets_{0};
  int openChains_ = 0;
  int nonManifoldEdges_ = 0;
  int droppedLoops_ = 0;
};

}  // namespace engine
