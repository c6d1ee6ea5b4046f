#include "engine/slicing/section_loops.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

}  // namespace

void SectionLoops::Build(const std::vector<SectionSegment>& segments, std::uint32_t idCount) {
  corners_.clear();
  offsets_.assign(1, 0);
  openChains_ = 0;
  nonManifoldEdges_ = 0;
  droppedLoops_ = 0;
  // The per-id arrays are back to their rest state after every build, so
  // they only need growing, never clearing.
  if (stackSlot_.size() < idCount) {
    stackSlot_.resize(idCount, kNone);
    inDegree_.resize(idCount, 0);
    outDegree_.resize(idCount, 0);
    outStart_.resize(idCount, 0);
  }

  const NetShape shape = BucketClean(segments);
  if (shape == NetShape::Tangled) {
    ClearDegrees();
    Bucket(segments);
    if (!Cancel()) {
      // Pairs cancelled: the survivors are bucketed again as though they
      // had been all there was.
      ClearDegrees();
      survivors_.clear();
      for (std::size_t k = 0; k < segments.size(); ++k) {
        if (segments[k].fromId != segments[k].toId && kept_[placeOf_[k]]) survivors_.push_back(segments[k]);
      }
      Bucket(survivors_);
    }
  }
  if (net_.empty()) return;
  if (shape == NetShape::Cycles) {
    WalkCycles();
  } else {
    used_.assign(net_.size(), 0);
    // Chain heads first, so an open chain is walked whole instead of in parts.
    for (std::uint32_t i = 0; i < net_.size(); ++i) {
      if (!used_[i] && inDegree_[net_[i].fromId] == 0) Walk(i);
    }
    for (std::uint32_t i = 0; i < net_.size(); ++i) {
      if (!used_[i]) Walk(i);
    }
  }
  ClearDegrees();
}

// A clean cut starts one segment at each corner and has no pair to cancel;
// then the input order is already bucketed, and one pass tells. When every
// corner also ends one segment, the net is nothing but cycles. Tangled
// leaves the degrees to be cleared.
SectionLoops::NetShape SectionLoops::BucketClean(const std::vector<SectionSegment>& segments) {
  net_.resize(segments.size());
  SectionSegment* net = net_.data();
  std::uint32_t* inDegree = inDegree_.data();
  std::uint32_t* outDegree = outDegree_.data();
  std::uint32_t* outStart = outStart_.data();
  std::uint32_t count = 0, both = 0;  // both: corners met as a start and as an end
  bool clean = true, endsOnce = true;
  for (const SectionSegment& s : segments) {
    if (s.fromId == s.toId) continue;
    // Its opposite, when placed before it, is the segment from its end.
    // Looked at whether placed or not (a stale start is clamped to a slot
    // in range): a branch on it would be mispredicted half the time.
    const bool opposite = (outDegree[s.toId] != 0) & (net[std::min(outStart[s.toId], count)].toId == s.fromId);
    const bool firstOut = outDegree[s.fromId] == 0, firstIn = inDegree[s.toId] == 0;
    clean &= firstOut & !opposite;
    endsOnce &= firstIn;
    both += (firstOut & (inDegree[s.fromId] != 0)) + (firstIn & (outDegree[s.toId] != 0));
    ++inDegree[s.toId];
    ++outDegree[s.fromId];
    outStart[s.fromId] = count;
    net[count++] = s;
  }
  net_.resize(count);
  if (!clean) return NetShape::Tangled;
  return endsOnce && both == count ? NetShape::Cycles : NetShape::Simple;
}

// Bucket by start corner, ids in the order first met: each corner's
// segments sit together in net_, in input order, and are found without a
// search. A segment from a corner to itself bounds nothing and is left out.
void SectionLoops::Bucket(const std::vector<SectionSegment>& segments) {
  std::uint32_t count = 0;
  for (const SectionSegment& s : segments) {
    if (s.fromId == s.toId) continue;
    ++inDegree_[s.toId];
    ++outDegree_[s.fromId];
    ++count;
  }
  std::uint32_t next = 0;
  for (const SectionSegment& s : segments) {
    if (s.fromId == s.toId || outDegree_[s.fromId] == 0) continue;  // bucket already placed
    outStart_[s.fromId] = next;
    next += outDegree_[s.fromId];
    outDegree_[s.fromId] = 0;
  }
  net_.resize(count);
  placeOf_.resize(segments.size());
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const SectionSegment& s = segments[k];
    if (s.fromId == s.toId) continue;
    const std::uint32_t at = outStart_[s.fromId] + outDegree_[s.fromId]++;
    net_[at] = s;
    placeOf_[k] = at;
  }
}

// Per undirected edge, what one direction has over the other survives (its
// first segments), the rest cancels. Both directions' segments are found in
// the buckets of their start corners. Returns whether every segment survives.
bool SectionLoops::Cancel() {
  const auto n = static_cast<std::uint32_t>(net_.size());
  kept_.resize(n);
  bool allKept = true;
  for (std::uint32_t i = 0; i < n; ++i) {
    const SectionSegment s = net_[i];
    int same = 0, rank = 0, opposite = 0;
    for (std::uint32_t k = outStart_[s.fromId], end = k + outDegree_[s.fromId]; k < end; ++k) {
      if (net_[k].toId != s.toId) continue;
      ++same;
      rank += k < i;
    }
    for (std::uint32_t k = outStart_[s.toId], end = k + outDegree_[s.toId]; k < end; ++k) {
      opposite += net_[k].toId == s.fromId;
    }
    // Counted once per edge: at its first segment of a direction used twice,
    // the lower-to-higher one when both are.
    if (rank == 0 && same > 1 && (opposite <= 1 || s.fromId < s.toId)) ++nonManifoldEdges_;
    kept_[i] = rank < same - opposite;
    allKept &= kept_[i] != 0;
  }
  return allKept;
}

// Back to the rest state: every degree zero.
void SectionLoops::ClearDegrees() {
  for (const SectionSegment& s : net_) inDegree_[s.toId] = outDegree_[s.fromId] = 0;
}

std::uint32_t SectionLoops::NextFrom(std::uint32_t id) const {
  for (std::uint32_t i = outStart_[id], end = i + outDegree_[id]; i < end; ++i) {
    if (!used_[i]) return i;
  }
  return kNone;
}

void SectionLoops::Walk(std::uint32_t first) {
  stack_.clear();
  stack_.push_back(first);
  used_[first] = 1;
  stackSlot_[net_[first].fromId] = 0;
  std::uint32_t at = net_[first].toId;
  while (!stack_.empty()) {
    const std::uint32_t slot = stackSlot_[at];
    if (slot != kNone) {
      EmitLoop(slot, false);
      if (stack_.empty()) return;
    }
    const std::uint32_t next = NextFrom(at);
    if (next == kNone) {
      EmitLoop(0, true);
      return;
    }
    stackSlot_[at] = static_cast<std::uint32_t>(stack_.size());
    stack_.push_back(next);
    used_[next] = 1;
    at = net_[next].toId;
  }
}

// Each walk follows the segment from the corner it reached until it is back
// at its first; every segment gives one corner, and no cycle is shorter than
// three (a pair would have been opposite). The successors are looked up
// first, all at once, so the walk chases one link per step, not two.
void SectionLoops::WalkCycles() {
  constexpr std::uint32_t kWalked = kNone;
  const auto n = static_cast<std::uint32_t>(net_.size());
  const SectionSegment* net = net_.data();
  successors_.resize(n);
  std::uint32_t* successor = successors_.data();
  for (std::uint32_t i = 0; i < n; ++i) successor[i] = outStart_[net[i].toId];
  corners_.resize(n);
  std::uint32_t* corners = corners_.data();
  std::uint32_t end = 0;
  for (std::uint32_t first = 0; first < n; ++first) {
    if (successor[first] == kWalked) continue;
    std::uint32_t at = first;
    do {
      corners[end++] = net[at].from;
      const std::uint32_t next = successor[at];
      successor[at] = kWalked;
      at = next;
    } while (at != first);
    offsets_.push_back(end);
  }
}

void SectionLoops::EmitLoop(std::size_t from, bool open) {
  const std::size_t begin = corners_.size();
  for (std::size_t k = from; k < stack_.size(); ++k) {
    const SectionSegment& s = net_[stack_[k]];
    corners_.push_back(s.from);
    stackSlot_[s.fromId] = kNone;
  }
  if (open) {
    corners_.push_back(net_[stack_.back()].to);
    ++openChains_;
  }
  stack_.resize(from);
  if (corners_.size() - begin < 3) {
    corners_.resize(begin);  // no area to cap
    ++droppedLoops_;
    return;
  }
  offsets_.push_back(static_cast<std::uint32_t>(corners_.size()));
}

}  // namespace engine
