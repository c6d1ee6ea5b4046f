#include "engine/slicing/section_loops.h"

#include <algorithm>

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
  // Both scratch arrays are back to their rest state after every build, so
  // they only need growing, never clearing.
  if (stackSlot_.size() < idCount) {
    stackSlot_.resize(idCount, kNone);
    inDegree_.resize(idCount, 0);
  }

  Cancel(segments);
  if (net_.empty()) return;
  std::sort(net_.begin(), net_.end(),
            [](const SectionSegment& a, const SectionSegment& b) { return a.fromId < b.fromId; });
  used_.assign(net_.size(), 0);
  for (const SectionSegment& s : net_) ++inDegree_[s.toId];

  // Chain heads first, so an open chain is walked whole instead of in parts.
  for (std::uint32_t i = 0; i < net_.size(); ++i) {
    if (!used_[i] && inDegree_[net_[i].fromId] == 0) Walk(i);
  }
  for (std::uint32_t i = 0; i < net_.size(); ++i) {
    if (!used_[i]) Walk(i);
  }
  for (const SectionSegment& s : net_) inDegree_[s.toId] = 0;
}

void SectionLoops::Cancel(std::vector<SectionSegment>& segments) {
  net_.clear();
  std::sort(segments.begin(), segments.end(),
            [](const SectionSegment& a, const SectionSegment& b) { return UndirectedKey(a) < UndirectedKey(b); });
  for (std::size_t i = 0; i < segments.size();) {
    std::size_t end = i;
    int forward = 0, backward = 0;
    for (; end < segments.size() && UndirectedKey(segments[end]) == UndirectedKey(segments[i]); ++end) {
      (segments[end].fromId < segments[end].toId ? forward : backward)++;
    }
    if (segments[i].fromId != segments[i].toId) {
      if (forward + backward > 2 || forward > 1 || backward > 1) ++nonManifoldEdges_;
      const bool keepForward = forward > backward;
      int keep = keepForward ? forward - backward : backward - forward;
      for (std::size_t k = i; k < end && keep > 0; ++k) {
        if ((segments[k].fromId < segments[k].toId) == keepForward) {
          net_.push_back(segments[k]);
          --keep;
        }
      }
    }
    i = end;
  }
}

std::uint32_t SectionLoops::NextFrom(std::uint32_t id) const {
  auto it = std::lower_bound(net_.begin(), net_.end(), id,
                             [](const SectionSegment& s, std::uint32_t v) { return s.fromId < v; });
  for (; it != net_.end() && it->fromId == id; ++it) {
    const auto index = static_cast<std::uint32_t>(it - net_.begin());
    if (!used_[index]) return index;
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
    return;
  }
  offsets_.push_back(static_cast<std::uint32_t>(corners_.size()));
}

}  // namespace engine
