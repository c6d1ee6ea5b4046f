#pragma once
// The 32 object layers of the project, shared by the scene, physics masks and
// the renderer. A layer is an index 0..31 with an optional name; index 0 is
// always "Default". The game names the rest at start-up. One table per process,
// like the project's tag settings; main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;  // bit i set = layer i included

class Layers {
 public:
  static constexpr int Count = 32;

  // -1 when no layer has the name (exact, case-sensitive).
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or an index outside 0..31.
  static std::string_view LayerToName(int layer);
  // False (and nothing changes) for an index outside 1..31, an empty name, or a
  // name another layer already has; layer 0 keeps "Default".
  static bool SetLayerName(int layer, std::string_view name);

  static constexpr bool IsValid(int layer) { return layer >= 0 && layer < Count; }
  static constexpr LayerMask Bit(int layer) { return IsValid(layer) ? LayerMask{1} << layer : 0; }

 private:
  static std::array<std::string, Count>& Names();
};

}  // namespace engine
