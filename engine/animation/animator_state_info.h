#pragma once
// A snapshot of one playing state, as Animator queries and behaviours get it.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Parameter and state names as ids (32-bit FNV-1a); stable across runs.
constexpr int AnimatorStringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

struct AnimatorStateInfo {
  std::string name;          // empty when the layer plays nothing
  int nameHash = 0;          // Animator::StringToHash(name)
  int layer = 0;
  float normalizedTime = 0;  // 0..1 over one pass; whole loops count up in the integer part
  float length = 0;          // seconds of one pass at speed 1
  float speed = 0;           // effective: state speed x its speed parameter x the animator's speed
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace engine
