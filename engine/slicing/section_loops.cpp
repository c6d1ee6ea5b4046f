#include "engine/slicing/section_loops.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

std::uint64_t UndirectedKey(const SectionSegment& s) {
  const std::uint64_t lo = std::min(s.fromId, s.toId), hi = std::max(s.fromId, s.toId);
  return (lo << 32) | hi;
}

}  // namespace

void SectionLoops::Build(std::vector<SectionSegment>& segments, std::uint32_t idCount) {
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

  Cancel(segments);
  if (net_.empty()) return;
  // Bucket by start corner, ids in the order first met: each corner's
  // segments sit together in sorted_ and are found without a search.
  for (const SectionSegment& s : net_) {
    ++inDegree_[s.toId];
    ++outDegree_[s.fromId];
  }
  std::uint32_t next = 0;
  for (const SectionSegment& s : net_) {
    if (outDegree_[s.fromId] == 0) continue;  // bucket already placed
    outStart_[s.fromId] = next;
    next += outDegree_[s.fromId];
    outDegree_[s.fromId] = 0;
  }
  sorted_.resize(net_.size());
  for (const SectionSegment& s : net_) sorted_[outStart_[s.fromId] + outDegree_[s.fromId]++] = s;
  net_.swap(sorted_);
  used_.assign(net_.size(), 0);

  // Chain heads first, so an open chain is walked whole instead of in parts.
  for (std::uint32_t i = 0; i < net_.size(); ++i) {
    if (!used_[i] && inDegree_[net_[i].fromId] == 0) Walk(i);
  }
  for (std::uint32_t i = 0; i < net_.size(); ++i) {
    if (!used_[i]) Walk(i);
  }
  for (const SectionSegment& s : net_) inDegree_[s.toId] = outDegree_[s.fromId] = 0;
}

void SectionLoops::Cancel(std::vector<SectionSegment>& segments) {
  net_.clear();
  // Segments counted per undirected edge in a hash table: a clean cut has no
  // pairs at all, so sorting them to find pairs would be wasted.
  keys_.Reset();
  counts_.clear();
  for (const SectionSegment& s : segments) {
    const std::uint32_t key = keys_.FindOrInsert(UndirectedKey(s), static_cast<std::uint32_t>(counts_.size()));
    if (key == counts_.size()) counts_.push_back({});
    ++(s.fromId < s.toId ? counts_[key].forward : counts_[key].backward);
  }
  for (const SectionSegment& s : segments) {
    EdgeCount& count = counts_[keys_.Find(UndirectedKey(s))];
    if (s.fromId == s.toId) continue;
    if (!count.seen && (count.forward + count.backward > 2 || count.forward > 1 || count.backward > 1)) {
      ++nonManifoldEdges_;
    }
    count.seen = true;
    // What one direction has over the other survives, the rest cancels.
    const bool keepForward = count.forward > count.backward;
    if ((s.fromId < s.toId) == keepForward && count.kept < std::abs(count.forward - count.backward)) {
      ++count.kept;
      net_.push_back(s);
    }
  }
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
